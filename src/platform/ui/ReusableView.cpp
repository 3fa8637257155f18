#include "platform/ui/ReusableView.h"

#include "platform/ui/CellAccessible.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/ViewStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>

namespace kit {

namespace {
int s_live = 0;
constexpr qreal kTapSlop = 8;
} // namespace

// One watcher for the controls of every placed view: it takes the aim when the focus comes or a press goes
// down, and holds back a key or a release that would press a control whose view no longer shows that item.
class ControlAims : public QObject {
public:
    static ControlAims *shared() {
        static ControlAims aims;
        return &aims;
    }

private:
    // A control a row makes after it was placed (申请 once its promotion opens) is watched from the moment
    // it takes the focus, before the press that gave it the focus reaches it.
    ControlAims() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            auto *control = qobject_cast<QAbstractButton *>(now);
            ReusableView *row = control ? ReusableView::placedHolder(control) : nullptr;
            if (!row)
                return;
            control->installEventFilter(this);
            row->m_controlAim = row->controlAim(false);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (ReusableView *row = ReusableView::placedHolder(static_cast<QWidget *>(watched)))
                row->m_controlAim = row->controlAim(false);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (!focusorder::isPressKey(key) || key->isAutoRepeat())
                return false;
            // A key waits while the row was not seen; its release only must not end a press aimed elsewhere.
            return holdsBack(static_cast<QWidget *>(watched), event->type() == QEvent::KeyPress);
        }
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton &&
                   holdsBack(static_cast<QWidget *>(watched), false);
        default:
            return false;
        }
    }

private:
    static bool holdsBack(QWidget *control, bool byKeys) {
        ReusableView *row = ReusableView::placedHolder(control);
        if (!row)
            return false;
        if (!row->m_controlAim)
            row->m_controlAim = row->controlAim(false);
        if (row->controlMayPress(*row->m_controlAim, byKeys))
            return false;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setDown(false);
        return true;
    }
};

ReusableView::Counter::Counter() {
    ++s_live;
}
ReusableView::Counter::~Counter() {
    --s_live;
}

// Its controls go after this body, and their objects with them: they must not reach back.
ReusableView::~ReusableView() {
    for (RowControlAccessible *reader : std::as_const(m_controlReaders))
        reader->m_row = nullptr;
}

int ReusableView::liveCount() {
    return s_live;
}

void ReusableView::setBackgroundColor(const QColor &color) {
    ViewStyle::setBackgroundColor(this, color);
}

void ReusableView::aimAt(const QString &key, const IndexPath &path, bool followed) {
    const bool same = followed || key.isEmpty() ? m_aimKey.isEmpty() && path == m_aimPath : key == m_aimKey;
    const bool wasShowing = std::exchange(m_showing, true);
    m_aimKey = key;
    m_aimPath = path;
    if (!same) {
        if (!wasShowing)
            dropReader();
        ++m_turn;
        dropControlReaders();
    }
    if (!std::exchange(m_placed, true))
        watchControls();
}

void ReusableView::leaveItem() {
    m_showing = false;
    // The notice of a focus moved here names this item: it must not stay for the next one.
    if (m_noticed)
        if (CellScrollView *owner = list())
            owner->clearFocusNotice();
    if (!m_pressed)
        return;
    m_pressed = false;
    m_pressLeft = Aim{m_aimKey, m_aimPath, nameOf(this)};
    update();
}

bool ReusableView::missesHeard() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ReusableView::missed);
    return isSignalConnected(signal);
}

void ReusableView::readerPress() {
    if (!m_showing)
        return Q_EMIT missed(Aim{m_aimKey, m_aimPath, nameOf(this), true, false, m_turn});
    if (CellScrollView *owner = list(); owner && owner->waitsToBeSeen(this))
        return;
    Q_EMIT tapped();
}

ReusableView::Aim ReusableView::controlAim(bool reader) const {
    return Aim{m_aimKey, m_aimPath, nameOf(this), reader, true, m_turn};
}

bool ReusableView::controlMayPress(const Aim &aim, bool byKeys) {
    if (!m_placed)
        return true;
    CellScrollView *owner = list();
    if (!m_showing || aim.turn != m_turn) {
        const Aim missed = aim; // it may be the one renewed here
        m_controlAim = controlAim(false);
        if (owner)
            owner->tellGone(missed);
        return false;
    }
    return !(byKeys && owner && owner->waitsToBeSeen(this));
}

ReusableView *ReusableView::placedHolder(const QWidget *control) {
    for (QWidget *up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *row = qobject_cast<ReusableView *>(up))
            return row->m_placed ? row : nullptr;
    return nullptr;
}

CellScrollView *ReusableView::list() const {
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *owner = qobject_cast<CellScrollView *>(up))
            return owner;
    return nullptr;
}

// Once, when a list first places the view: the buttons it was made with.
void ReusableView::watchControls() {
    for (QAbstractButton *control : findChildren<QAbstractButton *>())
        control->installEventFilter(ControlAims::shared());
}

// A control's object that something asked for may be held by a screen reader: it dies with the item it was
// aimed at. One nobody asked anything (Qt makes one when a control's name changes) carries no aim yet.
void ReusableView::dropControlReaders() {
    if (m_controlReaders.isEmpty())
        return;
    const QList<RowControlAccessible *> readers = m_controlReaders;
    for (RowControlAccessible *reader : readers) {
        if (!(reader->wasAsked() || QAccessible::isActive()))
            continue;
        m_controlReaders.removeOne(reader);
        QAccessibleEvent gone(reader, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reader));
    }
}

void ReusableView::dropReader() {
    // Qt makes an object for every view that shows or changes: only one a screen reader listens to, or
    // that was asked something, may be held.
    if (!m_reader || !(m_reader->wasAsked() || QAccessible::isActive()))
        return;
    QAccessibleInterface *reader = std::exchange(m_reader, nullptr);
    QAccessibleEvent gone(reader, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reader));
}

QString ReusableView::nameOf(const QWidget *view) {
    if (!view->accessibleName().isEmpty())
        return view->accessibleName();
    QStringList shown;
    for (const QLabel *label : view->findChildren<QLabel *>())
        if (label->isVisibleTo(view) && !label->text().isEmpty())
            shown.append(label->text());
    return shown.join(u' ');
}

void ReusableView::trackPress(const QMouseEvent *event) {
    m_pressLeft.reset();
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->globalPosition();
    m_pressedFrame = QRectF(event->globalPosition() - event->position(), QSizeF(size()));
}

bool ReusableView::endsTap(const QMouseEvent *event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                     (event->globalPosition() - m_pressPos).manhattanLength() <= kTapSlop &&
                     m_pressedFrame.contains(event->globalPosition());
    m_pressed = false;
    if (const auto left = std::exchange(m_pressLeft, std::nullopt); left && event->button() == Qt::LeftButton)
        Q_EMIT missed(*left);
    return tap;
}

} // namespace kit
