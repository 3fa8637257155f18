#include "ChangeInfoController.h"

#include "app/model/AccountInfoFillModel.h"
#include "app/model/TextPatterns.h"
#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/UserButton.h"
#include "app/view/form/DatePanel.h"
#include "app/view/form/TitledField.h"
#include "platform/ui/AnchorLayout.h"
#include "profile/viewmodel/ChangeInfoBodyViewModel.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

ChangeInfoController::ChangeInfoController(QObject *parent)
    : BaseViewController(parent), m_bodyViewModel(std::make_shared<ChangeInfoBodyViewModel>()) {}

ChangeInfoController::~ChangeInfoController() = default;

TitledField *ChangeInfoController::textField() {
    loadViewIfNeeded();
    return m_textField;
}

UserButton *ChangeInfoController::confirmBtn() {
    loadViewIfNeeded();
    return m_confirmBtn;
}

// The field starts empty on every opening: the new value is typed or picked afresh.
void ChangeInfoController::setItem(const std::shared_ptr<AccountInfoFillModel> &item) {
    m_item = item;
    if (!item)
        return;
    textField()->setLeftText(item->title);
    m_textField->setPlaceholder(item->placeholder);
    if (item->isPicker)
        attachDatePanel();
}

void ChangeInfoController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改信息"));
    makeViews();
}

void ChangeInfoController::makeViews() {
    m_textField = new TitledField(QString(), QString(), view());
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->editingChangedHandler = [this](const QString &) { m_guard->formChanged(); };
    m_confirmBtn = new UserButton(view());
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_confirmBtn->setText(QStringLiteral("确认"));
    m_guard = SubmitGuard::attach(m_confirmBtn, [this](SubmitGuard::Hold hold) { confirm(std::move(hold)); });
    m_guard->setRule(
        [this] { return m_textField->text().isEmpty() ? QStringLiteral("请输入内容") : QString(); });
    m_guard->showOn();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    layout->place(m_textField)
        .left(leftOf(view()) + Theme::margin)
        .centerX(centerXOf(view()))
        .top(topOf(view()) + 10)
        .height(70);
    layout->place(m_confirmBtn)
        .left(leftOf(view()) + 30)
        .centerX(centerXOf(view()))
        .top(bottomOf(m_textField) + 30)
        .height(40);
}

// One date, no later than today: the panel's start side, with its range parts out of sight. Turning the
// wheel changes nothing; "确认" writes the date into the field only, and the row takes it once it is saved.
void ChangeInfoController::attachDatePanel() {
    if (m_picker)
        return;
    m_picker = new DatePanel();
    for (QWidget *rangePart : {static_cast<QWidget *>(m_picker->endButton()),
                               static_cast<QWidget *>(m_picker->toLabel()), m_picker->endLine()})
        rangePart->hide();
    m_picker->attach(m_textField);
    m_picker->confirmed = [this](const QString &text, bool) { m_textField->setText(text); };
}

void ChangeInfoController::confirm(SubmitGuard::Hold hold) {
    if (!m_item)
        return;
    const QString value = m_textField->text();
    if (!matchesRegex(m_item->regex, value))
        return ScreenActions::showFailureToast(QStringLiteral("不符合格式"));
    m_bodyViewModel->parameters = {{QStringLiteral("field"), m_item->key}, {QStringLiteral("value"), value}};
    ScreenActions::runRequest(
        this, *m_bodyViewModel, QStringLiteral("修改中..."),
        [this, value](const RequestOutcome &outcome) { didSave(value, outcome); }, std::move(hold));
}

// A failure keeps the screen and the text; the response handling has shown why.
void ChangeInfoController::didSave(const QString &value, const RequestOutcome &outcome) {
    // A value that may have been stored is not sent again until the member changes it.
    m_guard->settle(outcome, SubmitGuard::Until::FormChange, QStringLiteral("修改内容后可再次提交"));
    if (outcome.isResultUnknown())
        Q_EMIT saveOutcomeUnknown();
    if (!outcome.isSuccess() || !m_item)
        return;
    m_item->value = value;
    ScreenActions::pop(this);
}
