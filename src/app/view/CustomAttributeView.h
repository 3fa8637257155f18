#pragma once

#include "app/model/Theme.h"

#include "CustomAttributeAction.h"

#include <QTextDocument>
#include <QWidget>
#include <memory>

// One short text made of spans, each with its own look and optional touch handler; a touched span shows a
// highlight behind it until one second after the touch ends. The text is built once, when the view is first
// shown, from the spans added before; the view keeps its height equal to the text's.
class CustomAttributeView : public QWidget {
    Q_OBJECT
public:
    explicit CustomAttributeView(QWidget *parent = nullptr);
    // A centred line of spans in that text style, named for tests and screen readers' walk.
    static CustomAttributeView *centredLine(const QString &objectName, Theme::TextStyle style,
                                            QWidget *parent = nullptr);

    static constexpr int incremental = 1000;

    // Appends the span (an action with a null title is ignored).
    virtual void addAction(const std::shared_ptr<CustomAttributeAction> &action);
    // A span in that colour (the view's own when invalid), underlined or not, with no highlight of its own;
    // with a handler it is a link.
    void addSpan(const QString &title, const QColor &color = QColor(), bool underlined = false,
                 CustomAttributeAction::Handler handler = {});
    const QList<std::shared_ptr<CustomAttributeAction>> &actions() const { return m_actions; }
    QString totalStr() const { return m_totalStr; }

    // Base look of the whole text; set before the view is first shown.
    QColor textColor() const;
    void setTextColor(const QColor &color) { m_textColor = color; }
    // Left, centre and right move the text block as a whole; anything else acts as left.
    Qt::Alignment textAlignment() const { return m_horAlignment; }
    void setTextAlignment(Qt::Alignment alignment);

    bool isLoaded() const { return m_isLoaded; }
    // Tags of the highlights on screen, oldest first.
    QList<int> selectedTags() const;
    qreal leftInset() const { return m_leftInset; }
    QString shownText() const { return m_document.toPlainText(); }
    // Spans that answer a touch (their handler is set), in reading order: the view's links.
    QList<std::shared_ptr<CustomAttributeAction>> links() const;
    // Does what a touch on the span does: its handler, then its highlight until one second later. Used by
    // the links' press action for people who do not point.
    void activate(const std::shared_ptr<CustomAttributeAction> &action);
    // The link the keyboard is on while the view has the focus, else -1.
    int focusedLink() const { return hasFocus() && m_focusedLink < links().size() ? m_focusedLink : -1; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Tab walks through the links one by one; Return, Enter or Space activates the one with the focus.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Highlight {
        int tag;
        QList<QRectF> rects;
        QColor color;
    };
    struct Span {
        int start;
        int length;
    };
    void buildText();
    void layoutText();
    QList<QRectF> rectsFor(const Span &span) const;
    std::shared_ptr<CustomAttributeAction> actionAt(const QPointF &point) const;
    void highlight(const CustomAttributeAction &action);
    void removeOldestHighlight();
    QFont attributedFont() const;

    QList<std::shared_ptr<CustomAttributeAction>> m_actions;
    QList<Span> m_spans;
    QString m_totalStr;
    std::optional<QColor> m_textColor;
    Qt::Alignment m_horAlignment = Qt::AlignLeft;
    QList<Highlight> m_highlights;
    QTextDocument m_document;
    qreal m_leftInset = 0;
    int m_focusedLink = -1;
    bool m_isLoaded = false;
};
