#include "platform/ui/CellScrollView.h"

#include "platform/core/KeptChoice.h"
#include "platform/ui/SeenTimer.h"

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

bool takesTab(const QWidget *widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() &&
           widget->isEnabled() && !widget->focusProxy();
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
            cell->setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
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
    QList<IndexPath> places = shownPlaces();
    // A row on screen is followed once: a second copy of its place would take another item of its key.
    if (m_current && !places.contains(*m_current))
        places.append(*m_current);
    m_items.reload(counts, keyOf);
    const QHash<IndexPath, IndexPath> moved = m_items.follow(places);
    if (m_current) {
        const auto it = moved.constFind(*m_current);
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
        const std::optional<IndexPath> nearest = m_items.nearest(*lost);
        if (nearest)
            focusPlace(*nearest, Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        focusMovedOn(std::exchange(m_focusedName, QString()), nearest);
    } else if (m_noticeCell && !m_noticeCell->showsItem()) {
        clearFocusNotice();
    }
    syncTabStop();
}

// The member hears where the focus went, in the wording of a choice that fell back, on the screen and in the
// new row's description; a press there waits until the row has been seen.
void CellScrollView::focusMovedOn(const QString &gone, const std::optional<IndexPath> &to) {
    clearFocusNotice();
    ReusableView *cell = to ? shownCell(*to) : nullptr;
    if (!cell) {
        tell(QStringLiteral("「%1」已不在列表中").arg(gone));
        return;
    }
    const KeptChoice::Replaced replaced{{QString(), gone}, {QString(), ReusableView::nameOf(cell)}};
    const QString text = KeptChoice::notice(replaced);
    m_noticeCell = cell;
    m_noticeWait = KeptChoice::waitReason(replaced);
    m_describedBefore = cell->accessibleDescription();
    cell->setAccessibleDescription(text);
    if (!m_noticeSeen)
        m_noticeSeen = new SeenTimer(kNoticeSeenMs, this);
    m_noticeSeen->start();
    tell(text);
}

void CellScrollView::clearFocusNotice() {
    if (m_noticeSeen)
        m_noticeSeen->stop();
    if (const QPointer<ReusableView> cell = std::exchange(m_noticeCell, nullptr))
        cell->setAccessibleDescription(m_describedBefore);
}

// A press or a screen reader's object whose row left its item: a screen reader's press reaches the item
// where it stands now; an item gone is told, never another item pressed.
void CellScrollView::onMissed(const ReusableView::Aim &aim) {
    const std::optional<IndexPath> place = !aim.key.isEmpty()           ? m_items.find(aim.key, aim.path)
                                           : m_items.contains(aim.path) ? std::optional(aim.path)
                                                                        : std::nullopt;
    if (place && aim.reader)
        select(*place);
    else if (!place)
        tell(QStringLiteral("「%1」已不在列表中").arg(aim.name));
}

void CellScrollView::adoptCell(ReusableView *cell, const IndexPath &path) {
    // Once per view (the list is the only one that listens): placing it again, by a reload or a scroll, pays
    // for no connection.
    if (!cell->missesHeard())
        connect(cell, &ReusableView::missed, this, &CellScrollView::onMissed);
    cell->aimAt(m_items.keyAt(path), path);
    if (!m_keyboard)
        return;
    if (cell->focusPolicy() != Qt::ClickFocus)
        cell->setFocusPolicy(Qt::ClickFocus);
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
    if (ReusableView *cell = cellHolding(now)) {
        if (cell != m_noticeCell)
            clearFocusNotice();
        if (const auto place = placeOfCell(cell))
            m_current = place;
    }
}

std::optional<IndexPath> CellScrollView::entryPlace() const {
    if (m_current && m_items.contains(*m_current))
        return m_current;
    const QList<IndexPath> shown = shownPlaces();
    return shown.isEmpty() ? m_items.first() : std::optional(shown.first());
}

void CellScrollView::focusPlace(const IndexPath &path, Qt::FocusReason reason) {
    m_focusReason = reason;
    const auto restore = qScopeGuard([this] { m_focusReason = Qt::OtherFocusReason; });
    m_current = path;
    scrollRectToVisible(frameOf(path));
    if (ReusableView *cell = shownCell(path))
        cell->setFocus(reason);
}

void CellScrollView::focusInEvent(QFocusEvent *event) {
    ScrollView::focusInEvent(event);
    // The list is the Tab stop for its cells: Tab lands on the current item.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (m_keyboard && byTab)
        if (const auto place = entryPlace())
            focusPlace(*place, event->reason());
}

bool CellScrollView::focusNextPrevChild(bool next) {
    // The cells were made after the controls around the list and stand at the end of the focus chain: Tab
    // from a cell leaves from where the list stands, past everything inside it.
    QWidget *focus = QApplication::focusWidget();
    if (!m_keyboard || !focus || (focus != this && cellHolding(focus) != focus))
        return ScrollView::focusNextPrevChild(next);
    for (QWidget *w = next ? nextInFocusChain() : previousInFocusChain(); w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!isAncestorOf(w) && takesTab(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void CellScrollView::keyPressEvent(QKeyEvent *event) {
    if (!m_keyboard)
        return ScrollView::keyPressEvent(event);
    // Keys reach the list from a focused cell that did not take them, or from the list keeping the focus
    // for a cell off screen; a control inside a cell keeps the keys it leaves, so that a text field's
    // arrows and Return never move or tap the list.
    QWidget *focus = QApplication::focusWidget();
    ReusableView *cell = focus == this ? nullptr : cellHolding(focus);
    const std::optional<IndexPath> from = cell && cell == focus ? placeOfCell(cell)
                                          : focus == this       ? entryPlace()
                                                                : std::nullopt;
    if (!from || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return event->ignore();
    std::optional<IndexPath> to;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!cell)
            to = from;
        else if (event->isAutoRepeat())
            break;
        else if (cell == m_noticeCell && m_noticeSeen->isActive())
            tell(m_noticeWait);
        else
            Q_EMIT cell->tapped();
        break;
    case Qt::Key_Home:
        to = m_items.first();
        break;
    case Qt::Key_End:
        to = m_items.last();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // From the current item, even while it is off screen; the first key on a list never focused lands
        // on the item it enters at.
        to = cell || m_current ? neighbour(*from, event->key()) : from;
        break;
    default:
        return ScrollView::keyPressEvent(event); // Page Up and Down scroll as before
    }
    if (to)
        focusPlace(*to, Qt::OtherFocusReason);
    event->accept();
}

} // namespace kit
