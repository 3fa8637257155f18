/*
 * Builds and removes the app's overlays inside a window's overlay layer. A static show call picks
 * the front key window and constructs a ProgressHUD. The overlay fills the layer and follows the
 * layer's resizes through an event filter; in Indeterminate mode it also blocks the window's
 * input, and resizeEvent then centres a bezel sized to its content. hideHUD marks the overlay as
 * hiding and unblocks input; then, after an optional fade, finishHiding detaches it, emits
 * hidden() and deletes it later. overlaysOn and hideForWindow find live overlays among the layer's
 * children.
 */
#include "ProgressHUD.h"

#include "ProgressHUDSpinner.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Application.h"
#include "platform/ui/Images.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The side of the spinner or image, which also sets the bezel's minimum content width.
constexpr int kIndicatorSize = 37;
constexpr int kBezelMargin = 20;
constexpr int kWindowMargin = 20;

// The dark rounded box behind the content.
class Bezel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::dimming(0.5));
        painter.drawRoundedRect(rect(), 5, 5);
    }
};
} // namespace

kit::Window *visibleKeyWindow() {
    const QList<kit::Window *> windows = kit::Application::shared()->windows();
    // The list is walked in reverse, so the last window in the application's list that qualifies
    // wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        kit::Window *window = *it;
        // Whatever screen the window is on: an app moved to a second monitor still needs its overlays.
        if (window && window->isVisible() && window->windowOpacity() > 0 &&
            window->windowLevel() >= kit::Window::Level::Normal && window->isKeyWindow())
            return window;
    }
    return nullptr;
}

ProgressHUD *ProgressHUD::show(const QString &text, const QString &imageName, Mode mode) {
    return showOn(visibleKeyWindow(), text, imageName, mode);
}

ProgressHUD *ProgressHUD::showOn(kit::Window *window, const QString &text, const QString &imageName,
                                 Mode mode) {
    if (!window)
        return nullptr;
    // A non-empty image name overrides the requested mode, so any image yields a CustomView toast.
    return new ProgressHUD(window, text, imageName, imageName.isEmpty() ? mode : Mode::CustomView);
}

WaitOverlay ProgressHUD::showWaitOverlay(const QString &text) {
    // A QPointer is held so the handle's closure sees null once the overlay has been deleted by
    // another path, such as hideForWindow.
    QPointer<ProgressHUD> hud = show(text);
    if (!hud)
        return {};
    return WaitOverlay([hud] {
        if (hud)
            hud->hideHUD(true);
    });
}

ProgressHUD::ProgressHUD(kit::Window *window, const QString &text, const QString &imageName, Mode mode)
    : QWidget(window->overlayLayer()), m_window(window), m_imageName(imageName), m_mode(mode) {
    setObjectName(QStringLiteral("progressHUD"));
    setAccessibleName(text);
    buildBezel(text);
    QWidget *layer = window->overlayLayer();
    // The filter lets eventFilter resize the overlay whenever the layer is resized.
    layer->installEventFilter(this);
    setGeometry(layer->rect());
    // Only Indeterminate overlays block input; the others ignore the mouse, so clicks reach the
    // window beneath.
    if (isWaitOverlay())
        window->setInputBlocked(this, true);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
    // raise puts the overlay above overlays shown earlier in the same layer.
    QWidget::show();
    raise();
}

ProgressHUD::~ProgressHUD() {
    // A null QPointer means the window was already deleted, so there is nothing to unblock.
    if (!m_window)
        return;
    // A window that is being destroyed has already left the application's list; it must not be called back.
    if (kit::Application::shared()->windows().contains(m_window.data()))
        m_window->setInputBlocked(this, false);
    else
        disconnect(this, &QObject::destroyed, m_window.data(), nullptr);
}

void ProgressHUD::buildBezel(const QString &text) {
    m_bezel = new Bezel(this);
    m_bezel->setObjectName(QStringLiteral("progressHUDBezel"));
    auto *layout = new QVBoxLayout(m_bezel);
    layout->setContentsMargins(kBezelMargin, kBezelMargin, kBezelMargin, kBezelMargin);
    layout->setSpacing(8);
    if (QWidget *indicator = makeIndicator())
        layout->addWidget(indicator, 0, Qt::AlignHCenter);
    m_label = new QLabel(m_bezel);
    m_label->setObjectName(QStringLiteral("progressHUDLabel"));
    m_label->setTextFormat(Qt::PlainText); // server texts end up here
    m_label->setText(text);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Theme::font(Theme::TextStyle::Subheading));
    ThemeControls::setTextColor(m_label, Theme::white());
    // An empty text hides the label, which leaves only the indicator in the bezel.
    m_label->setVisible(!text.isEmpty());
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
}

