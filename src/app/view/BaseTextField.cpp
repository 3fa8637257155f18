#include "BaseTextField.h"

#include "EndKeyboardView.h"
#include "ThemeControls.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QIcon clearIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Theme::clear());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::lightGray());
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(QPen(Theme::white(), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11, 11), QPointF(21, 21));
    painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    return QIcon(pixmap);
}

bool isPlainKey(const QKeyEvent *event) {
    return !(event->modifiers() & ~Qt::KeypadModifier);
}

// Holds the accessory bar and the picker at the bottom of the window, where the keyboard would be. Escape
// anywhere in it is the bar's cancel, Return on the picker its done.
class InputPanel : public QWidget {
public:
    InputPanel(BaseTextField *field, QWidget *accessory, QWidget *picker,
               std::function<void(bool done)> finish)
        : QWidget(field->window()), m_field(field), m_picker(picker), m_finish(std::move(finish)) {
        setObjectName(QStringLiteral("inputPanel"));
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QWidget *part : {accessory, picker}) {
            if (!part)
                continue;
            part->setParent(this);
            layout->addWidget(part);
            part->show();
        }
        for (QWidget *part : findChildren<QWidget *>())
            part->installEventFilter(this);
        QWidget *window = parentWidget();
        const int height = sizeHint().height();
        setGeometry(0, window->height() - height, window->width(), height);
        show();
        raise();
    }

    BaseTextField *field() const { return m_field; }
    // To the field, or, in a list's row, to the item the row showed when the panel opened.
    void giveFocusBack() const { m_focusBack.giveBack(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool onPicker = m_picker && (watched == m_picker || watched == m_picker->focusProxy());
        if (isPlainKey(key) && key->key() == Qt::Key_Escape) {
            m_finish(false);
            return true;
        }
        if (isPlainKey(key) && onPicker && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat())
                m_finish(true);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QPointer<BaseTextField> m_field;
    kit::FocusReturn m_focusBack{m_field};
    QPointer<QWidget> m_picker;
    std::function<void(bool done)> m_finish;
};
} // namespace

BaseTextField::BaseTextField(QWidget *parent) : QLineEdit(parent) {
    placeholderStyle = {Theme::white(), Theme::font(Theme::TextStyle::Body)};
    setFrame(false);
    setFont(Theme::font(Theme::TextStyle::Body));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, Theme::clear()); // drawn in its own style below
    setPalette(palette);

    m_clearButton = new QToolButton(this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setAccessibleName(QStringLiteral("清除"));
    m_clearButton->setIcon(clearIcon());
    m_clearButton->setAutoRaise(true);
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    ThemeControls::styleImageButton(m_clearButton);
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, &BaseTextField::clearText);

    connect(this, &QLineEdit::textChanged, this, &BaseTextField::editingChanged);
    connect(qApp, &QApplication::focusChanged, this, &BaseTextField::onFocusChanged);
    setInputAccessoryView(new EndKeyboardView);
    placeholderStyle.color = Theme::lightGray();
    m_shownPlaceholderStyle = placeholderStyle;
    editingChanged();
}

BaseTextField::~BaseTextField() {
    // A field destroyed while it holds the focus gives it up in ~QWidget, after this part is gone: it
    // must not hear that change.
    disconnect(qApp, &QApplication::focusChanged, this, &BaseTextField::onFocusChanged);
    delete m_inputPanel;
    // Parked parts have no parent (see park()).
    delete m_inputView;
    delete m_accessoryView;
}

void BaseTextField::setPlaceholder(const QString &text) {
    if (accessibleName().isEmpty() || accessibleName() == placeholderText())
        setAccessibleName(text);
    setPlaceholderText(text);
    m_shownPlaceholderStyle = placeholderStyle;
    update();
}

void BaseTextField::setPadding(const EdgeInsets &padding) {
    m_padding = padding;
    applyPadding();
}

void BaseTextField::applyPadding() {
    setTextMargins(qRound(m_padding.left), qRound(m_padding.top), qRound(m_padding.right),
                   qRound(m_padding.bottom));
    layoutSideViews();
    update();
}

void BaseTextField::setRightView(QWidget *view) {
    if (m_rightView == view)
        return;
    delete m_rightView;
    m_rightView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    updatePaddingRight();
}

void BaseTextField::setInputView(QWidget *view) {
    if (m_inputView == view)
        return;
    hideInputPanel();
    delete m_inputView;
    m_inputView = view;
    park(view);
    // A picker replaces typing: no typed, pasted, cut or deleted characters.
    setReadOnly(view != nullptr);
    updatePaddingRight();
}

void BaseTextField::setInputAccessoryView(QWidget *view) {
    if (m_accessoryView == view)
        return;
    hideInputPanel();
    delete m_accessoryView;
    m_accessoryView = view;
    park(view);
}

EndKeyboardView *BaseTextField::endKeyboardView() const {
    return qobject_cast<EndKeyboardView *>(m_accessoryView);
}

void BaseTextField::setPanelActions(std::function<void()> done, std::function<void()> cancel) {
    m_panelDone = std::move(done);
    m_panelCancel = std::move(cancel);
}

void BaseTextField::finishPanel(bool done) {
    if (const std::function<void()> &action = done ? m_panelDone : m_panelCancel)
        return action();
    if (EndKeyboardView *bar = endKeyboardView())
        return done ? bar->doneDidClicked() : bar->cancelDidClicked();
    closeInputPanel();
}

