#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace kit {

namespace {
bool isKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Return and Enter submit what the field belongs to: under a block that would send a request a second time.
bool isTypingKey(const QEvent *event) {
    if (!isKeyEvent(event->type()))
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key != Qt::Key_Return && key != Qt::Key_Enter;
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
} // namespace

Window::Window(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("window"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Screen::bounds().toSize());
    setFixedSize(Screen::bounds().toSize());

    m_overlayLayer = new QWidget(this);
    m_overlayLayer->setObjectName(QStringLiteral("overlayLayer"));
    m_overlayLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlayLayer->setGeometry(rect());

    auto *rotate = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(rotate, &QShortcut::activated, this, [this] { setLandscape(!m_landscape); });

    Application::shared()->addWindow(this);
}

Window::~Window() {
    qApp->removeEventFilter(this);
    if (auto *app = Application::shared())
        app->removeWindow(this);
    delete m_root;
    // Blockers that are our own children die after this body; they must not call back into a dying window.
    for (const auto &blocker : std::as_const(m_blockers))
        if (blocker)
            disconnect(blocker, nullptr, this, nullptr);
    m_blockers.clear();
}

void Window::makeKeyAndVisible() {
    show();
    activateWindow();
    Application::shared()->setKeyWindow(this);
    if (m_root && !m_root->isVisible()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

ViewController *Window::rootViewController() const {
    return m_root;
}

bool Window::isKeyWindow() const {
    return Application::shared()->keyWindow() == this;
}

void Window::setRootViewController(ViewController *controller) {
    if (m_root == controller)
        return;
    ViewController *old = m_root;
    const bool shown = isVisible();
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        QWidget *view = controller->view();
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
        view->lower();
        if (shown)
            controller->beginAppearanceTransition(true, false);
    }
    if (old) {
        if (old->isVisible())
            old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
        old->deleteLater();
        if (old->isViewLoaded())
            old->view()->hide();
    }
    if (controller && shown)
        controller->endAppearanceTransition();
    m_overlayLayer->raise();
}

void Window::setLandscape(bool landscape) {
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    const QSize portrait = Screen::bounds().toSize();
    setFixedSize(landscape ? portrait.transposed() : portrait);
    Application::shared()->setDeviceOrientation(landscape ? Orientation::LandscapeLeft
                                                          : Orientation::Portrait);
}

void Window::setInputBlocked(const QObject *owner, bool blocked) {
    m_blockers.removeAll(nullptr);
    m_blockers.removeAll(owner);
    if (blocked) {
        m_blockers.append(owner);
        // A destroyed owner must not leave the window blocked.
        connect(owner, &QObject::destroyed, this, &Window::updateInputBlock, Qt::UniqueConnection);
    }
    updateInputBlock();
}

bool Window::isInputBlocked() const {
    for (const auto &blocker : m_blockers)
        if (blocker)
            return true;
    return false;
}

void Window::updateInputBlock() {
    m_blockers.removeAll(nullptr);
    const bool blocked = isInputBlocked();
    m_overlayLayer->setAttribute(Qt::WA_TransparentForMouseEvents, !blocked);
    if (blocked)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

Window *Window::of(const QWidget *widget) {
    return widget ? qobject_cast<Window *>(widget->window()) : nullptr;
}

void Window::addPresentedView(QWidget *view) {
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    m_overlayLayer->raise();
}

void Window::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutLayers();
}

bool Window::eventFilter(QObject *watched, QEvent *event) {
    // While blocked, input for this window's widgets outside the overlay layer is dropped.
    if (!isInputEvent(event->type()) || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this || widget == m_overlayLayer || m_overlayLayer->isAncestorOf(widget))
        return QWidget::eventFilter(watched, event);
    // As on the phone, whose keyboard is not under the overlay, the field being typed into keeps its keys.
    if (isTypingKey(event) && widget == focusWidget() && qobject_cast<QLineEdit *>(widget))
        return QWidget::eventFilter(watched, event);
    return true;
}

void Window::layoutLayers() {
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            widget->setGeometry(rect());
    }
}

} // namespace kit
