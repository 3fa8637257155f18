#pragma once

#include "platform/ui/IndexPath.h"

#include <QWidget>

#include <optional>

class QMouseEvent;

namespace kit {

class CellAccessible;

// Base of cells and section views that table and collection views recycle by reuse identifier (the
// registered class name).
class ReusableView : public QWidget {
    Q_OBJECT
public:
    explicit ReusableView(QWidget *parent = nullptr) : QWidget(parent) {}

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }

    // Called before a recycled view is handed out again.
    virtual void prepareForReuse() {}

    // The item a press or a screen reader's object on the view is aimed at: its key (empty: the item is
    // its place), its place, and what it was called.
    struct Aim {
        QString key;
        IndexPath path;
        QString name;
        bool reader = false; // a screen reader's object aimed, else a finger
    };

    // Its list places it for the item with `key` at `path`. Given another item than the one it showed, it
    // first drops its screen reader's object, so that an object a screen reader still holds dies with the
    // item it was aimed at rather than reaching the new one.
    void aimAt(const QString &key, const IndexPath &path);
    // It no longer shows its item (the pool took it): a press held on it ends in nothing, and its screen
    // reader's object taps nothing; both tell their list what they were aimed at (missed).
    void leaveItem();
    bool showsItem() const { return m_showing; }
    // Someone listens to missed (its list, once it placed the view).
    bool missesHeard() const;
    // A screen reader's press: a tap while the view shows the item the object was made for.
    void readerPress();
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
    void dropReader();

    QString m_reuseIdentifier;
    QString m_aimKey;
    IndexPath m_aimPath;
    // A press held when the view left its item, so that its release tells rather than taps.
    std::optional<Aim> m_pressLeft;
    CellAccessible *m_reader = nullptr; // the screen reader's object, while there is one
    bool m_showing = false;
    QPointF m_pressPos;
    QRectF m_pressedFrame; // the view's rectangle on the screen at the press
    bool m_pressed = false;
    struct Counter {
        Counter();
        ~Counter();
    } m_counter;
};

} // namespace kit
