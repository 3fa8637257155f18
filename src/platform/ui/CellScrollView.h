#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ItemKeys.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

namespace kit {

class SeenTimer;

// What table and collection views share about their items: the items' keys across reloads, and the
// keyboard. The list is one Tab stop in the window's reading order (kit::focusorder), where its first row
// stands among its header and footer controls: Tab and Backtab into it land on the current item (the one
// last focused, else the first on screen), scrolled into view, and out of it, from a row or from a control
// in one, go to the stop after or before the list. Up and Down (in a grid every arrow) move between the
// items; within a row the keys reach the row itself when it has a press of its own (its screen reader's
// press action), then each control in it that takes the focus, left to right: Left and Right walk them, Up
// and Down keep to the same column. Home and End go to the list's ends; Space and Return tap the focused
// row, and a control in a row answers them itself. A text field in a row keeps every key it takes. An
// empty list is no stop.
class CellScrollView : public ScrollView {
    Q_OBJECT
public:
    // On by default. Off for a list whose owner takes the keys for it as a whole (a paging strip): the list
    // and its cells then take no focus of their own.
    bool keyboardNavigation() const { return m_keyboard; }
    void setKeyboardNavigation(bool on);
    // The item the keyboard is on: the one last focused, kept by key across reloads.
    std::optional<IndexPath> currentIndexPath() const { return m_current; }

    // For the window's keyboard order: whether the widget is a row or a control in one, which the arrows
    // reach inside the list; and where the rows stand among the header and footer controls, in content
    // view coordinates.
    bool holdsInRows(const QWidget *widget) const;
    QRect rowsStop() const;
    // The innermost list whose current item's row the widget is, or is a control in; nullptr when none.
    static CellScrollView *holdingCurrent(const QWidget *widget);
    // The focus comes back from what took it (kit::FocusReturn): to the current item, on the control it was
    // on. When that item left while the focus was away, to the nearest item, told and waiting as when it
    // leaves under the focus, or to the list itself, told, when no item is left.
    void takeFocusBack();
    // How the app shows what a list tells the member (a toast); every list's `told` says it too.
    static void setTeller(std::function<void(const QString &text)> teller);

Q_SIGNALS:
    // The member is told: the item a press or a screen reader's object was aimed at is gone; the focused
    // item left and the focus went to another ("「X」已不在列表中，已改为「Y」", also the new row's
    // accessible description, until the row shows another item); a key or a screen reader's press came on
    // that row or a control in it before it was seen for a second.
    void told(const QString &text);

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
    // Selects as a tap does.
    virtual void select(const IndexPath &path) = 0;

    const ItemKeys &items() const { return m_items; }

    // A reload, in three steps. First the new counts and keys: the result tells where each item shown before
    // (and the current one) stands now; an item gone is missing.
    QHash<IndexPath, IndexPath> beginReload(const QVector<int> &counts, const ItemKeys::KeyOf &keyOf);
    // With the new number of sections, once per reload: where a section's views stand after it, by the
    // sections' keys (a section gone is missing), or by position when no section has a key.
    using SectionFollow = std::function<std::optional<int>(int)>;
    SectionFollow followSections(int count, const std::function<QString(int)> &keyOf);
    bool sectionsKeyed() const { return m_sections.keyed(); }
    QString sectionKey(int section) const { return m_sections.keyAt(IndexPath{0, section}); }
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
    // The arrows on a control in a row, which would otherwise move the focus on its own.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A row's controls ask their list to tell, and whether the row waits to be seen.
    friend class ReusableView;
    void tellGone(const ReusableView::Aim &aim);
    bool waitsToBeSeen(const ReusableView *cell);

    void onFocusChanged(QWidget *now);
    ReusableView *cellHolding(QWidget *widget) const;
    std::optional<IndexPath> entryPlace() const;
    // Which of a row's controls the focus lands on: the one last focused on the current item, the first or
    // last one, or the one in the column of `from`.
    enum class Landing { Current, First, Last, Column };
    void focusPlace(const IndexPath &path, Qt::FocusReason reason, Landing landing = Landing::First,
                    const QWidget *from = nullptr);
    QList<QWidget *> partsOf(ReusableView *cell) const;
    bool stepInRow(ReusableView *cell, const QWidget *focus, int key);
    void syncTabStop();
    void tell(const QString &text);
    void onMissed(const ReusableView::Aim &aim);
    void focusMovedOn(const QString &gone, const std::optional<IndexPath> &to);
    void clearFocusNotice();

    ItemKeys m_items;
    ItemKeys m_sections; // one "section" whose items are the list's sections
    QHash<IndexPath, IndexPath> m_sectionsMoved;
    QHash<IndexPath, IndexPath> m_followed; // the rows the reload under way followed
    std::optional<IndexPath> m_current;
    // During a reload: where the focused item stands now, or the place whose item was gone.
    std::optional<IndexPath> m_focusFollows;
    std::optional<IndexPath> m_focusLost;
    QPointer<ReusableView> m_focusedCell;
    // The control last focused in the current item's row, by its place among the row's controls.
    int m_currentPart = 0;
    // The focused control in a row, while the list takes its arrows.
    QPointer<QWidget> m_keyedPart;
    QString m_focusedName;
    // The current item, as last focused or shown, and, once it left while the focus was away, what it was.
    QString m_currentName;
    QString m_leftName;
    QString m_leftKey;
    // The row the focus went to when its item left, told so; Space and Return there, on a control in it, and
    // a screen reader's press on either, wait until it was seen (only while the list's screen is in front).
    QPointer<ReusableView> m_noticeCell;
    QString m_noticeWait;
    QString m_describedBefore;
    SeenTimer *m_noticeSeen = nullptr;
    QMetaObject::Connection m_focusTracking;
    // Why a cell that comes on screen takes the focus (the key that moved it there, or Tab).
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    bool m_keyboard = true;
};

} // namespace kit
