/*
 * Lays out one result row: the system code at the left margin, the mark at the right margin, and
 * the status text just left of the mark, all centred vertically. setItem fills them from one
 * model, then sizes each label to its content, since the anchors give them a position but no
 * width.
 */
#include "ChangeSuccessCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

ChangeSuccessCell::ChangeSuccessCell(QWidget *parent) : kit::TableViewCell(parent) {
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::black(), content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_statusLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::lightGray(), content);
    m_statusLbl->setObjectName(QStringLiteral("statusLbl"));
    m_statusView = new QLabel(content);
    m_statusView->setObjectName(QStringLiteral("statusView"));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_titleLbl).left(leftOf(content) + Theme::margin).centerY(centerYOf(content));
    layout->place(m_statusView).right(rightOf(content) - Theme::margin).centerY(centerYOf(content));
    layout->place(m_statusLbl).right(leftOf(m_statusView) - Theme::margin).centerY(centerYOf(content));
}

// None returns before m_item is touched, so the row keeps both its previous item and its texts.
void ChangeSuccessCell::setItem(const std::optional<ChangePwdBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    m_titleLbl->setText(item->systemCode);
    m_statusLbl->setText(QStringLiteral("修改") +
                         (item->success ? QStringLiteral("成功") : QStringLiteral("失败")));
    // The image name is kept as well as shown, so statusImageName reports which of the two marks
    // the row carries.
    m_statusImageName = item->success ? QStringLiteral("MineSafeSetVerifiedSelect")
                                      : QStringLiteral("MineSafeSetVerifiedNormal");
    m_statusView->setPixmap(kit::Images::pixmap(m_statusImageName, QSize(22, 22)));
    m_titleLbl->adjustSize();
    m_statusLbl->adjustSize();
    m_statusView->adjustSize();
    // Screen readers hear code and status as one phrase, the system code followed by 修改成功 or 修改失败.
    setAccessibleName(item->systemCode + QStringLiteral(" ") + m_statusLbl->text());
}
