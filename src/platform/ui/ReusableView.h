#pragma once

#include "platform/ui/IndexPath.h"

#include <QWidget>

#include <optional>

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

    // The item a press or a screen reader's object on the view, or on a control in it, is aimed at: its key
    // (empty: the item is its place), its place, and what it was called.
    struct Aim {
        QString key;
        IndexPath path;
        QString name;
        bool reader = false;  // a screen reader's object aimed, else a finger or the keyboard
        bool control = false; // aimed at a control in the view, not the view itself
        quint64 turn = 0;     // which of the items the view showed
    };

    // Its list places it for the item with `key` at `path`. Given another item than the one it showed, it
    // first drops its screen reader's objects (its own and its controls'), so that an object a screen reader
    // still holds dies with the item it was aimed at rather than reaching the new one. `followed`: the list
    // followed the view's item here, whatever key it is told by now.
    void aimAt(const QString &key, const IndexPath &path, bool followed = false);
    // It no longer shows its item (the pool took it): a press held on it ends in nothing, and its screen
    // reader's object taps nothing; both tell their list what they were aimed at (missed).
    void leaveItem();
    bool showsItem() const { return m_showing; }
    // Someone listens to missed (its list, once it placed the view).
    bool missesHeard() const;
    // A screen reader's press: a tap while the view shows the item the object was made for, unless its
    // list still waits for the member to see the row (after moving the focus onto it).
    void readerPress();

    // The controls in a placed view (a mark, 检视, 申请) follow the view's aim: the item a press, the
    // keyboard focus or a screen reader's object on one of them is aimed at is taken when the aim starts and
    // carried to the press, which acts only while the view still shows that item, and otherwise is told as
    // gone. The item the view shows now, as aimed at by a control.
    Aim controlAim(bool reader) const;
    // Whether a press on a control aimed at `aim` may act now. When not, it is told (the item gone, or the
    // list's wait after it moved the focus onto the view) and the next press aims at the item shown.
    // `byKeys`: a key or a screen reader's press, which wait while the row has not been seen yet; a pointer
    // acts on what it taps.
    bool controlMayPress(const Aim &aim, bool byKeys);
    // The placed view that holds `control` (the innermost one); none when no list placed it.
    static ReusableView *placedHolder(const QWidget *control);
    // What the view's texts call it: its accessible name, or else the texts it shows.
    static QString nameOf(const QWidget *view);

    // Number of ReusableView objects alive (lets tests check that lists recycle).
    static int liveCount();

    void setBackgroundColor(const QColor &color);

Q_SIGNALS:
    // A tap (press and release without dragging), Space or Return on a focused cell, or a screen reader's
    // press: the list selects the item the view shows.
    void tapped();
    // A press or a screen reader's action whose item the view no longer shows: the list finds the item or
    // tells that it is gone.
    void missed(const kit::ReusableView::Aim &aim);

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
    void dropReader();
    void dropControlReaders();
    CellScrollView *list() const;
    void watchControls();

    QString m_reuseIdentifier;
    QString m_aimKey;
    IndexPath m_aimPath;
    // A press held when the view left its item, so that its release tells rather than taps.
    std::optional<Aim> m_pressLeft;
    CellAccessible *m_reader = nullptr;             // the screen reader's object, while there is one
    QList<RowControlAccessible *> m_controlReaders; // its controls' objects
    // Where the last focus or press on one of its controls was aimed.
    std::optional<Aim> m_controlAim;
    quint64 m_turn = 0;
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
