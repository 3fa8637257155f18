/*
 * Shows the current Offer's options in a QListWidget, with a reason label and an optional action
 * button laid over its middle while the offer has none. attach makes the wheel a field's input
 * view and reads the owner's Source once at attach and again each time the field's panel is about
 * to open; reload reads it on demand. take rebuilds the list under a signal blocker, lands on the
 * confirmed option or keeps the one shown, refreshes the wait view and then emits
 * selectedIndexChanged once. The field's end-keyboard bar gets a refusal callback and a done
 * callback that writes the chosen title into the field before calling the owner.
 */
#include "PickerWheel.h"

#include "app/model/Theme.h"
#include "app/view/BaseTextField.h"
#include "app/view/EndKeyboardView.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace kit::anchors;

namespace {
// The label ends half this above the middle and the button starts half this below it; the label
// also keeps this inset at both sides.
constexpr int waitInset = int(Theme::margin);

// Each title serves as its own key.
QList<PickerWheel::Option> optionsOf(const QStringList &titles) {
    QList<PickerWheel::Option> options;
    options.reserve(titles.size());
    for (const QString &title : titles)
        options.append({title, title});
    return options;
}
} // namespace

PickerWheel::PickerWheel(const QStringList &titles, int index, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pickerWheel"));
    setAutoFillBackground(true);
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pickerWheelList"));
    m_list->setAccessibleName(QStringLiteral("选择"));
    m_list->setFont(Theme::font(Theme::TextStyle::Headline));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each row change, by the arrows or selectIndex, recentres that row and is reported; take
    // blocks this and emits once itself.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
        Q_EMIT selectedIndexChanged(row);
    });
    makeWaitView();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_list).edges(this);
    layout->place(m_waitLabel)
        .left(leftOf(this) + waitInset)
        .right(rightOf(this) - waitInset)
        .bottom(centerYOf(this) - waitInset / 2);
    layout->place(m_waitAction).top(centerYOf(this) + waitInset / 2).centerX(centerXOf(this));
    // Focus given to the wheel goes to the list, where the arrow keys turn it.
    setFocusProxy(m_list);
    setTitles(titles, index);
}

// The reason lies over the empty list, which keeps the focus and tells a screen reader the same reason.
void PickerWheel::makeWaitView() {
    m_waitLabel =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::gray(), this);
    m_waitLabel->setObjectName(QStringLiteral("pickerWheelWait"));
    m_waitLabel->setAlignment(Qt::AlignCenter);
    m_waitLabel->setWordWrap(true);
    m_waitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_waitAction = new QPushButton(this);
    m_waitAction->setObjectName(QStringLiteral("pickerWheelAction"));
    ThemeControls::styleBareButton(m_waitAction, Theme::font(Theme::TextStyle::Callout), Theme::themeColor());
    // A tap leaves the focus on the list, as the bar's buttons do; Tab reaches it inside the panel.
    m_waitAction->setFocusPolicy(Qt::TabFocus);
    connect(m_waitAction, &QPushButton::clicked, this, [this] {
        // The action is copied before the call: if it reloads the wheel, take replaces m_offer and
        // would otherwise destroy the function while it runs.
        if (const std::function<void()> action = m_offer.action)
            action();
    });
    m_waitLabel->hide();
    m_waitAction->hide();
}

PickerWheel *PickerWheel::attach(BaseTextField *field, Source source, std::function<void(int)> done) {
    auto *wheel = new PickerWheel();
    wheel->m_field = field;
    wheel->m_source = std::move(source);
    field->setInputView(wheel);
    // Read as the panel opens, by a press or by keys: never before, when the options may still be on their
    // way.
    connect(field, &BaseTextField::inputPanelWillOpen, wheel, [wheel] {
        if (wheel->m_source)
            wheel->take(wheel->m_source(), false);
    });
    if (EndKeyboardView *bar = field->endKeyboardView()) {
        // The field may drop its wheel and keep the bar (a reused form row that is typed now).
        const QPointer<PickerWheel> guarded(wheel);
        bar->doneRefusal = [guarded] { return guarded ? guarded->doneRefusal() : QString(); };
        bar->doneClicked = [guarded, field, done = std::move(done)] {
            // -1 when the wheel is gone or shows no option; then the field text and the owner are
            // left untouched.
            const int chosen = guarded ? guarded->selectedIndex() : -1;
            if (chosen < 0)
                return;
            field->setText(guarded->options().at(chosen).title);
            if (done)
                done(chosen);
        };
    }
    // Read at once as well, so options and selection are in place before the panel first opens.
    if (wheel->m_source)
        wheel->take(wheel->m_source(), false);
    return wheel;
}

