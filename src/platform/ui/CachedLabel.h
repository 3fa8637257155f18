#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>

namespace kit {

// A plain-text label for views painted again and again without change, such as the tiles of a scrolling
// grid. Given the plain colour it is shown on, it draws its text onto that colour once, exactly as it
// would draw it over it, and afterwards only copies the result: a QLabel lays out, shapes and blends its
// text on every paint. Size, wrapping and what a screen reader reads stay the label's own. The label stays
// see-through to Qt, which paints the colour under it: many small opaque labels would cut their grid's
// paint region into pieces, which Qt walks for every widget it paints, at a cost far above that colour.
class CachedLabel : public QLabel {
    Q_OBJECT
public:
    explicit CachedLabel(QWidget *parent = nullptr);

    // An opaque colour makes the label cached; any other draws it as any label is drawn.
    void setBackdrop(const QColor &color);
    QColor backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Key {
        QString text;
        QSize size;
        qreal ratio = 1;
        QFont font;
        QColor color;
        QColor backdrop;
        int flags = 0;
        bool enabled = true;
        bool operator==(const Key &) const = default;
    };
    Key currentKey() const;
    QRect textRect(int flags) const;
    void draw(const Key &key);
    bool cached() const;

    QColor m_backdrop;
    Key m_key;
    QPixmap m_drawn;
};

} // namespace kit
