/*
 * Lays out a safety row inside the rounded card and redraws it from a shared model. setItem keeps
 * the model pointer and refresh reads it. A model object the screen has changed therefore shows
 * its new state at the next setItem.
 */
#include "SafeSetBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
constexpr qreal statusSide = 22;
} // namespace

SafeSetBodyCell::SafeSetBodyCell(QWidget *parent) : RoundedCardCell(parent) {
    QWidget *box = card();
    // A mark, not a control of its own: a tap on it is a tap on the row.
    m_btn = new QLabel(box);
    m_btn->setObjectName(QStringLiteral("statusBtn"));
    m_titleLbl = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::black(), box);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_subTitleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::lightGray(), box);
    m_subTitleLbl->setObjectName(QStringLiteral("subTitleLbl"));
    m_arrowView = new QLabel(box);
    m_arrowView->setObjectName(QStringLiteral("arrowView"));
    m_arrowView->setPixmap(kit::Images::pixmap(QStringLiteral("RightArrowGray"), QSize(16, 16)));

    kit::AnchorLayout *layout = kit::AnchorLayout::of(contentView());
    layout->place(m_btn)
        .size(QSizeF(statusSide, statusSide))
        .left(leftOf(box) + Theme::margin)
        .centerY(centerYOf(box));
    // The title ends 7 below the mark's top and the subtitle starts 3 above its bottom, so each
    // line overlaps the 22 high mark, one from above and one from below.
    layout->place(m_titleLbl).left(rightOf(m_btn) + Theme::margin).bottom(topOf(m_btn) + 7);
    layout->place(m_subTitleLbl).left(leftOf(m_titleLbl)).top(bottomOf(m_btn) - 3);
    layout->place(m_arrowView).right(rightOf(box) - Theme::margin).centerY(centerYOf(box));
}

void SafeSetBodyCell::setItem(std::shared_ptr<SafeSetBodyModel> item) {
    if (!item)
        return;
    m_item = std::move(item);
    refresh();
}

void SafeSetBodyCell::refresh() {
    const SafeSetBodyModel &row = *m_item;
    m_statusImageName = row.isVerified ? QStringLiteral("MineSafeSetVerifiedSelect")
                                       : QStringLiteral("MineSafeSetVerifiedNormal");
    // The name is kept so statusImageName can report which mark is shown.
    m_btn->setPixmap(kit::Images::pixmap(m_statusImageName, QSize(int(statusSide), int(statusSide))));
    m_titleLbl->setText(row.title);
    // A verified row shows its fixed text in red instead of the model's subtitle.
    m_subTitleLbl->setText(row.isVerified ? QStringLiteral("已验证") : row.subTitle);
    ThemeControls::setTextColor(m_subTitleLbl, row.isVerified ? Theme::red() : Theme::lightGray());
    m_arrowView->setHidden(!row.isEnabled);
    // A row that cannot be opened lets taps fall through to nothing; it keeps its colours.
    setAttribute(Qt::WA_TransparentForMouseEvents, !row.isEnabled);
    m_btn->setAccessibleName(row.title +
                             (row.isVerified ? QStringLiteral("：已验证") : QStringLiteral("：未验证")));
    // Found by the screen it opens, wherever the row stands.
    setObjectName(row.clsName);
    setAccessibleName(row.title);
    // Taken from the label so it matches the shown text, verified or not.
    setAccessibleDescription(m_subTitleLbl->text());
    // The labels are placed by one edge only, so they take their size from the new text here.
    m_titleLbl->adjustSize();
    m_subTitleLbl->adjustSize();
}
