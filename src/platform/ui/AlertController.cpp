/*
 * Builds an alert or action sheet as a dimmed full-screen view that holds a white rounded box of
 * labels and buttons, presented over the current screen. Actions must be added before the view
 * loads, because loadView turns m_actions into buttons once, in display order. Each button calls
 * trigger with its action's index. trigger and performEscape share the m_triggered flag, so the
 * first choice dismisses the alert and any later click or escape does nothing.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/ViewStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kit {

namespace {
constexpr int kAlertWidth = 270;
constexpr int kButtonHeight = 44;

// Plain text keeps a title or message containing markup from being rendered as rich text.
QLabel *makeLabel(const QString &text, int pixelSize, bool bold) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The color depends only on Destructive and the bold weight only on Cancel, so a Default action is
// blue and normal weight.
QString buttonStyle(AlertAction::Style style, bool leftDivider) {
    const QString color =
        style == AlertAction::Style::Destructive ? QStringLiteral("#ff3b30") : QStringLiteral("#007aff");
    const QString weight =
        style == AlertAction::Style::Cancel ? QStringLiteral("bold") : QStringLiteral("normal");
    // Transparent so that the box's rounded corners show; side-by-side buttons get a divider.
    const QString divider = leftDivider ? QStringLiteral("border-left: 1px solid #dbdbdf;") : QString();
    return QStringLiteral(
               "QPushButton { border: none; border-top: 1px solid #dbdbdf; %3 background: transparent; "
               "color: %1; font-size: 17px; font-weight: %2; } QPushButton:pressed { background: #e6e6e6; }")
        .arg(color, weight, divider);
}
} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style style, QObject *parent)
    : ViewController(parent), m_alertTitle(title), m_message(message), m_style(style) {
    // Presenting over the current context keeps the screen underneath visible through the
    // translucent dim view.
    setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
}

// Only actions added before loadView get a button, since buildButtons reads m_actions just once.
void AlertController::addAction(const AlertAction &action) {
    m_actions.append(action);
}

// Matches the button's text, so with duplicate titles the first button in display order wins;
// before loadView the list is empty.
QAbstractButton *AlertController::button(const QString &title) const {
    for (QAbstractButton *button : m_buttons)
        if (button->text() == title)
            return button;
    return nullptr;
}

void AlertController::loadView() {
    auto *dim = new QWidget;
    dim->setObjectName(QStringLiteral("alertController"));
    ViewStyle::setBackgroundColor(dim, QColor(0, 0, 0, 102));
    auto *outer = new QVBoxLayout(dim);
    // No top margin, so an action sheet's box sits 8 pixels from the sides and bottom; an alert is
    // centred between two stretches instead.
    outer->setContentsMargins(8, 0, 8, 8);
    QWidget *box = buildBox();
    if (m_style == Style::Alert) {
        outer->addStretch();
        outer->addWidget(box, 0, Qt::AlignHCenter);
        outer->addStretch();
        // Only alerts get a fixed 270-pixel width; an action sheet stretches across the dim view
        // minus its margins.
        box->setFixedWidth(kAlertWidth);
    } else {
        outer->addStretch();
        outer->addWidget(box);
    }
    setView(dim);
}

void AlertController::performEscape() {
    // Cancel wins even when other actions exist, e.g. [Delete, Cancel] runs Cancel's handler.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions.at(i).style == AlertAction::Style::Cancel)
            return trigger(i);
    if (m_actions.size() == 1)
        return trigger(0);
    // This dismissal runs no handler, and setting the flag stops a later click from running one
    // after the escape.
    if (m_triggered)
        return;
    m_triggered = true;
    dismiss(false);
}

QWidget *AlertController::buildBox() {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("alertBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#alertBox { background: white; border-radius: 13px; }"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 18, 16, 18);
    texts->setSpacing(4);
    if (!m_alertTitle.isEmpty())
        texts->addWidget(makeLabel(m_alertTitle, 17, true));
    if (!m_message.isEmpty())
        texts->addWidget(makeLabel(m_message, 13, false));
    // A layout with no labels is deleted rather than added, so an alert without title or message
    // shows only its buttons, with no empty padding.
    if (texts->count() > 0)
        layout->addLayout(texts);
    else
        delete texts;
    layout->addWidget(buildButtons());
    return box;
}

QWidget *AlertController::buildButtons() {
    auto *row = new QWidget;
    // Two alert buttons sit side by side; anything else is a column (action sheets: cancel last).
    const bool sideBySide = m_style == Style::Alert && m_actions.size() == 2;
    // Both branches share the QBoxLayout interface, so the loop below adds buttons the same way
    // whichever direction is chosen.
    QBoxLayout *layout = sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout(row)) : new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Alerts keep addition order; action sheets first take every non-cancel index, then append the
    // rest. For example, [Cancel, A, B] in a sheet becomes order 1, 2, 0.
    QList<int> order;
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_style == Style::Alert || m_actions.at(i).style != AlertAction::Style::Cancel)
            order.append(i);
    for (int i = 0; i < m_actions.size(); ++i)
        if (!order.contains(i))
            order.append(i);
    for (int i : order) {
        const AlertAction &action = m_actions.at(i);
        auto *button = new QPushButton(action.title);
        button->setObjectName(action.title);
        button->setAccessibleName(action.title);
        button->setFixedHeight(kButtonHeight);
        // m_buttons is still empty for the first button, so only the second of a side-by-side pair
        // draws the left divider.
        button->setStyleSheet(buttonStyle(action.style, sideBySide && !m_buttons.isEmpty()));
        // The lambda captures the action's index, not its display position, so the reordering
        // above doesn't change which handler runs.
        connect(button, &QPushButton::clicked, this, [this, i] { trigger(i); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    return row;
}

void AlertController::trigger(int index) {
    if (m_triggered)
        return;
    m_triggered = true;
    // The handler is copied before dismissing, so the closure carries its own copy to run once the
    // alert has closed.
    auto handler = m_actions.at(index).handler;
    dismiss(false, [handler] {
        if (handler)
            handler();
    });
}

} // namespace kit
