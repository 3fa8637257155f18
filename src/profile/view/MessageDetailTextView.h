#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPlainTextEdit>
#include <optional>

// The input bar's text area: plain text (what is typed is sent as typed), a single line centred vertically,
// and a placeholder it draws itself while it holds no text, also after its owner cleared it.
class MessageDetailTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MessageDetailTextView(QWidget *parent = nullptr);

    std::optional<QString> placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::optional<QString> &placeholder);
    std::optional<QColor> placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const std::optional<QColor> &color);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    void setTextFont(const QFont &font);

    // Where the text sits inside the view: one line centred vertically, 10 from each side.
    QMarginsF textContainerInset() const { return m_inset; }
    // True while the view draws its placeholder.
    bool showsPlaceholder() const;
    // The placeholder's size when wrapped within the view's width; empty without one.
    QSizeF placeholderSize() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutSubviews();

    std::optional<QString> m_placeholder;
    std::optional<QColor> m_placeholderColor;
    QMarginsF m_inset;
};
