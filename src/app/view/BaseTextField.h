#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class EndKeyboardView;
class QToolButton;

// Inner margins of a field's text, editing and placeholder areas, in points.
struct EdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

struct PlaceholderStyle {
    QColor color;
    QFont font;
};

// The app's input field: a placeholder in its own style, inner padding that leaves room for the clear
// button while typing, edit hooks, and an optional picker in place of typing. Return acts as the keyboard
// bar's "完成" and Escape as its "取消".
class BaseTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit BaseTextField(QWidget *parent = nullptr);
    ~BaseTextField() override;

    // Applies to placeholders set afterwards; a placeholder already shown keeps its look.
    PlaceholderStyle placeholderStyle;
    // Sets the placeholder in the current placeholderStyle (also the field's accessible name).
    void setPlaceholder(const QString &text);
    QString placeholder() const { return placeholderText(); }

    EdgeInsets padding() const { return m_padding; }
    void setPadding(const EdgeInsets &padding);

    // Told the new text after every edit and every programmatic change.
    std::function<void(const QString &)> editingChangedHandler;
    std::function<void(BaseTextField *)> editingDidBeginHandler;

    qreal clearButtonW = 20;
    qreal paddingRight = 5;

    // A widget at the right edge, inside the field (owned by the field).
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);

    // A picker shown below the window's content while the field has the focus; typing and pasting are
    // refused while it is set. Owned by the field.
    QWidget *inputView() const { return m_inputView; }
    void setInputView(QWidget *view);
    // The bar above the picker: an EndKeyboardView unless replaced (nullptr removes it). Owned by the field.
    QWidget *inputAccessoryView() const { return m_accessoryView; }
    void setInputAccessoryView(QWidget *view);
    EndKeyboardView *endKeyboardView() const;
    // True while the field or its picker holds the focus.
    bool isFirstResponder() const;

    QToolButton *clearButton() const { return m_clearButton; }

    // padding.right = clear-button room (typing into a focused, non-empty field without picker) + right view
    // width + paddingRight.
    virtual void updatePaddingRight();

protected:
    virtual void editingChanged();
    // Draws behind the text; the default draws nothing.
    virtual void paintBackground(QPainter &painter);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSideViews();
    void applyPadding();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool ownsFocusWidget(const QWidget *widget) const;
    void showInputPanel();
    void hideInputPanel();
    void clearText();
    void park(QWidget *part);

    EdgeInsets m_padding;
    PlaceholderStyle m_shownPlaceholderStyle;
    QPointer<QWidget> m_rightView;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_inputPanel;
    QToolButton *m_clearButton = nullptr;
};
