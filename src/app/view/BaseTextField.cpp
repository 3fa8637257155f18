#include "BaseTextField.h"

#include "EndKeyboardView.h"
#include "ThemeControls.h"

#include <QApplication>
#include <QKeyEvent>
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

// Holds the accessory bar and the picker at the bottom of the window, where the keyboard would be.
QWidget *makeInputPanel(QWidget *window, QWidget *accessory, QWidget *picker) {
    auto *panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("inputPanel"));
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *part : {accessory, picker}) {
        if (!part)
            continue;
        part->setParent(panel);
        layout->addWidget(part);
        part->show();
    }
    const int height = panel->sizeHint().height();
    panel->setGeometry(0, window->height() - height, window->width(), height);
    panel->show();
    panel->raise();
    return panel;
}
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
    if (view && hasFocus())
        showInputPanel();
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
    if (m_inputView)
        showInputPanel();
    if (editingDidBeginHandler)
        editingDidBeginHandler(this);
}

void BaseTextField::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    updatePaddingRight();
}

// With its picker up, Tab goes on from the field into the picker's bar and wheel, which stand apart at the
// bottom of the window; from there it goes on in the window's reading order and the picker closes.
bool BaseTextField::focusNextPrevChild(bool next) {
    if (next && m_inputPanel && hasFocus()) {
        for (QWidget *part : m_inputPanel->findChildren<QWidget *>()) {
            if (part->isVisible() && part->isEnabled() && (part->focusPolicy() & Qt::TabFocus) &&
                !part->focusProxy()) {
                part->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QLineEdit::focusNextPrevChild(next);
}

void BaseTextField::onFocusChanged(QWidget *, QWidget *now) {
    if (m_inputPanel && !ownsFocusWidget(now))
        hideInputPanel();
}

void BaseTextField::showInputPanel() {
    if (m_inputPanel || !window() || window() == this)
        return;
    m_inputPanel = makeInputPanel(window(), m_accessoryView, m_inputView);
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

// A picker or bar that is not on screen waits as a hidden child, so that it lives as long as the field.
void BaseTextField::park(QWidget *part) {
    if (!part)
        return;
    part->hide();
    part->setParent(this);
}

void BaseTextField::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        if (EndKeyboardView *bar = endKeyboardView())
            bar->doneDidClicked();
        else
            clearFocus();
        return;
    }
    if (key == Qt::Key_Escape) {
        if (EndKeyboardView *bar = endKeyboardView())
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