bool BaseTextField::isFirstResponder() const {
    return hasFocus() || ownsFocusWidget(QApplication::focusWidget());
}

bool BaseTextField::ownsFocusWidget(const QWidget *widget) const {
    return widget && (widget == this || (m_inputPanel && m_inputPanel->isAncestorOf(widget)));
}

void BaseTextField::updatePaddingRight() {
    const qreal rightViewWidth = m_rightView ? m_rightView->width() : 0;
    const bool clearShown = !text().isEmpty() && !m_inputView && isFirstResponder();
    m_padding.right = (clearShown ? clearButtonW : 0) + rightViewWidth + paddingRight;
    m_clearButton->setVisible(clearShown);
    applyPadding();
}

void BaseTextField::editingChanged() {
    updatePaddingRight();
    if (editingChangedHandler)
        editingChangedHandler(text());
}

void BaseTextField::layoutSideViews() {
    qreal right = width();
    if (m_rightView) {
        right -= m_rightView->width();
        m_rightView->move(qRound(right), (height() - m_rightView->height()) / 2);
    }
    const int side = qRound(clearButtonW);
    m_clearButton->setGeometry(qRound(right - paddingRight - clearButtonW), (height() - side) / 2, side,
                               side);
}

void BaseTextField::clearText() {
    setText(QString());
    Q_EMIT textEdited(QString());
}

void BaseTextField::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    updatePaddingRight();
    if (editingDidBeginHandler)
        editingDidBeginHandler(this);
    // A press opens the panel; Tab, Shift+Tab and the focus coming back from a panel or a sheet do not.
    if (event->reason() == Qt::MouseFocusReason)
        openInputPanel();
}

void BaseTextField::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        openInputPanel();
}

void BaseTextField::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    updatePaddingRight();
}

void BaseTextField::onFocusChanged(QWidget *, QWidget *now) {
    if (m_inputPanel && !ownsFocusWidget(now))
        hideInputPanel();
}

// The window keeps Tab inside the open panel, in front of any sheet.
void BaseTextField::openInputPanel() {
    if (!m_inputView || m_inputPanel || !window() || window() == this || !isVisible() || !isEnabled())
        return;
    // A window not active yet keeps the focus for when it is: the field counts as focused then.
    if (window()->focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
    if (window()->focusWidget() != this || m_inputPanel)
        return;
    Q_EMIT inputPanelWillOpen();
    if (!m_inputView || m_inputPanel)
        return;
    m_inputPanel =
        new InputPanel(this, m_accessoryView, m_inputView, [this](bool done) { finishPanel(done); });
    if (kit::Window *window = kit::Window::of(this))
        window->setInputPanel(m_inputPanel);
    m_inputView->setFocus(Qt::OtherFocusReason);
}

void BaseTextField::closeInputPanel() {
    if (!m_inputPanel)
        return;
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || ownsFocusWidget(focused))
        static_cast<const InputPanel *>(m_inputPanel.data())->giveFocusBack();
    hideInputPanel();
}

bool BaseTextField::closeInputPanelHolding(const QWidget *part) {
    for (const QWidget *at = part; at; at = at->parentWidget()) {
        if (auto *panel = dynamic_cast<const InputPanel *>(at)) {
            if (!panel->field() || panel->field()->m_inputPanel != panel)
                return false;
            panel->field()->closeInputPanel();
            return true;
        }
    }
    return false;
}

void BaseTextField::hideInputPanel() {
    if (!m_inputPanel)
        return;
    park(m_accessoryView);
    park(m_inputView);
    // Out of sight at once: the deletion waits for an event loop, which a driver outside one never gives.
    m_inputPanel->hide();
    m_inputPanel->deleteLater();
    m_inputPanel = nullptr;
}

// A picker or bar that is not on screen waits hidden and without a parent (the field deletes it), so that a
// screen reader never finds it: a closed calendar's current day would say it has the focus.
void BaseTextField::park(QWidget *part) {
    if (!part)
        return;
    part->hide();
    part->setParent(nullptr);
}

void BaseTextField::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // A closed picker opens on Space or Return, as a press opens it.
    if (m_inputView && !m_inputPanel && kit::focusorder::isPressKey(event)) {
        if (!event->isAutoRepeat())
            openInputPanel();
        return;
    }
    if (m_inputView && !m_inputPanel && key == Qt::Key_Escape)
        return event->ignore(); // nothing to cancel: the sheet or screen around takes it
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        if (m_inputPanel)
            finishPanel(true);
        else if (EndKeyboardView *bar = endKeyboardView())
            bar->doneDidClicked();
        else
            clearFocus();
        return;
    }
    if (key == Qt::Key_Escape) {
        if (m_inputPanel)
            finishPanel(false);
        else if (EndKeyboardView *bar = endKeyboardView())
            bar->cancelDidClicked();
        else
            clearFocus();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BaseTextField::paintBackground(QPainter &) {}

void BaseTextField::paintEvent(QPaintEvent *event) {
    {
        QPainter painter(this);
        paintBackground(painter);
    }
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_shownPlaceholderStyle.font);
    painter.setPen(m_shownPlaceholderStyle.color);
    constexpr int textInset = 2; // QLineEdit's own inset around its text
    const QRect area = contentsRect().marginsRemoved(textMargins()).adjusted(textInset, 0, -textInset, 0);
    const QString shown = painter.fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width());
    painter.drawText(area, int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::AlignVCenter,
                     shown);
}

void BaseTextField::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    layoutSideViews();
}
