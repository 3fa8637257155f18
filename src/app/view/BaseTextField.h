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
// bar's "完成" and Escape as its "取消". A field with a picker opens its panel (bar and picker) on a press,
// Space or Return, never when the focus merely passes; the open panel keeps Tab inside, Return on the
// picker is "完成", Escape in it "取消", and closing gives the focus back to the field.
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

    // A picker shown below the window's content while its panel is open; typing and pasting are refused
    // while it is set. Owned by the field.
    QWidget *inputView() const { return m_inputView; }
    void setInputView(QWidget *view);
    // The bar above the picker: an EndKeyboardView unless replaced (nullptr removes it). Owned by the field.
    QWidget *inputAccessoryView() const { return m_accessoryView; }
    void setInputAccessoryView(QWidget *view);
    EndKeyboardView *endKeyboardView() const;
    // What Return on the picker and Escape in the panel do: the bar's "完成" and "取消" unless an
    // accessory that is no EndKeyboardView names its own.
    void setPanelActions(std::function<void()> done, std::function<void()> cancel);
    // True while the field or its picker holds the focus.
    bool isFirstResponder() const;

    // The panel of a field with a picker, as a press opens it: the field takes the focus (its editing
    // begins) and the picker takes it from there.
    void openInputPanel();
    bool isInputPanelOpen() const { return m_inputPanel != nullptr; }
    // Closes the panel that holds `part` (its bar or picker) and gives the focus back to its field; false
    // when `part` is in no open panel.
    static bool closeInputPanelHolding(const QWidget *part);

    QToolButton *clearButton() const { return m_clearButton; }

Q_SIGNALS:
    // The panel is about to open, by a press or by keys: what it shows is read now.
    void inputPanelWillOpen();

public:
    // padding.right = clear-button room (typing into a focused, non-empty field without picker) + right view
    // width + paddingRight.
    virtual void updatePaddingRight();

protected:
    virtual void editingChanged();
    // Draws behind the text; the default draws nothing.
    virtual void paintBackground(QPainter &painter);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSideViews();
    void applyPadding();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool ownsFocusWidget(const QWidget *widget) const;
    void hideInputPanel();
    void closeInputPanel();
    // The accessory's done or cancel, as its buttons do.
    void finishPanel(bool done);
    void clearText();
    void park(QWidget *part);

    EdgeInsets m_padding;
    PlaceholderStyle m_shownPlaceholderStyle;
    QPointer<QWidget> m_rightView;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_inputPanel;
    QToolButton *m_clearButton = nullptr;
    std::function<void()> m_panelDone;
    std::function<void()> m_panelCancel;
};
