#pragma once

#include <QWidget>

class QMouseEvent;

namespace kit {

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

    // Forgets a press in progress: the release that follows taps nothing. The pool does it for every view
    // it takes, so that a press aimed at one item never reaches another the view shows later.
    void cancelPress();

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
    QString m_reuseIdentifier;
    QPointF m_pressPos;
    QRectF m_pressedFrame; // the view's rectangle on the screen at the press
    bool m_pressed = false;
    struct Counter {
        Counter();
        ~Counter();
    } m_counter;
};

} // namespace kit
