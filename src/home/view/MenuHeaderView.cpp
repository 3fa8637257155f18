/*
 * Paints the backdrop image stretched over the whole header and places a 65-point avatar at the
 * left inset, vertically centred, with the attribute view to its right and centred on the avatar.
 * The attribute text is chosen once in the constructor from the stored account: an account gives
 * two plain lines, the player's name and a greeting; none gives a single login/register link that
 * calls the callback set with setClicked.
 */
#include "MenuHeaderView.h"

#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/CustomAttributeView.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPainter>

using namespace kit::anchors;

namespace {
// One shared format for every line here: white text in the given theme font.
QTextCharFormat whiteText(Theme::TextStyle textStyle) {
    QTextCharFormat format;
    format.setForeground(Theme::white());
    format.setFont(Theme::font(textStyle));
    return format;
}
} // namespace

MenuHeaderView::MenuHeaderView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("menuHeaderView"));
    // Loaded once and drawn on every paint, stretched to the header's rectangle whatever its
    // shape.
    m_backdrop = kit::Images::backdrop(QStringLiteral("homeMenuBack"));
    m_headerImgView = new QLabel(this);
    m_headerImgView->setObjectName(QStringLiteral("headerImgView"));
    m_headerImgView->setScaledContents(true);
    m_headerImgView->setPixmap(
        kit::Images::pixmap(QStringLiteral("MineHeaderImg"), QSize(int(avatarSide), int(avatarSide))));
    m_attributeView = new CustomAttributeView(this);
    m_attributeView->setObjectName(QStringLiteral("menuAttributeView"));
    fillAttributeView();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_headerImgView)
        .size({avatarSide, avatarSide})
        .left(leftOf(this) + inset)
        .centerY(centerYOf(this));
    layout->place(m_attributeView)
        .left(rightOf(m_headerImgView) + inset)
        .right(rightOf(this) - inset)
        .centerY(centerYOf(m_headerImgView));
}

void MenuHeaderView::fillAttributeView() {
    if (const std::optional<UserAccount> account = UserAccount::load()) {
        // The newline after the name puts the greeting on the next line.
        m_attributeView->addAction(std::make_shared<CustomAttributeAction>(
            account->playerName + u'\n', whiteText(Theme::TextStyle::Callout), Theme::clear()));
        m_attributeView->addAction(std::make_shared<CustomAttributeAction>(
            QStringLiteral("欢迎回来，亲爱的贵宾!"), whiteText(Theme::TextStyle::Body), Theme::clear()));
        return;
    }
    m_attributeView->addAction(std::make_shared<CustomAttributeAction>(
        QStringLiteral("登录/注册"), whiteText(Theme::TextStyle::Callout), Theme::clear(),
        [this](CustomAttributeAction *) {
            if (m_clicked)
                m_clicked();
        }));
}

void MenuHeaderView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Only the backdrop is painted here; the avatar and attribute view draw over it as children.
    painter.drawImage(rect(), m_backdrop);
}
