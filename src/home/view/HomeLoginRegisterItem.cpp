/*
 * Builds the pair of picture-backed buttons for the home bar and reports a click through the
 * callback set with setClicked, as true for login and false for register. Each button paints its
 * background picture stretched to its own size and centres its white title over it. The register
 * button is pinned to the right edge at full height, 45 points wide; the login button copies its
 * height and width and ends 8 points right of the register button's left edge, so the two overlap
 * by 8.
 */
#include "HomeLoginRegisterItem.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QAbstractButton>
#include <QPainter>

using namespace kit::anchors;

namespace {
constexpr qreal buttonWidth = 45;
constexpr qreal overlap = 8;
constexpr int itemWidth = 80;

// A title on one of the app's background images.
class BackImageButton : public QAbstractButton {
public:
    BackImageButton(const QString &title, const QString &imageName, QWidget *parent)
        : QAbstractButton(parent), m_imageName(imageName) {
        setText(title);
        setAccessibleName(title);
        setFont(Theme::font(Theme::TextStyle::Callout));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The picture is fetched at the button's current size on every paint, so a resized button
    // stretches it; no pressed or hover look is drawn.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), kit::Images::pixmap(m_imageName, size()));
        painter.setPen(Theme::white());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QString m_imageName;
};
} // namespace

HomeLoginRegisterItem::HomeLoginRegisterItem(QWidget *parent)
    : QWidget(parent),
      m_registerBtn(new BackImageButton(QStringLiteral("注册"), QStringLiteral("homeRegisterBack"), this)),
      m_loginBtn(new BackImageButton(QStringLiteral("登录"), QStringLiteral("homeLoginBack"), this)) {
    setObjectName(QStringLiteral("homeLoginRegisterItem"));
    m_registerBtn->setObjectName(QStringLiteral("homeRegisterBtn"));
    m_loginBtn->setObjectName(QStringLiteral("homeLoginBtn"));
    // The two lambdas differ only in the flag, so one private handler serves both buttons.
    connect(m_loginBtn, &QAbstractButton::clicked, this, [this] { btnClicked(true); });
    connect(m_registerBtn, &QAbstractButton::clicked, this, [this] { btnClicked(false); });
    // Starting at the hint size gives the anchor layout a real frame before the buttons are
    // placed.
    resize(sizeHint());

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_registerBtn)
        .right(rightOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this))
        .width(buttonWidth);
    layout->place(m_loginBtn)
        .top(topOf(m_registerBtn))
        .bottom(bottomOf(m_registerBtn))
        .width(widthOf(m_registerBtn))
        .right(leftOf(m_registerBtn) + overlap);
}

QSize HomeLoginRegisterItem::sizeHint() const {
    // The height is the bar's height less the status bar's and 20 more; for a 64-point bar and a
    // 20-point status bar, the item is 80 by 24.
    return QSize(itemWidth, int(navigationBarHeight() - statusBarHeight() - 20));
}

void HomeLoginRegisterItem::btnClicked(bool isLogin) {
    // With no callback set, a click does nothing.
    if (m_clicked)
        m_clicked(isLogin);
}
