/*
 * A white rounded card: an amount field along the bottom, a separator above it, a 选择金额 caption and
 * a grid of quick-amount buttons on the right. The buttons are made once from limits(), each
 * tagged with its index. A tap selects a button, clears the previous one and hands its amount text
 * to clicked. The grid is laid out by hand each time the button container is resized, through an
 * event filter on that container.
 */
#include "DepositConfirmMoneyContainer.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "app/view/form/AmountField.h"
#include "platform/ui/AnchorLayout.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>

using namespace kit::anchors;

namespace {
constexpr qreal cornerRadius = 10;
constexpr qreal fieldHeight = 70;
constexpr qreal inset = 10;

// A quick amount: gray on light gray, amber on a pale amber while it is the selected one.
class QuickAmountButton : public QAbstractButton {
public:
    QuickAmountButton(const QString &amount, int tag, QWidget *parent) : QAbstractButton(parent) {
        setText(amount);
        setObjectName(QStringLiteral("quickAmount") + amount);
        setAccessibleName(amount);
        setProperty("tag", tag);
        setFont(Theme::font(Theme::TextStyle::Callout));
        setCursor(Qt::PointingHandCursor);
        setCheckable(false);
    }
    // Selection is drawn from m_selected rather than Qt's checked state, because the button is not
    // checkable.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) {
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QColor amber = Theme::amber();
        QColor pale = amber;
        // The pale fill is amber at 20% opacity.
        pale.setAlphaF(0.2f);
        painter.fillRect(rect(), m_selected ? pale : Theme::quickAmountBackground());
        painter.setPen(m_selected ? amber : Theme::lightGray());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected = false;
};
} // namespace

const QStringList &DepositConfirmMoneyContainer::limits() {
    // Built once, on the first call; each button's tag is its index in this list.
    static const QStringList amounts = {QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000"),
                                        QStringLiteral("3000"), QStringLiteral("5000")};
    return amounts;
}

DepositConfirmMoneyContainer::DepositConfirmMoneyContainer(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("moneyContainer"));
    m_inputTextField = new AmountField(QStringLiteral("转账金额"), QString(), this);
    m_inputTextField->setObjectName(QStringLiteral("inputTextField"));
    m_line = ThemeControls::separator(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_lbl = ThemeControls::label(QStringLiteral("选择金额"), Theme::font(Theme::TextStyle::Callout),
                                 Theme::black(), this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_btnContainer = new QWidget(this);
    m_btnContainer->setObjectName(QStringLiteral("btnContainer"));
    // The anchor layout sizes this container but not its children, so the container's resize
    // events trigger placeButtons.
    m_btnContainer->installEventFilter(this);
    makeButtons();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The field is 70 points tall against the bottom; the line sits right on its top edge, 10
    // points in from each side. The grid spans from 10 below the top to 10 above the line and
    // starts 45 points left of centre.
    layout->place(m_inputTextField)
        .height(fieldHeight)
        .bottom(bottomOf(this))
        .left(leftOf(this))
        .right(rightOf(this));
    layout->place(m_line)
        .left(leftOf(this) + inset)
        .right(rightOf(this) - inset)
        .height(Theme::separatorHeight)
        .bottom(topOf(m_inputTextField));
    layout->place(m_lbl).left(leftOf(m_line)).top(topOf(this) + 35);
    layout->place(m_btnContainer)
        .right(rightOf(this) - inset)
        .left(centerXOf(this) - 45)
        .top(topOf(this) + inset)
        .bottom(topOf(m_line) - inset);
}

void DepositConfirmMoneyContainer::makeButtons() {
    for (int i = 0; i < limits().size(); ++i) {
        auto *button = new QuickAmountButton(limits().at(i), i, m_btnContainer);
        // The button pointer is captured, so one slot serves every button.
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
    }
}

QList<QAbstractButton *> DepositConfirmMoneyContainer::buttons() const {
    return m_btnContainer->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Selection moves only with a tap; typing in the field leaves it where it is.
void DepositConfirmMoneyContainer::btnClickedWithBtn(QAbstractButton *button) {
    // Clearing the previous button first keeps at most one amber button; a second tap on the same
    // button clears it and selects it again.
    if (auto *previous = static_cast<QuickAmountButton *>(m_selectedBtn.data()))
        previous->setSelected(false);
    static_cast<QuickAmountButton *>(button)->setSelected(true);
    m_selectedBtn = button;
    const int tag = button->property("tag").toInt();
    // clicked gets an amount only for a tag inside limits().
    if (clicked && tag >= 0 && tag < limits().size())
        clicked(limits().at(tag));
}

// The grid spreads its buttons over the whole container: equal gaps between columns and between rows.
void DepositConfirmMoneyContainer::placeButtons() {
    const qreal width = m_btnContainer->width();
    const qreal height = m_btnContainer->height();
    // For example, a container 225 wide and 70 tall gives gaps of (225 − 3·65)/2 = 15 and (70 −
    // 2·25)/1 = 20, so columns start at 0, 80 and 160 and rows at 0 and 45.
    const qreal horizontalGap = (width - btnW * columns) / (columns - 1);
    const qreal verticalGap = (height - btnH * rows) / (rows - 1);
    const QList<QAbstractButton *> all = buttons();
    // The five amounts fill row 0 from left to right and then the first two slots of row 1; the
    // last slot stays empty.
    for (int i = 0; i < all.size(); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        all.at(i)->setGeometry(int(column * (btnW + horizontalGap)), int(row * (btnH + verticalGap)), btnW,
                               btnH);
    }
}

bool DepositConfirmMoneyContainer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_btnContainer && event->type() == QEvent::Resize)
        placeButtons();
    // Every event passes on unchanged; the filter only watches.
    return QWidget::eventFilter(watched, event);
}

void DepositConfirmMoneyContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white());
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}
