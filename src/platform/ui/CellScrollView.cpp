#include "platform/ui/CellScrollView.h"

#include "platform/core/KeptChoice.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/SeenTimer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

namespace kit {

namespace {
std::function<void(const QString &)> &teller() {
    static std::function<void(const QString &)> shows;
    return shows;
}
constexpr int kNoticeSeenMs = 1000;

QPoint centreOf(const QWidget *widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// The cell's own policy: Qt hands a policy on to the focus proxy, a control in the row that keeps its own.
void setCellFocusPolicy(QWidget *cell, Qt::FocusPolicy policy) {
    QWidget *proxy = cell->focusProxy();
    if (proxy)
        cell->setFocusProxy(nullptr);
    cell->setFocusPolicy(policy);
    if (proxy)
        cell->setFocusProxy(proxy);
}
} // namespace

CellScrollView::CellScrollView(QWidget *parent) : ScrollView(parent) {
    // Until it has items the list is no stop; the empty area around the cells never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

// The subclass is gone by the time the children go: focus changes then are none of the list's.
CellScrollView::~CellScrollView() {
    disconnect(m_focusTracking);
}

void CellScrollView::setTeller(std::function<void(const QString &)> shows) {
    teller() = std::move(shows);
}

void CellScrollView::tell(const QString &text) {
    Q_EMIT told(text);
    if (teller())
        teller()(text);
}

void CellScrollView::setKeyboardNavigation(bool on) {
    m_keyboard = on;
    for (const IndexPath &path : shownPlaces())
        if (ReusableView *cell = shownCell(path))
            setCellFocusPolicy(cell, on ? Qt::ClickFocus : Qt::NoFocus);
    syncTabStop();
}

std::optional<IndexPath> CellScrollView::neighbour(const IndexPath &from, int key) const {
    if (key == Qt::Key_Up)
        return m_items.step(from, -1);
    if (key == Qt::Key_Down)
        return m_items.step(from, 1);
    return std::nullopt;
}

QHash<IndexPath, IndexPath> CellScrollView::beginReload(const QVector<int> &counts,
                                                        const ItemKeys::KeyOf &keyOf) {
    m_focusFollows.reset();
    m_focusLost.reset();
    m_focusedCell = cellHolding(QApplication::focusWidget());
    const std::optional<IndexPath> focusedPlace = m_focusedCell ? placeOfCell(m_focusedCell) : std::nullopt;
    m_focusedName = focusedPlace ? ReusableView::nameOf(m_focusedCell) : QString();
    const QWidget *focus = QApplication::focusWidget();
    const bool focusAway = !focus || (focus != this && !isAncestorOf(focus));
    if (ReusableView *cell = m_current ? shownCell(*m_current) : nullptr)
        m_currentName = ReusableView::nameOf(cell);
    const QString currentKey = m_current ? m_items.keyAt(*m_current) : QString();
    QList<IndexPath> places = shownPlaces();
    // A row on screen is followed once: a second copy of its place would take another item of its key.
    if (m_current && !places.contains(*m_current))
        places.append(*m_current);
    m_items.reload(counts, keyOf);
    const QHash<IndexPath, IndexPath> moved = m_items.follow(places);
    // The widgets on screen still stand at their places before the reload.
    m_following.clear();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        if (const ReusableView *cell = shownCell(it.key()))
            m_following.insert(cell, it.value());
    if (m_current) {
        const auto it = moved.constFind(*m_current);
        // The focus comes back to the item it left (a sheet over the list, a screen pushed on it): the first
        // item that left under it is the one the member was on.
        if (it == moved.cend() && focusAway && m_leftName.isEmpty()) {
            m_leftName = m_currentName;
            m_leftKey = currentKey;
        }
        m_current = it != moved.cend() ? std::optional(it.value()) : m_items.nearest(*m_current);
    }
    if (focusedPlace) {
        const auto it = moved.constFind(*focusedPlace);
        if (it != moved.cend())
            m_focusFollows = it.value();
        else
            m_focusLost = focusedPlace;
    }
    return moved;
}

CellScrollView::SectionFollow CellScrollView::followSections(int count,
                                                             const std::function<QString(int)> &keyOf) {
    const int before = m_sections.count();
    m_sections.reload({count}, [&keyOf](const IndexPath &path) { return keyOf(path.row); });
    if (!m_sections.keyed())
        return [](int section) { return std::optional(section); };
    QList<IndexPath> places;
    for (int s = 0; s < before; ++s)
        places.append(IndexPath{0, s});
    m_sectionsMoved = m_sections.follow(places);
    return [this](int section) {
        const auto it = m_sectionsMoved.constFind(IndexPath{0, section});
        return it == m_sectionsMoved.cend() ? std::nullopt : std::optional(it.value().row);
    };
}

void CellScrollView::keepFocusInView() {
    if (m_focusFollows)
        scrollRectToVisible(frameOf(*m_focusFollows));
}

void CellScrollView::endReload() {
    // An item that stayed but asked for another kind of cell: the focus goes to its new cell.
    if (const auto follows = std::exchange(m_focusFollows, std::nullopt))
        if (shownCell(*follows) != m_focusedCell)
            focusPlace(*follows, Qt::OtherFocusReason);
    if (const auto lost = std::exchange(m_focusLost, std::nullopt)) {
        const QString name = std::exchange(m_focusedName, QString());
        const Reading reading = readAmong(m_items.placesSharingBefore(*lost), name);
        if (reading.place) {
            m_current = reading.place;
            focusPlace(*reading.place, Qt::OtherFocusReason, Landing::Current);
        } else {
            const std::optional<IndexPath> nearest = m_items.nearest(*lost);
            if (nearest)
                focusPlace(*nearest, Qt::OtherFocusReason);
            else
                setFocus(Qt::OtherFocusReason);
            focusMovedOn(name, nearest, reading.alike);
        }
    } else if (m_noticeCell && !m_noticeCell->showsItem()) {
        clearFocusNotice();
    }
    m_following.clear();
    syncTabStop();
}

// The member hears where the focus went, in the wording of a choice that fell back, on the screen and in the
// new row's description; a press there waits until the row has been seen.
void CellScrollView::focusMovedOn(const QString &gone, const std::optional<IndexPath> &to, int sharedBy) {
    clearFocusNotice();
    ReusableView *cell = to ? shownCell(*to) : nullptr;
    if (!cell) {
        tell(sharedBy > 1 ? KeptChoice::twins(gone, sharedBy) : KeptChoice::gone(gone));
        return;
    }
    const KeptChoice::Replaced replaced{{QString(), gone}, {QString(), ReusableView::nameOf(cell)}, sharedBy};
    const QString text = KeptChoice::notice(replaced);
    m_noticeCell = cell;
    m_noticeWait = KeptChoice::waitReason(replaced);
    m_describedBefore = cell->accessibleDescription();
    cell->setAccessibleDescription(text);
    cell->m_noticed = true;
    if (!m_noticeSeen)
        m_noticeSeen = new SeenTimer(kNoticeSeenMs, this);
    // Seen only while the list's screen is in front: a screen pushed over it stops the count. A list on
    // no screen of the app's window (shown on its own) counts while the app is active.
    m_noticeSeen->setScreen(qobject_cast<Window *>(window()) ? ViewController::holding(this) : nullptr);
    m_noticeSeen->start();
    tell(text);
}

void CellScrollView::clearFocusNotice() {
    if (m_noticeSeen)
        m_noticeSeen->stop();
    if (const QPointer<ReusableView> cell = std::exchange(m_noticeCell, nullptr)) {
        cell->m_noticed = false;
        cell->setAccessibleDescription(m_describedBefore);
    }
}

bool CellScrollView::waitsToBeSeen(const ReusableView *cell) {
    if (!m_noticeCell || cell != m_noticeCell || !m_noticeSeen->isActive())
        return false;
    tell(m_noticeWait);
    return true;
}

// Copies of one key are told apart by what their rows read: the one that reads as `name` while every other
// reads otherwise. A copy off screen cannot be read, and may be it.
CellScrollView::Reading CellScrollView::readAmong(const QList<IndexPath> &places, const QString &name) const {
    Reading reading;
    std::optional<IndexPath> readsSo;
    for (const IndexPath &place : places) {
        const ReusableView *cell = shownCell(place);
        if (cell && ReusableView::nameOf(cell) != name)
            continue;
        ++reading.alike;
        if (cell)
            readsSo = place;
    }
    if (reading.alike == 1)
        reading.place = readsSo;
    return reading;
}

// A press whose row no longer shows the item it was aimed at: it acts for the item where it stands now, as
// it would have there; an item gone, or no longer told apart from the others of its key, is told.
void CellScrollView::pressElsewhere(const RowItem &item, QAbstractButton *control, RowItem::Via via,
                                    const RowItem::Act &act) {
    std::optional<IndexPath> place = !item.key().isEmpty()           ? m_items.find(item.key(), item.path())
                                     : m_items.contains(item.path()) ? std::optional(item.path())
                                                                     : std::nullopt;
    if (!place && !item.key().isEmpty()) {
        const Reading reading = readAmong(m_items.placesSharing(item.key()), item.name());
        if (!reading.place) {
            tell(reading.alike > 1 ? KeptChoice::twins(item.name(), reading.alike)
                                   : KeptChoice::gone(item.name()));
            return;
        }
        place = reading.place;
    }
    if (!place) {
        tell(KeptChoice::gone(item.name()));
        return;
    }
    scrollRectToVisible(frameOf(*place));
    ReusableView *row = shownCell(*place);
    QAbstractButton *there = control ? ReusableView::counterpart(control, row) : nullptr;
    if (!row || (control && (!there || !there->isEnabled()))) {
        tell(QStringLiteral("「%1」已移到列表别处，未执行").arg(item.name()));
        return;
    }
    if (via != RowItem::Via::Pointer && waitsToBeSeen(row))
        return;
    if (!there)
        return select(*place);
    row->aimControls();
    if (act)
        act(there);
    else
        there->click();
}

void CellScrollView::adoptCell(ReusableView *cell, const IndexPath &path) {
    const auto following = m_following.constFind(cell);
    cell->aimAt(this, m_items.keyAt(path), path,
                following != m_following.cend() && following.value() == path);
    if (!m_keyboard)
        return;
    if (cell->focusPolicy() != Qt::ClickFocus)
        setCellFocusPolicy(cell, Qt::ClickFocus);
    // Back on screen while the list kept the focus for it: the focus returns to the current item.
    if (m_current == path && hasFocus())
        cell->setFocus(m_focusReason);
}

void CellScrollView::syncTabStop() {
    const Qt::FocusPolicy policy = m_keyboard && m_items.count() > 0 ? Qt::TabFocus : Qt::NoFocus;
    if (focusPolicy() != policy)
        setFocusPolicy(policy);
}

ReusableView *CellScrollView::cellHolding(QWidget *widget) const {
    for (; widget && widget != contentView(); widget = widget->parentWidget())
        if (widget->parentWidget() == contentView())
            return qobject_cast<ReusableView *>(widget);
    return nullptr;
}

void CellScrollView::onFocusChanged(QWidget *now) {
    if (!m_keyboard)
        return;
    if (m_keyedPart && m_keyedPart != now)
        m_keyedPart->removeEventFilter(this);
    m_keyedPart = nullptr;
    ReusableView *cell = cellHolding(now);
    if (cell && cell != m_noticeCell)
        clearFocusNotice();
    const std::optional<IndexPath> place = cell ? placeOfCell(cell) : std::nullopt;
    if (!place)
        return;
    m_current = place;
    m_currentName = ReusableView::nameOf(cell);
    m_leftName.clear();
    m_leftKey.clear();
    const QList<QWidget *> parts = partsOf(cell);
    // A group row is no stop of its own: a key or the list handing the focus back lands on its control.
    if (now == cell && !parts.isEmpty() && !parts.contains(cell) && !QApplication::mouseButtons()) {
        parts.at(qMin<qsizetype>(m_currentPart, parts.size() - 1))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const qsizetype part = parts.indexOf(now); part >= 0)
        m_currentPart = int(part);
    // A button in a row would move the focus by the arrows on its own; a text field keeps them.
    if (now != cell && !focusorder::takesText(now)) {
        now->installEventFilter(this);
        m_keyedPart = now;
    }
}

bool CellScrollView::holdsInRows(const QWidget *widget) const {
    if (!m_keyboard)
        return false;
    const ReusableView *cell = cellHolding(const_cast<QWidget *>(widget));
    return cell && placeOfCell(cell);
}

CellScrollView *CellScrollView::holdingCurrent(const QWidget *widget) {
    for (const QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        auto *list = qobject_cast<CellScrollView *>(const_cast<QWidget *>(up));
        const ReusableView *cell =
            list && list->m_keyboard ? list->cellHolding(const_cast<QWidget *>(widget)) : nullptr;
        if (cell && list->m_current && list->placeOfCell(cell) == list->m_current)
            return list;
    }
    return nullptr;
}

void CellScrollView::takeFocusBack() {
    const QString left = std::exchange(m_leftName, QString());
    const QString leftKey = std::exchange(m_leftKey, QString());
    // An item that left and came again is the item the focus was on.
    std::optional<IndexPath> back = left.isEmpty() || leftKey.isEmpty()
                                        ? std::nullopt
                                        : m_items.find(leftKey, m_current.value_or(IndexPath{}));
    // Copies of its key came or went meanwhile: the member still tells it by what its row reads.
    const Reading reading =
        back || leftKey.isEmpty() ? Reading{} : readAmong(m_items.placesSharing(leftKey), left);
    if (!back)
        back = reading.place;
    const std::optional<IndexPath> place = back ? back : entryPlace();
    if (place)
        focusPlace(*place, Qt::OtherFocusReason, left.isEmpty() || back ? Landing::Current : Landing::First);
    else
        setFocus(Qt::OtherFocusReason);
    if (!left.isEmpty() && !back)
        focusMovedOn(left, place, reading.alike);
}

QRect CellScrollView::rowsStop() const {
    const std::optional<IndexPath> first = m_items.first();
    return contentViewRect(first ? frameOf(*first) : QRectF(contentOffset(), QSizeF(1, 1)));
}

// The row itself when it has a press of its own (unless a control in it stands for the row, its focus
// proxy), then the controls in it that take the focus, in reading order; what lies inside such a control (a
// list in a row included) is its own.
QList<QWidget *> CellScrollView::partsOf(ReusableView *cell) const {
    QList<std::pair<QRect, QWidget *>> controls;
    for (QWidget *child : cell->findChildren<QWidget *>()) {
        if (!focusorder::takesTab(child))
            continue;
        bool inner = false;
        for (QWidget *up = child->parentWidget(); up != cell && !inner; up = up->parentWidget())
            inner = focusorder::takesTab(up) || qobject_cast<CellScrollView *>(up);
        if (!inner)
            controls.append({QRect(child->mapTo(cell, QPoint(0, 0)), child->size()), child});
    }
    focusorder::sortInReadingOrder(controls);
    QList<QWidget *> parts;
    if (!cell->focusProxy() && focusorder::hasPressAction(cell))
        parts.append(cell);
    for (const auto &control : std::as_const(controls))
        parts.append(control.second);
    return parts;
}

// Left and Right between the controls of a row; false at its ends, where a grid goes on to the next tile.
bool CellScrollView::stepInRow(ReusableView *cell, const QWidget *focus, int key) {
    const QList<QWidget *> parts = partsOf(cell);
    const qsizetype at = parts.indexOf(focus);
    const qsizetype to =
        at < 0 ? (key == Qt::Key_Right ? 0 : parts.size() - 1) : at + (key == Qt::Key_Right ? 1 : -1);
    if (to < 0 || to >= parts.size() || to == at)
        return false;
    parts.at(to)->setFocus(Qt::OtherFocusReason);
    focusorder::scrollIntoView(parts.at(to));
    return true;
}

std::optional<IndexPath> CellScrollView::entryPlace() const {
    if (m_current && m_items.contains(*m_current))
        return m_current;
    const QList<IndexPath> shown = shownPlaces();
    return shown.isEmpty() ? m_items.first() : std::optional(shown.first());
}

void CellScrollView::focusPlace(const IndexPath &path, Qt::FocusReason reason, Landing landing,
                                const QWidget *from) {
    m_focusReason = reason;
    const auto restore = qScopeGuard([this] { m_focusReason = Qt::OtherFocusReason; });
    const int remembered = m_current == path ? m_currentPart : 0;
    m_current = path;
    scrollRectToVisible(frameOf(path));
    ReusableView *cell = shownCell(path);
    if (!cell)
        return;
    const QList<QWidget *> parts = partsOf(cell);
    qsizetype part = 0;
    if (landing == Landing::Current) {
        part = qMin<qsizetype>(remembered, parts.size() - 1);
    } else if (landing == Landing::Last) {
        part = parts.size() - 1;
    } else if (landing == Landing::Column && from && !qobject_cast<const ReusableView *>(from)) {
        // From a control in a row to the nearest control across in this one.
        const qsizetype controls = !parts.isEmpty() && parts.constFirst() == cell ? 1 : 0;
        const int x = centreOf(from).x();
        part = controls < parts.size() ? controls : 0;
        for (qsizetype i = controls; i < parts.size(); ++i)
            if (qAbs(centreOf(parts.at(i)).x() - x) < qAbs(centreOf(parts.at(part)).x() - x))
                part = i;
    }
    QWidget *to = parts.isEmpty() ? cell : parts.at(qMax<qsizetype>(0, part));
    // The focus landing here is a new aim, even on the widget that had it for the item before.
    cell->aimControls();
    to->setFocus(reason);
    focusorder::scrollIntoView(to);
}

void CellScrollView::focusInEvent(QFocusEvent *event) {
    ScrollView::focusInEvent(event);
    // The list is the Tab stop for its rows: Tab lands on the current item.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (m_keyboard && byTab)
        if (const auto place = entryPlace())
            focusPlace(*place, event->reason(), Landing::Current);
}

bool CellScrollView::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_keyedPart || event->type() != QEvent::KeyPress)
        return ScrollView::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        keyPressEvent(key);
        return key->isAccepted();
    default:
        return false;
    }
}

