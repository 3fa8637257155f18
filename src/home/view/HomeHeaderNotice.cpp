/*
 * Builds the scrolling announcement line from anchors: an icon at the left, then a box of the
 * icon's height holding the label. A precise timer calls tick every tickIntervalMs. Each tick
 * moves the label one point to the left. Once the label's right edge has passed the box's left
 * edge, it jumps back to the box's right edge.
 */
#include "HomeHeaderNotice.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QTimer>

using namespace kit::anchors;

namespace {
constexpr qreal iconSize = 12;
} // namespace

HomeHeaderNotice::HomeHeaderNotice(QWidget *parent)
    : QWidget(parent), m_imgView(new QLabel(this)), m_lblBack(new QWidget(this)),
      m_lbl(ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::white(), m_lblBack)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("homeHeaderNotice"));
    kit::ViewStyle::setBackgroundColor(this, Theme::lightGray());
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(tickIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &HomeHeaderNotice::tick);

    m_imgView->setPixmap(kit::Images::pixmap(QStringLiteral("homeSlideNotice"), QSize(iconSize, iconSize)));
    m_imgView->setScaledContents(true);
    m_lblBack->setObjectName(QStringLiteral("homeNoticeBox"));
    m_lbl->setObjectName(QStringLiteral("homeNoticeLabel"));
    m_lbl->setWordWrap(false);

    // Children are clipped to their parent: the box shows the text only inside itself.
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_imgView)
        .left(leftOf(this) + Theme::margin)
        .size({iconSize, iconSize})
        .centerY(centerYOf(this));
    layout->place(m_lblBack)
        .left(rightOf(m_imgView) + Theme::margin)
        .right(rightOf(this) - Theme::margin)
        .centerY(centerYOf(m_imgView))
        .height(heightOf(m_imgView));
    // The label's left is anchored to the box's right edge, so each resolve places the text just
    // outside the box on its right.
    layout->place(m_lbl).left(rightOf(m_lblBack)).centerY(centerYOf(m_lblBack));
}

void HomeHeaderNotice::setText(const QString &text) {
    m_lbl->setText(text);
    m_lbl->setAccessibleName(text);
    kit::AnchorLayout::of(this)->resolve();
}

void HomeHeaderNotice::start() {
    // A second start returns here, so it neither adds an extra step nor restarts the interval.
    if (m_timer->isActive())
        return;
    tick();
    m_timer->start();
}

void HomeHeaderNotice::pause() {
    m_timer->stop();
}

bool HomeHeaderNotice::isRunning() const {
    return m_timer->isActive();
}

void HomeHeaderNotice::tick() {
    const QRect frame = m_lbl->geometry();
    // Example: a 200-point-wide label keeps moving until x reaches -200, when all of it lies left
    // of the box. It is then moved to x equal to the box's width.
    if (frame.x() > -frame.width())
        m_lbl->move(frame.x() - 1, frame.y());
    else
        m_lbl->move(m_lblBack->width(), frame.y());
}
