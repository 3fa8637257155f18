#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ItemKeys.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QPointer>

#include <optional>

namespace kit {

class ReusableView;

// What table and collection views share about their items: the items' keys across reloads, and the
// keyboard. The list is one Tab stop, where it stands in the focus chain: Tab and Backtab into it land on
// the current item (the one last focused, else the first on screen), scrolled into view, and out of it go
// to the control after or before the list; the cells take the focus otherwise only by a click or the arrow
// keys. The arrows, Home and End move the focus and scroll it into view; Space and Return tap the focused
// cell. An empty list is no stop. Controls inside a cell keep their own keys and Tab stops.
class CellScrollView : public ScrollView {
    Q_OBJECT
public:
    // On by default. Off for a list whose owner takes the keys for it as a whole (a paging strip): the list
    // and its cells then take no focus of their own.
    bool keyboardNavigation() const { return m_keyboard; }
    void setKeyboardNavigation(bool on);
    // The item the keyboard is on: the one last focused, kept by key across reloads.
    std::optional<IndexPath> currentIndexPath() const { return m_current; }

protected:
    explicit CellScrollView(QWidget *parent = nullptr);
    ~CellScrollView() override;

    // What the subclass knows of its items.
    virtual ReusableView *shownCell(const IndexPath &path) const = 0;
    virtual std::optional<IndexPath> placeOfCell(const ReusableView *cell) const = 0;
    virtual QRectF frameOf(const IndexPath &path) const = 0;
    virtual QList<IndexPath> shownPlaces() const = 0;
    // Where an arrow key leads from `from`; by default Up and Down step through the items in order.
    virtual std::optional<IndexPath> neighbour(const IndexPath &from, int key) const;

    const ItemKeys &items() const { return m_items; }

    // A reload, in three steps. First the new counts and keys: the result tells where each item shown before
    // (and the current one) stands now; an item gone is missing.
    QHash<IndexPath, IndexPath> beginReload(const QVector<int> &counts, const ItemKeys::KeyOf &keyOf);
    // For VisibleViews::keepForReload: a view's place after the reload, from beginReload's answer.
    static auto placeAfter(const QHash<IndexPath, IndexPath> &moved) {
        return [&moved](const IndexPath &path) {
            const auto it = moved.constFind(path);
            return it == moved.cend() ? std::nullopt : std::optional<IndexPath>(it.value());
        };
    }
    // With the new content size and before anything is placed: keeps the focused item's new place on screen,
    // so that its widget, and the focus, stay with it.
    void keepFocusInView();
    // After the cells are placed, before the widgets no item took back go to the pool: an item gone hands
    // the focus it had to the nearest item, or to the list when it is empty.
    void endReload();

    // Every cell the list places, as it is placed.
    void adoptCell(ReusableView *cell, const IndexPath &path);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void onFocusChanged(QWidget *now);
    ReusableView *cellHolding(QWidget *widget) const;
    std::optional<IndexPath> entryPlace() const;
    void focusPlace(const IndexPath &path, Qt::FocusReason reason);
    void syncTabStop();

    ItemKeys m_items;
    std::optional<IndexPath> m_current;
    // During a reload: where the focused item stands now, or the place whose item was gone.
    std::optional<IndexPath> m_focusFollows;
    std::optional<IndexPath> m_focusLost;
    QPointer<ReusableView> m_focusedCell;
    QMetaObject::Connection m_focusTracking;
    // Why a cell that comes on screen takes the focus (the key that moved it there, or Tab).
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    bool m_keyboard = true;
};

} // namespace kit