void CellScrollView::keyPressEvent(QKeyEvent *event) {
    if (!m_keyboard)
        return ScrollView::keyPressEvent(event);
    // Keys reach the list from a focused row or a control in it that did not take them, or from the list
    // keeping the focus for a row off screen.
    QWidget *focus = QApplication::focusWidget();
    ReusableView *cell = focus == this ? nullptr : cellHolding(focus);
    const std::optional<IndexPath> from = cell            ? placeOfCell(cell)
                                          : focus == this ? entryPlace()
                                                          : std::nullopt;
    if (!from || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return event->ignore();
    // A control in a row answers Space and Return itself, or the window presses it.
    if (cell && focus != cell && focusorder::isPressKey(event))
        return event->ignore();
    std::optional<IndexPath> to;
    Landing landing = Landing::First;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!cell)
            to = from;
        else if (event->isAutoRepeat())
            break;
        else if (cell->mayTapByKeys())
            Q_EMIT cell->tapped();
        landing = Landing::Current;
        break;
    case Qt::Key_Home:
        to = m_items.first();
        break;
    case Qt::Key_End:
        to = m_items.last();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (cell && stepInRow(cell, focus, event->key()))
            return event->accept();
        landing = event->key() == Qt::Key_Left ? Landing::Last : Landing::First;
        to = cell || m_current ? neighbour(*from, event->key()) : from;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // From the current item, even while it is off screen; the first key on a list never focused lands
        // on the item it enters at, on the control last focused there.
        landing = cell ? Landing::Column : Landing::Current;
        to = cell || m_current ? neighbour(*from, event->key()) : from;
        break;
    default:
        return ScrollView::keyPressEvent(event); // Page Up and Down scroll as before
    }
    if (to)
        focusPlace(*to, Qt::OtherFocusReason, landing, cell ? focus : nullptr);
    event->accept();
}

} // namespace kit