PickerWheel *PickerWheel::attach(BaseTextField *field, const QStringList &titles, int index,
                                 std::function<void(int)> done) {
    // Shared by the source and the done callback, so each opening starts on the last confirmed
    // index: titles A, B, C with index 0, then done(2), next opens on C.
    auto confirmed = std::make_shared<int>(index);
    const QList<Option> options = optionsOf(titles);
    return attach(
        field, [options, confirmed] { return Offer{options, {}, *confirmed, {}, {}, {}}; },
        [confirmed, done = std::move(done)](int chosen) {
            *confirmed = chosen;
            if (done)
                done(chosen);
        });
}

void PickerWheel::reload() {
    // Keeps the shown option only while the panel is open; a closed wheel goes back to the
    // confirmed option.
    if (m_source)
        take(m_source(), isOpen());
}

QStringList PickerWheel::titles() const {
    QStringList titles;
    titles.reserve(m_offer.options.size());
    for (const Option &option : m_offer.options)
        titles << option.title;
    return titles;
}

void PickerWheel::setTitles(const QStringList &titles, int index) {
    take(Offer{optionsOf(titles), {}, index, {}, {}, {}}, false);
}

void PickerWheel::take(const Offer &offer, bool keepShown) {
    // Records the option the wheel stands on among the old options; this has to happen before
    // m_offer is replaced.
    kit::KeptChoice shown;
    shown.setItems(m_offer.options);
    const bool wasShowing = keepShown && shown.chooseAt(selectedIndex());
    m_offer = offer;
    {
        // Clearing and refilling would emit currentRowChanged for passing rows; blocked, only the
        // single emit after the block reports the final index, -1 included.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const Option &option : m_offer.options) {
            auto *item = new QListWidgetItem(option.title, m_list);
            item->setTextAlignment(Qt::AlignCenter);
            // Zero width leaves the width to the list; the height is fixed per row.
            item->setSizeHint(QSize(0, rowHeight));
        }
        int row = openingRow();
        if (wasShowing) {
            // Looks the recorded option up again among the new options, with the opening row given
            // alongside.
            shown.setItems(m_offer.options, row);
            row = shown.index();
        }
        selectIndex(row);
    }
    showWait();
    Q_EMIT selectedIndexChanged(selectedIndex());
}

// The confirmed option by its key, else its place within the list.
int PickerWheel::openingRow() const {
    // A listed key wins over the index; with no key, or a key not listed, the index is used.
    if (!m_offer.chosenKey.isEmpty()) {
        for (int row = 0; row < m_offer.options.size(); ++row)
            if (m_offer.options.at(row).key == m_offer.chosenKey)
                return row;
    }
    // With three options, 7 gives 2 and -4 gives 0; with none, -1.
    return clamped(m_offer.chosenIndex);
}

void PickerWheel::showWait() {
    const QString reason = waitReason();
    // The button needs all three: no options, a title and a callable action.
    const bool withAction = !reason.isEmpty() && !m_offer.actionTitle.isEmpty() && m_offer.action;
    // The action leaving with the focus hands it to the list, so that the panel stays open.
    if (!withAction && m_waitAction->hasFocus())
        kit::FocusReturn(m_list).giveBack();
    m_waitLabel->setText(reason);
    m_waitLabel->setVisible(!reason.isEmpty());
    m_waitAction->setText(m_offer.actionTitle);
    m_waitAction->setAccessibleDescription(reason);
    m_waitAction->setVisible(withAction);
    m_list->setAccessibleDescription(reason);
}

QString PickerWheel::waitReason() const {
    if (!m_offer.options.isEmpty())
        return {};
    // Falls back to a default reason when the offer gives none.
    return m_offer.waitReason.isEmpty() ? QStringLiteral("暂无可选项") : m_offer.waitReason;
}

QString PickerWheel::doneRefusal() const {
    // Empty while an option is shown, so the bar then lets done through; otherwise the same reason
    // the wheel shows.
    return selectedIndex() < 0 ? waitReason() : QString();
}

int PickerWheel::selectedIndex() const {
    // An empty wheel reports -1 whatever the list's current row.
    return m_offer.options.isEmpty() ? -1 : m_list->currentRow();
}

int PickerWheel::clamped(int index) const {
    return m_offer.options.isEmpty() ? -1 : qBound(0, index, int(m_offer.options.size()) - 1);
}

void PickerWheel::selectIndex(int index) {
    const int row = clamped(index);
    // An empty wheel has no row to turn to.
    if (row < 0)
        return;
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
}

bool PickerWheel::isOpen() const {
    // Closed when the field has gone (the QPointer is null) or was never set, as for a wheel built
    // without attach.
    return m_field && m_field->isInputPanelOpen();
}

QSize PickerWheel::sizeHint() const {
    // Five rows of 36 make the wheel 180 high.
    return {QWidget::sizeHint().width(), rowHeight * visibleRows};
}
