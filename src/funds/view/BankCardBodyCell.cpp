#include "BankCardBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/form/PickerWheel.h"
#include "funds/view/BankCardTextField.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"

#include <utility>

namespace {
constexpr int sideInset = int(Theme::margin);
constexpr int topInset = 10;
const QString provinceTitle = QStringLiteral("开户省");
const QString fetchAgainTitle = QStringLiteral("重新获取");
} // namespace

BankCardBodyCell::BankCardBodyCell(QWidget *parent)
    : InsetCardCell(QMargins(sideInset, topInset, sideInset, 0), parent),
      m_textField(new BankCardTextField(contentView())) {
    m_textField->setObjectName(QStringLiteral("textField"));
    kit::AnchorLayout::of(contentView())->place(m_textField).edges(contentView());
    // Every change, typed or chosen, is the row's value.
    m_textField->editingChangedHandler = [this](const QString &text) {
        if (!m_item)
            return;
        m_item->value = text;
        if (edited)
            edited();
    };
}

void BankCardBodyCell::setItem(const std::shared_ptr<BankCardBodyModel> &item) {
    if (!item)
        return;
    m_item = nullptr; // the field's own changes below are no edits of the new row
    m_textField->setTitle(item->title);
    // The row reads as its title: the title's label marks it as required in rich text.
    setAccessibleName(item->title);
    m_textField->setPlaceholder(item->placeholder);
    showPicker(item->isPicker());
    m_textField->setText(item->value);
    m_textField->setCursorPosition(0);
    // A row the member may not change takes neither taps nor the focus; a reused cell forgets its former
    // row's.
    const bool enabled = item->isUserInteractionEnabled;
    m_textField->setReadOnly(!enabled || item->isPicker());
    m_textField->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    // The row's press is its field's: one stop, the field taking the focus for the row.
    setFocusProxy(enabled ? m_textField : nullptr);
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    m_item = item;
    // Options that came while the wheel is open reach it, on the option the member is on.
    if (m_pickerView && item->isPicker())
        m_pickerView->reload();
}

void BankCardBodyCell::showPicker(bool isPicker) {
    m_textField->setShowArrow(isPicker);
    if (!isPicker) {
        m_textField->setInputView(nullptr); // the keyboard again; the wheel goes with it
        return;
    }
    if (!m_pickerView)
        m_pickerView = PickerWheel::attach(
            m_textField, [this] { return offer(); }, [this](int index) { optionChosen(index); });
}

// The wheel stands on the option the row holds (by its value, else its place), so that "完成" takes what the
// member sees.
PickerWheel::Offer BankCardBodyCell::offer() {
    PickerWheel::Offer offer;
    m_items = m_item ? m_item->data : QList<BankCardPickerModel>();
    if (!m_item)
        return offer;
    for (const BankCardPickerModel &option : std::as_const(m_items))
        offer.options.append({option.value, option.label});
    offer.chosenKey = m_item->chosen ? m_item->chosen->value : QString();
    offer.chosenIndex = m_item->inputViewIndex;
    offer.waitReason = m_item->waitReason;
    if (m_item->canFetchAgain) {
        offer.actionTitle = fetchAgainTitle;
        offer.action = [this] {
            if (fetchAgainClicked)
                fetchAgainClicked();
        };
    }
    return offer;
}

void BankCardBodyCell::optionChosen(int index) {
    const std::optional<BankCardPickerModel> option = kit::itemAt(m_items, index);
    if (!m_item || !option)
        return;
    m_item->inputViewIndex = index;
    m_item->chosen = option;
    if (edited)
        edited();
    if (m_item->title == provinceTitle && provinceSelectedClicked)
        provinceSelectedClicked(*option);
}
