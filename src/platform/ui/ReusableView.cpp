#include "platform/ui/ReusableView.h"

#include "platform/ui/CellAccessible.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/ViewStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace kit {

namespace {
int s_live = 0;
constexpr qreal kTapSlop = 8;
} // namespace

// One watcher for the controls of every placed view, whatever their kind, focus policy or the time they
// were made: it takes the aim when the focus comes or a press goes down, and holds back a key or a release
// that would press a control whose item says no.
class ControlAims : public QObject {
public:
    static ControlAims *shared() {
        static ControlAims aims;
        return &aims;
    }

    // The view and everything in it: a control made later is watched as it is polished, before it shows.
    void watch(QWidget *tree) {
        tree->installEventFilter(this);
        for (QWidget *widget : tree->findChildren<QWidget *>())
            widget->installEventFilter(this);
    }

private:
    ControlAims() {
        connect(qApp, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) {
            auto *control = qobject_cast<QAbstractButton *>(now);
            if (ReusableView *row = control ? ReusableView::placedHolder(control) : nullptr)
                row->aimControls();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Every widget of a placed row passes here: what is no press goes on at once.
        switch (event->type()) {
        case QEvent::ChildPolished:
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
                watch(static_cast<QWidget *>(child));
            return false;
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto *control = qobject_cast<QAbstractButton *>(watched))
                if (ReusableView *row = ReusableView::placedHolder(control))
                    row->aimControls();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            auto *control = qobject_cast<QAbstractButton *>(watched);
            if (!control || !focusorder::mayPress(key) || key->isAutoRepeat())
                return false;
            // A key waits while the row was not seen; its release only must not end a press aimed elsewhere.
            return holdsBack(control,
                             event->type() == QEvent::KeyPress ? RowItem::Via::Keys : RowItem::Via::Pointer);
        }
        case QEvent::MouseButtonRelease: {
            auto *control = qobject_cast<QAbstractButton *>(watched);
            return control && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton &&
                   holdsBack(control, RowItem::Via::Pointer);
        }
        default:
            return false;
        }
    }

private:
    static bool holdsBack(QAbstractButton *control, RowItem::Via via) {
        ReusableView *row = ReusableView::placedHolder(control);
        if (!row || !row->m_item)
            return false;
        if (!row->m_controlAim)
            row->aimControls();
        if (row->m_controlAim->mayPress(control, via))
            return false;
        control->setDown(false);
        // The next press aims at the item shown.
        row->aimControls();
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

void ReusableView::aimAt(CellScrollView *list, const QString &key, const IndexPath &path, bool followed) {
    const bool same =
        m_item && (followed || (key.isEmpty() ? m_item->m_key.isEmpty() && path == m_item->m_path
                                              : key == m_item->m_key));
    const bool wasShowing = std::exchange(m_showing, true);
    if (same) {
        m_item->m_key = key;
        m_item->m_path = path;
        m_item->m_list = list;
    } else {
        // A control's aim stays on the item it was taken on: a key already on its way asks that item.
        m_item = std::make_shared<RowItem>(this, list, key, path);
        if (!wasShowing)
            dropReader();
        dropControlReaders();
    }
    if (!std::exchange(m_placed, true))
        ControlAims::shared()->watch(this);
}

void ReusableView::leaveItem() {
    m_showing = false;
    // What holds an aim at the item names it by what the row reads until it is given another.
    if (m_item && m_item.use_count() > 1)
        m_item->aimed();
    // The notice of a focus moved here names this item: it must not stay for the next one.
    if (m_noticed)
        if (CellScrollView *owner = list())
            owner->clearFocusNotice();
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
}

void ReusableView::readerPress(const RowItemRef &aim) {
    const RowItemRef &item = aim ? aim : m_item;
    if (!item || item->mayPress(nullptr, RowItem::Via::Reader))
        Q_EMIT tapped();
}

bool ReusableView::mayTapByKeys() {
    return !m_item || m_item->mayPress(nullptr, RowItem::Via::Keys);
}

void ReusableView::aimControls() {
    m_controlAim = m_item;
    if (m_item)
        m_item->aimed();
}

ReusableView *ReusableView::placedHolder(const QWidget *control) {
    for (QWidget *up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *row = qobject_cast<ReusableView *>(up))
            return row->m_placed ? row : nullptr;
    return nullptr;
}

QAbstractButton *ReusableView::counterpart(const QAbstractButton *control, const ReusableView *row) {
    const ReusableView *own = placedHolder(control);
    if (!own || !row || own->reuseIdentifier() != row->reuseIdentifier() ||
        own->metaObject() != row->metaObject())
        return nullptr;
    const qsizetype at = own->findChildren<QAbstractButton *>().indexOf(control);
    QAbstractButton *there = row->findChildren<QAbstractButton *>().value(at);
    return there && there->metaObject() == control->metaObject() &&
                   there->objectName() == control->objectName()
               ? there
               : nullptr;
}

CellScrollView *ReusableView::list() const {
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *owner = qobject_cast<CellScrollView *>(up))
            return owner;
    return nullptr;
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
    m_pressed = event->button() == Qt::LeftButton;
    m_pressItem = m_pressed ? m_item : nullptr;
    if (m_pressItem)
        m_pressItem->aimed();
    m_pressPos = event->globalPosition();
    m_pressedFrame = QRectF(event->globalPosition() - event->position(), QSizeF(size()));
}

// A release after the view left the item the press was aimed at asks that item, wherever it stands now.
bool ReusableView::endsTap(const QMouseEvent *event) {
    const bool near = (event->globalPosition() - m_pressPos).manhattanLength() <= kTapSlop &&
                      m_pressedFrame.contains(event->globalPosition());
    const bool wasPressed = std::exchange(m_pressed, false);
    if (event->button() != Qt::LeftButton)
        return false;
    const RowItemRef pressed = std::exchange(m_pressItem, nullptr);
    if (pressed && !pressed->shown()) {
        pressed->mayPress(nullptr, RowItem::Via::Pointer);
        return false;
    }
    // A view that left the item and shows it again still ends the press aimed at it.
    return near && (wasPressed || pressed);
}

} // namespace kit
