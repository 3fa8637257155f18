/*
 * Builds an inbox row from fixed-size image labels and text labels placed by anchors, and fills it
 * from an optional model. After construction only the texts and accessibility names change.
 */
#include "PersonalInfoBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
constexpr qreal avatarSide = 45;

// The label is fixed to the pixmap's size, so the layout can place it by its edges and centre
// alone.
QLabel *imageLabel(const QString &name, const QSize &size, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setPixmap(kit::Images::pixmap(name, size));
    label->setFixedSize(size);
    return label;
}
} // namespace

PersonalInfoBodyCell::PersonalInfoBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setObjectName(QStringLiteral("personalInfoBodyCell"));
    QWidget *content = contentView();
    m_imgView = imageLabel(QStringLiteral("MinePersonalInfoHeader"), QSize(avatarSide, avatarSide), content);
    m_titleLbl = ThemeControls::label(QString(), Theme::systemFont(15), Theme::black(), content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_arrowView = imageLabel(QStringLiteral("RightArrowGray"), QSize(8, 14), content);
    m_dateLbl = ThemeControls::label(QString(), Theme::systemFont(13), Theme::lightGray(), content);
    m_dateLbl->setObjectName(QStringLiteral("dateLbl"));
    m_detailLbl = ThemeControls::label(QString(), Theme::systemFont(13), Theme::lightGray(), content);
    m_detailLbl->setObjectName(QStringLiteral("detailLbl"));

    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_imgView)
        .width(avatarSide)
        .height(avatarSide)
        .left(leftOf(content) + 10)
        .centerY(centerYOf(content));
    // Title and detail line up with the avatar's top and bottom edges. The date shares the title's
    // vertical centre, 2 left of the arrow.
    layout->place(m_titleLbl).top(topOf(m_imgView)).left(rightOf(m_imgView) + 10);
    layout->place(m_arrowView).right(rightOf(content) - 10).centerY(centerYOf(m_titleLbl));
    layout->place(m_dateLbl).right(leftOf(m_arrowView) - 2).centerY(centerYOf(m_titleLbl));
    // The detail's right edge stops at the arrow, so a long line does not run under it.
    layout->place(m_detailLbl)
        .bottom(bottomOf(m_imgView))
        .left(leftOf(m_titleLbl))
        .right(leftOf(m_arrowView));
}

void PersonalInfoBodyCell::setItem(const std::optional<PersonalInfoBodyModel> &item) {
    if (!item)
        return;
    m_titleLbl->setText(item->subject);
    m_detailLbl->setText(item->detail);
    m_dateLbl->setText(item->date);
    setAccessibleName(item->subject);
    // Joined with a space and trimmed, so an empty part leaves no stray space: detail "Hi" and an
    // empty date give "Hi".
    setAccessibleDescription(QStringList{item->detail, item->date}.join(u' ').trimmed());
}