QWidget *ProgressHUD::makeIndicator() {
    if (m_mode == Mode::Indeterminate) {
        auto *spinner = new ProgressHUDSpinner(m_bezel);
        spinner->setFixedSize(kIndicatorSize, kIndicatorSize);
        return spinner;
    }
    // Text mode has no indicator, so the bezel holds only the label.
    if (m_mode != Mode::CustomView)
        return nullptr;
    // A missing image leaves the custom view empty; the text still shows.
    auto *image = new QLabel(m_bezel);
    image->setObjectName(QStringLiteral("progressHUDImage"));
    image->setFixedSize(kIndicatorSize, kIndicatorSize);
    image->setPixmap(kit::Images::pixmap(m_imageName, QSize(kIndicatorSize, kIndicatorSize)));
    image->setAccessibleDescription(m_imageName);
    return image;
}

QString ProgressHUD::text() const {
    return m_label->text();
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event) {
    // Only the parent layer's resizes count; events of other watched objects pass straight
    // through.
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// Called after every resize of the overlay (the layer follows the window, landscape included).
// The bezel's height is the layout's height at the bezel's width, so a wrapped text never squeezes the
// picture.
void ProgressHUD::resizeEvent(QResizeEvent *) {
    // Example: a 375-wide overlay gives maxWidth 335 and labelWidth 295, and the bezel stays at
    // least 77 wide (20 + 37 + 20) unless maxWidth is smaller.
    const int maxWidth = qMax(0, width() - 2 * kWindowMargin);
    const int labelWidth = qMax(0, maxWidth - 2 * kBezelMargin);
    m_label->setMaximumWidth(labelWidth);
    // A wrapping label asks for little width: give it the text's own width, up to what fits.
    const int textWidth =
        m_label->fontMetrics().boundingRect(QRect(0, 0, labelWidth, 10000), 0, m_label->text()).width();
    m_label->setMinimumWidth(qMin(textWidth + 1, labelWidth));
    QLayout *layout = m_bezel->layout();
    // activate makes the size hints read below reflect the widths just set.
    layout->activate();
    const int bezelWidth =
        qBound(qMin(maxWidth, 2 * kBezelMargin + kIndicatorSize), m_bezel->sizeHint().width(), maxWidth);
    const int wantedHeight =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(bezelWidth) : m_bezel->sizeHint().height();
    // The height is capped at the overlay's height minus both window margins, and never goes below
    // zero.
    const QSize size(bezelWidth, qMin(wantedHeight, qMax(0, height() - 2 * kWindowMargin)));
    m_bezel->setGeometry(QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()));
}

void ProgressHUD::hideHUD(bool animated) {
    // m_hiding turns a second call into a no-op, for example hideAfter firing after hideForWindow
    // has already hidden the overlay.
    if (m_hiding)
        return;
    m_hiding = true;
    if (m_window)
        m_window->setInputBlocked(this, false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!kit::Animations::shouldAnimate(animated)) {
        finishHiding();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(kit::Animations::durationMs());
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The fade deletes itself when it stops, and finishHiding runs on its finished signal.
    connect(fade, &QPropertyAnimation::finished, this, &ProgressHUD::finishHiding);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressHUD::hideAfter(double seconds, bool animated) {
    // Negative delays clamp to 0, and 2.0 seconds becomes 2000 ms. The overlay is the timer's
    // context, so the lambda never runs after the overlay is deleted.
    QTimer::singleShot(qMax(0, qRound(seconds * 1000)), Qt::PreciseTimer, this,
                       [this, animated] { hideHUD(animated); });
}

void ProgressHUD::finishHiding() {
    if (QWidget *layer = parentWidget())
        layer->removeEventFilter(this);
    QWidget::hide();
    setParent(nullptr); // leaves the window at once; deleted on the next turn
    Q_EMIT hidden();
    deleteLater();
}

bool ProgressHUD::hideForWindow(kit::Window *window, bool animated) {
    const QList<ProgressHUD *> overlays = overlaysOn(window);
    // The walk goes newest first, so the most recently shown wait overlay is the one hidden;
    // toasts are passed over.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if ((*it)->isWaitOverlay()) {
            (*it)->hideHUD(animated);
            return true;
        }
    }
    return false;
}

QList<ProgressHUD *> ProgressHUD::overlaysOn(const kit::Window *window) {
    QList<ProgressHUD *> overlays;
    if (!window)
        return overlays;
    const QObjectList children = window->overlayLayer()->children();
    for (QObject *child : children)
        if (auto *hud = qobject_cast<ProgressHUD *>(child); hud && !hud->isHiding())
            overlays.append(hud);
    return overlays;
}
