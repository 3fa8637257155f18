#include "platform/ui/FocusMark.h"

#include "platform/core/Palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace kit {

namespace {
constexpr int kOutset = 2; // how far the ring reaches beyond the widget
constexpr int kWidth = 2;

FocusMark *s_mark = nullptr;

// Keys that move the focus or walk a list: after them the member is looking for where the focus went.
bool movesFocus(const QKeyEvent *event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
} // namespace

// A focus frame, so that screen readers leave it out of the widget tree (Qt skips focus frames there); it
// is placed by FocusMark, not by the frame's own widget tracking.
class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget *parent) : QFocusFrame(parent) {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::focusMark(), kWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal half = kWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4, 4);
    }
    // Only the ring itself is the widget: what it surrounds repaints without it.
    void resizeEvent(QResizeEvent *event) override {
        QFocusFrame::resizeEvent(event);
        const int inner = kWidth + 1;
        setMask(QRegion(rect()) - QRegion(rect().adjusted(inner, inner, -inner, -inner)));
    }
};

FocusMark::FocusMark(QObject *parent) : QObject(parent) {}

FocusMark *FocusMark::install() {
    if (s_mark || !qApp)
        return s_mark;
    s_mark = new FocusMark(qApp);
    connect(qApp, &QApplication::focusChanged, s_mark, [](QWidget *, QWidget *now) { s_mark->follow(now); });
    connect(s_mark, &QObject::destroyed, [] { s_mark = nullptr; });
    s_mark->follow(QApplication::focusWidget());
    return s_mark;
}

FocusMark *FocusMark::shared() {
    return s_mark;
}

QWidget *FocusMark::markedWidget() const {
    return m_ring && m_ring->isVisible() ? m_target.data() : nullptr;
}

QWidget *FocusMark::ring() const {
    return m_ring && m_ring->isVisible() ? m_ring.data() : nullptr;
}

void FocusMark::watch(QWidget *window) {
    if (!window || m_windows.contains(window))
        return;
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    window->installEventFilter(this);
}

// Keys go to the focused widget, or to the window when nothing has the focus: those two are watched for a
// key that turns the mark on. Everything else is watched only while the mark is on.
void FocusMark::follow(QWidget *widget) {
    if (m_target && m_target != widget && !m_windows.contains(m_target))
        m_target->removeEventFilter(this);
    m_target = widget;
    if (widget)
        widget->installEventFilter(this);
    place();
}

// While the mark is on it follows its widget's moves and its siblings' and goes at a pointer press
// anywhere; off, no event of the app passes through here but those of the focused widget and the windows,
// so that scrolling and painting cost nothing more for a member who uses the pointer.
void FocusMark::setKeyboardMode(bool keyboard) {
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    if (keyboard)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    place();
}

// A screen's or a sheet's root holds the focus for keys of its own; a ring around the whole window says
// nothing.
bool FocusMark::marks(const QWidget *widget) const {
    if (!widget || !widget->parentWidget() || !widget->isVisible())
        return false;
    const QWidget *window = widget->window();
    const QRect covered(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return !covered.contains(window->rect());
}

void FocusMark::place() {
    // Making, moving and raising the ring sends events of its own to the filter.
    const QScopedValueRollback placing(m_placing, true);
    QWidget *target = m_target;
    if (!m_keyboard || !marks(target)) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    QWidget *parent = target->parentWidget();
    if (!m_ring)
        m_ring = new FocusRing(parent);
    else if (m_ring->parentWidget() != parent)
        m_ring->setParent(parent);
    m_ring->setGeometry(target->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset) & parent->rect());
    if (parent->children().constLast() != m_ring)
        m_ring->raise();
    m_ring->show();
}

// The marked widget, its parent (which clips the ring) and a sibling that may come up over the ring.
bool FocusMark::follows(const QObject *object) const {
    if (!m_target || m_placing || qobject_cast<const QFocusFrame *>(object))
        return false;
    QWidget *parent = m_target->parentWidget();
    return object == m_target || object == parent || (object->isWidgetType() && object->parent() == parent);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    // The shortcut check comes first, so a list that takes a control's arrows before it does still turns
    // the mark on.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (movesFocus(static_cast<QKeyEvent *>(event)))
            setKeyboardMode(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setKeyboardMode(false);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            setKeyboardMode(true);
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        if (follows(watched))
            place();
        break;
    default:
        break;
    }
    return false;
}

} // namespace kit
