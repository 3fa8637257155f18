/*
 * Builds one tip row: a square icon pinned to the left edge and a label that fills the rest,
 * centred on the icon. setSuccess swaps the icon image. setContent sets the label text and also
 * the accessible name, so assistive tools read the tip aloud.
 */
#include "RegisterTipsView.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
// Used both for the icon's layout size and for the pixmap it asks for, so the image requested
// matches the space it gets.
constexpr int iconSide = 16;
}

RegisterTipsView::RegisterTipsView(QWidget *parent) : QWidget(parent) {
    m_statusView = new QLabel(this);
    m_statusView->setObjectName(QStringLiteral("statusView"));
    m_contentLbl = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::black(), this);
    m_contentLbl->setObjectName(QStringLiteral("contentLbl"));
    // Every row starts with the failure icon. This must run after both labels exist, because it
    // writes to m_statusView.
    setSuccess(false);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_statusView).size({iconSide, iconSide}).left(leftOf(this)).centerY(centerYOf(this));
    // The text starts 5 units right of the icon and is centred on the icon rather than on the row.
    layout->place(m_contentLbl)
        .left(rightOf(m_statusView) + 5)
        .right(rightOf(this))
        .centerY(centerYOf(m_statusView));
}

QString RegisterTipsView::statusImageName() const {
    return m_isSuccess ? QStringLiteral("MineRegisterSuccess") : QStringLiteral("MineRegisterFailure");
}

void RegisterTipsView::setSuccess(bool success) {
    m_isSuccess = success;
    m_statusView->setPixmap(kit::Images::pixmap(statusImageName(), QSize(iconSide, iconSide)));
}

void RegisterTipsView::setContent(const QString &content) {
    m_content = content;
    m_contentLbl->setText(content);
    setAccessibleName(content);
}
