/*
 * Lays out a side-menu row as a 22-point square picture at the left margin and a title from there
 * to the right margin, both centred vertically, and fills them from one menu entry.
 */
#include "MenuBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

MenuBodyCell::MenuBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setObjectName(QStringLiteral("menuBodyCell"));
    QWidget *content = contentView();
    m_imgView = new QLabel(content);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setScaledContents(true);
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::black(), content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));

    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_imgView)
        .size({imageSide, imageSide})
        .left(leftOf(content) + Theme::margin)
        .centerY(centerYOf(content));
    layout->place(m_titleLbl)
        .left(rightOf(m_imgView) + Theme::margin)
        .right(rightOf(content) - Theme::margin)
        .centerY(centerYOf(content));
}

void MenuBodyCell::setItem(const std::optional<MenuBodyModel> &item) {
    // An empty entry returns before anything is stored, so a reused cell keeps the previous
    // entry's picture, title and item.
    if (!item)
        return;
    m_item = item;
    // The pixmap is asked for at the label's own 22-point size, so scaling it adds no blur.
    m_imgView->setPixmap(kit::Images::pixmap(item->img, QSize(int(imageSide), int(imageSide))));
    m_titleLbl->setText(item->title);
    setAccessibleName(item->title);
}
