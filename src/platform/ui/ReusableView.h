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

    // Number of ReusableView objects alive (lets tests check that lists recycle).
    static int liveCount();

    void setBackgroundColor(const QColor &color);

protected:
    // Tap detection for cells: a left press and a release close to it, inside the view.
    void trackPress(const QMouseEvent *event);
    bool endsTap(const QMouseEvent *event);

private:
    QString m_reuseIdentifier;
    QPointF m_pressPos;
    bool m_pressed = false;
    struct Counter {
        Counter();
        ~Counter();
    } m_counter;
};

} // namespace kit
