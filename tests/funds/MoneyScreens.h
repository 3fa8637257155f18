#pragma once

// The money screens as the money tests open them: each on the stack of the screen host once its loads have
// answered, with its submit and (on the four amount forms) its amount field.
#include "support/screen/ScreenHost.h"

#include "app/view/form/AmountField.h"
#include "funds/model/BankCardBodyModel.h"
#include "funds/view/AutoConfirmController.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankCardBodyCell.h"
#include "funds/view/BankCardController.h"
#include "funds/view/BankCardTextField.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/ManualConfirmController.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "funds/view/TransferController.h"
#include "funds/view/TransferHeaderView.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalController.h"
#include "funds/view/WithdrawalMainWalletContainer.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace MoneyScreens {

using namespace Qt::StringLiterals;

constexpr int replyMs = 20000;

enum class Screen { Withdrawal, Online, ManualBank, Coin, Transfer, AddCard, DefaultCard };

inline QString endpointOf(Screen screen) {
    switch (screen) {
    case Screen::Withdrawal:
        return u"manualWithdraw"_s;
    case Screen::Online:
        return u"thirdPartyDepositRequest"_s;
    case Screen::ManualBank:
    case Screen::Coin:
        return u"manualDepositRequest"_s;
    case Screen::Transfer:
        return u"transfer"_s;
    case Screen::AddCard:
        return u"addPlayerWithdrawAccount"_s;
    case Screen::DefaultCard:
        return u"setPlayerWithdrawAccountDefault"_s;
    }
    return {};
}

// Each screen's submit, named for a test row.
inline QList<std::pair<Screen, const char *>> submitsByName() {
    return {{Screen::Withdrawal, "取款"},           {Screen::Online, "确认提交"},
            {Screen::ManualBank, "已转账 (bank)"},  {Screen::Coin, "已转账 (coin)"},
            {Screen::Transfer, "全部转账回去"},     {Screen::AddCard, "提交 (add card)"},
            {Screen::DefaultCard, "设为默认银行卡"}};
}

// The field the platform reads the amount from.
inline QString amountKeyOf(Screen screen) {
    return screen == Screen::Online ? u"deposit_amount"_s : u"amount"_s;
}

// A screen on the stack once its loads have answered (ready), its submit (looked up at each press: a list's
// cells are rebuilt, and a form that went through may have left; null then) and, on the four amount forms,
// its amount field.
struct OpenScreen {
    bool ready = false;
    std::function<QAbstractButton *()> submit;
    QPointer<AmountField> amount;
    QPointer<kit::ViewController> screen;
};

// Key by key, each with its own text (keyClicks knows ASCII only).
inline void typeKeys(QLineEdit *field, const QString &text) {
    for (const QChar key : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

inline void paste(QLineEdit *field, const QString &text) {
    QApplication::clipboard()->setText(text);
    field->paste();
}

// The card the default-card tests press: the second one, which is not the default.
inline QAbstractButton *secondCardsMark(BankAccountController *screen) {
    auto *card = screen ? static_cast<BankAccountCell *>(screen->tableView()->cellForRow({0, 1})) : nullptr;
    return card ? card->defaultBtn() : nullptr;
}

// Each opening waits for the loads the form needs.
class Opener {
public:
    explicit Opener(ScreenHost &host) : m_host(host) {}

    OpenScreen open(Screen screen) {
        m_host.show(new kit::ViewController);
        switch (screen) {
        case Screen::Withdrawal:
            return withdrawal();
        case Screen::Online:
            return online();
        case Screen::ManualBank:
            return manual(u"303"_s);
        case Screen::Coin:
            return manual(u"401"_s);
        case Screen::Transfer:
            return transfer();
        case Screen::AddCard:
            return addCard();
        case Screen::DefaultCard:
            return defaultCard();
        }
        return {};
    }

private:
    OpenScreen withdrawal() {
        const QPointer screen(m_host.push(new WithdrawalController));
        const bool ready = QTest::qWaitFor(
            [screen] {
                return !screen->bankCardContainer()->items().isEmpty() &&
                       screen->mainWalletContainer()->valueLbl()->text() != u"--"_s;
            },
            replyMs);
        return {ready, [screen] { return screen ? screen->withdrawalBtn() : nullptr; },
                screen->titleTextField(), screen.data()};
    }

    OpenScreen online() {
        auto *created = new AutoConfirmController;
        created->setBankTypeId(u"201"_s);
        const QPointer form(m_host.push(created));
        AmountField *field = form->moneyContainer()->inputTextField();
        const bool ready =
            QTest::qWaitFor([field] { return field->placeholderText() == u"¥100.00 - ¥5000.00"; }, replyMs) &&
            m_host.waitForIdle();
        return {ready, [form] { return form ? form->submitBtn() : nullptr; }, field, form.data()};
    }

    OpenScreen manual(const QString &bankTypeId) {
        auto *created = new ManualConfirmController;
        created->setBankTypeId(bankTypeId);
        const QPointer form(m_host.push(created));
        const bool ready =
            QTest::qWaitFor([form] { return !form->formData().secureId.isEmpty(); }, replyMs) &&
            m_host.waitForIdle();
        AmountField *field = form->isCoinMode() ? form->virtualCoinView()->titleTextField()
                                                : form->moneyContainer()->inputTextField();
        return {ready, [form] { return form ? form->submitBtn() : nullptr; }, field, form.data()};
    }

    OpenScreen transfer() {
        const QPointer screen(m_host.push(new TransferController));
        const bool ready = QTest::qWaitFor(
            [screen] {
                const QString shown = screen->headerView()->primaryValueLbl()->text();
                return shown != u"--"_s && shown != u"￥0.00"_s;
            },
            replyMs);
        return {ready, [screen] { return screen ? screen->headerView()->transferBtn() : nullptr; }, nullptr,
                screen.data()};
    }

    // The rows are filled as the pickers and the typing leave them. The form leaves once the card is added.
    OpenScreen addCard() {
        const QPointer form(m_host.push(new BankCardController));
        const auto rows = [form] { return form->bodyViewModel().modelData; };
        const bool ready = QTest::qWaitFor(
            [&rows] { return rows().size() == 6 && !rows().first()->data.isEmpty(); }, replyMs);
        if (ready) {
            rows().at(0)->chosen = rows().at(0)->data.first();
            rows().at(0)->value = rows().at(0)->chosen->label;
            const QStringList typed{u"6222600012345678"_s, u"张伟"_s, u"广东省"_s, u"深圳市"_s,
                                    u"福田支行"_s};
            for (int row = 1; row < 6; ++row)
                rows().at(row)->value = typed.at(row - 1);
        }
        return {ready, [form] { return form ? form->submitBtn() : nullptr; }, nullptr, form.data()};
    }

    OpenScreen defaultCard() {
        const QPointer screen(m_host.push(new BankAccountController));
        kit::TableView *table = screen->tableView();
        const bool ready = QTest::qWaitFor(
                               [table] {
                                   return table->numberOfRows(0) == 3 && table->refreshHeader() &&
                                          !table->refreshHeader()->isRefreshing();
                               },
                               replyMs) &&
                           m_host.waitForIdle();
        return {ready, [screen]() { return secondCardsMark(screen); }, nullptr, screen.data()};
    }

    ScreenHost &m_host;
};

} // namespace MoneyScreens
