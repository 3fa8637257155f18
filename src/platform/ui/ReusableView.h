#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/RowItem.h"

#include <QWidget>

class QAbstractButton;
class QMouseEvent;

class QAccessibleInterface;

namespace kit {

class CellAccessible;
class CellScrollView;
class RowControlAccessible;

// Base of cells and section views that table and collection views recycle by reuse identifier (the
// registered class name).
class ReusableView : public QWidget {
    Q_OBJECT
public:
    explicit ReusableView(QWidget *parent = nullptr) : QWidget(parent) {}
    ~ReusableView() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }

    // Called before a recycled view is handed out again.
    virtual void prepareForReuse() {}

    // Its list places it for the item with `key` at `path` (`followed`: the list kept it for the item it
    // showed, whose key may read otherwise now). Given another item than the one it showed, it first drops
    // its screen reader's objects (its own and its controls'), so that an object a screen reader still holds
    // dies with the item it was aimed at rather than reaching the new one.
    void aimAt(CellScrollView *list, const QString &key, const IndexPath &path, bool followed = false);
    // It no longer shows its item (the pool took it): a press held on it, and its screen reader's object,
    // then ask the item where it stands.
    void leaveItem();
    bool showsItem() const { return m_showing; }
    // The item the list placed it for last: what every press in it asks (see RowItem).
    const RowItemRef &item() const { return m_item; }
    // A screen reader's press aimed at `aim` (its object's item): a tap while the view shows that item.
    void readerPress(const RowItemRef &aim);
    // A key's press on the view itself: a tap unless its item says otherwise.
    bool mayTapByKeys();
    // The placed view that holds `control` (the innermost one); none when no list placed it.
    static ReusableView *placedHolder(const QWidget *control);
    // The control of `row` that stands where `control` stands in its own row (a view of the same kind).
    static QAbstractButton *counterpart(const QAbstractButton *control, const ReusableView *row);
    // What the view's texts call it: its accessible name, or else the texts it shows.
    static QString nameOf(const QWidget *view);

    // Number of ReusableView objects alive (lets tests check that lists recycle).
    static int liveCount();

    void setBackgroundColor(const QColor &color);

Q_SIGNALS:
    // A tap (press and release without dragging), Space or Return on a focused cell, or a screen reader's
    // press: the list selects the item the view shows.
    void tapped();

protected:
    // Tap detection for cells: a left press and a release close to it on the screen. A view a reload moved
    // while the finger stayed down still ends its tap: the press was aimed at its item.
    void trackPress(const QMouseEvent *event);
    bool endsTap(const QMouseEvent *event);
    bool isPressed() const { return m_pressed; }

private:
    friend class CellAccessible;
    friend class RowControlAccessible;
    friend class ControlAims;
    friend class CellScrollView;
    friend class RowItem;
    void dropReader();
    void dropControlReaders();
    CellScrollView *list() const;
    // The controls' aim follows the item shown, as after a focus or a press on one of them.
    void aimControls();

    QString m_reuseIdentifier;
    RowItemRef m_item;
    // The item a pointer press on the view itself was aimed at, until its release.
    RowItemRef m_pressItem;
    CellAccessible *m_reader = nullptr;             // the screen reader's object, while there is one
    QList<RowControlAccessible *> m_controlReaders; // its controls' objects
    // Where the last focus or press on one of its controls was aimed.
    RowItemRef m_controlAim;
    bool m_showing = false;
    bool m_placed = false;  // a list placed it: its controls follow its aim
    bool m_noticed = false; // its list's notice of a focus moved onto it describes it
    QPointF m_pressPos;
    QRectF m_pressedFrame; // the view's rectangle on the screen at the press
    bool m_pressed = false;
    struct Counter {
        Counter();
        ~Counter();
    } m_counter;
};

} // namespace kit
