#pragma once

#include "profile/model/MessageDetailBodyModel.h"

#include <QAbstractButton>
#include <QImage>

// A message bubble: the text on a stretched picture, 20 points in from every side. Texts are measured and
// drawn with one wrap rule (at word boundaries, anywhere when a word is wider than the line), so a long
// address without spaces stays inside the width it was measured for.
class MessageDetailBubble : public QAbstractButton {
    Q_OBJECT
public:
    explicit MessageDetailBubble(QWidget *parent = nullptr);

    static constexpr qreal fontSize = 15;
    static constexpr qreal contentInset = 20;

    static constexpr qsizetype maxShownLength = 3000;
    // What a bubble shows of a text: all of it up to maxShownLength characters, else that much and "…".
    static QString shownText(const QString &text);
    // The wrapped text's size within that width, in the bubble's font.
    static QSizeF textSize(const QString &text, qreal maxWidth);
    // Bubbles of a thread that wide, measured as textSize() does with a copy of the bubble's font taken now.
    static MessageLayoutMetrics layoutMetrics(qreal width);

    // The picture stretched behind the text; its corners (half its width and height) keep their shape.
    void setBackgroundImage(const QString &imageName);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    QImage m_image;
};
