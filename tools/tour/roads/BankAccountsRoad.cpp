// The bank accounts from the member centre: the cards with the default mark, the list after another card
// became the default, an account's details, the add form with each wheel open, and the list showing the
// added card. Starts and ends on the member centre's root with the demo member logged in.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/view/EndKeyboardView.h"
#include "app/view/form/PickerWheel.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankCardBodyCell.h"
#include "funds/view/BankCardController.h"
#include "funds/view/BankCardTextField.h"
#include "funds/view/BankInfoController.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

enum FormRow { BankRow, NumberRow, HolderRow, ProvinceRow, CityRow, BranchRow, FormRows };

bool listSettled(BankAccountController *list, int cards) {
    return list->tableView()->numberOfRows(0) == cards && !list->tableView()->refreshHeader()->isRefreshing();
}

BankAccountCell *card(BankAccountController *list, int row) {
    auto *cell = static_cast<BankAccountCell *>(list->tableView()->cellForRow({0, row}));
    if (!cell)
        throw TourFailure("a bank card is not on screen");
    return cell;
}

// The default as the list shows it, by the bank's name.
QString defaultBank(BankAccountController *list) {
    for (const std::shared_ptr<BankAccountBodyModel> &account : list->bodyViewModel().modelData)
        if (account->isDefault)
            return account->bankName;
    return {};
}

void goBackTo(TourDriver &tour, int depth) {
    while (tour.stackDepth() > depth) {
        const int before = tour.stackDepth();
        tour.click(QStringLiteral("navigationBarBack"));
        tour.waitFor([&] { return tour.stackDepth() < before; }, QStringLiteral("the screen before"));
    }
}

BankAccountController *walkList(TourDriver &tour) {
    tour.click(QStringLiteral("MineBodyBankAccount"));
    auto *list = tour.topScreen<BankAccountController>(QStringLiteral("the bank-account list"));
    tour.waitFor([&] { return listSettled(list, 3); }, QStringLiteral("the three cards"));
    tour.settle(300);
    tour.shot(QStringLiteral("bank-accounts"));

    tour.click(QStringLiteral("checkBtn"));
    tour.topScreen<BankInfoController>(QStringLiteral("the account's details"));
    tour.settle(300);
    tour.shot(QStringLiteral("bank-account-details"));
    goBackTo(tour, 2);

    QTest::mouseClick(card(list, 1)->defaultBtn(), Qt::LeftButton);
    tour.waitFor([&] { return listSettled(list, 3) && defaultBank(list) == QStringLiteral("招商银行"); },
                 QStringLiteral("the second card to become the default"));
    tour.settle(500);
    tour.shot(QStringLiteral("bank-accounts-new-default"));
    tour.settle(2500); // the server's toast leaves
    return list;
}

BankCardTextField *field(BankCardController *form, int row) {
    auto *cell = static_cast<BankCardBodyCell *>(form->tableView()->cellForRow({0, row}));
    if (!cell)
        throw TourFailure("a row of the add form is not on screen");
    return cell->textField();
}

// Opens the row's wheel on the option, takes a picture when asked, and confirms it with "完成".
void choose(TourDriver &tour, BankCardController *form, int row, const QString &option, const QString &shot) {
    BankCardTextField *rowField = nullptr;
    // A keyboard walk of the shot closes the wheel and opens it afresh, and the row may be on a new cell.
    const auto select = [&] {
        rowField = field(form, row);
        // The field may hold the focus without its panel (given as the form slid in): a tap opens it.
        if (!rowField->isInputPanelOpen())
            QTest::mouseClick(rowField, Qt::LeftButton);
        tour.waitFor([&] { return rowField->isInputPanelOpen(); },
                     QStringLiteral("the wheel of %1").arg(option));
        auto *wheel = qobject_cast<PickerWheel *>(rowField->inputView());
        const int at = wheel ? int(wheel->titles().indexOf(option)) : -1;
        if (at < 0)
            throw TourFailure(QStringLiteral("the wheel has no %1").arg(option).toStdString());
        wheel->selectIndex(at);
        tour.settle(300);
    };
    select();
    if (!shot.isEmpty()) {
        const QPointer<BankCardController> alive(form);
        tour.shot(shot);
        if (!alive)
            throw TourFailure("the add form closed while its wheel was walked by the keyboard");
        select();
    }
    QTest::mouseClick(rowField->endKeyboardView()->doneButton(), Qt::LeftButton);
    tour.waitFor([&] { return rowField->text() == option; }, QStringLiteral("%1 to be chosen").arg(option));
}

void type(TourDriver &tour, BankCardController *form, int row, const QString &text) {
    BankCardTextField *rowField = field(form, row);
    rowField->setFocus(Qt::MouseFocusReason);
    // Chinese arrives whole, as from an input method.
    QTest::sendKeyEvent(QTest::Click, rowField, Qt::Key_unknown, text, Qt::NoModifier);
    tour.waitFor([&] { return rowField->text() == text; }, QStringLiteral("\"%1\" to be typed").arg(text));
}

void walkAddForm(TourDriver &tour, BankAccountController *list) {
    tour.click(QStringLiteral("headerView"));
    auto *form = tour.topScreen<BankCardController>(QStringLiteral("the add form"));
    tour.waitFor(
        [&] {
            const QList<std::shared_ptr<BankCardBodyModel>> &rows = form->bodyViewModel().modelData;
            return rows.size() == FormRows && !rows.at(BankRow)->data.isEmpty() &&
                   !rows.at(HolderRow)->value.isEmpty();
        },
        QStringLiteral("the banks and the holder's name"));
    tour.settle(300);
    tour.shot(QStringLiteral("bank-card-form"));

    choose(tour, form, BankRow, QStringLiteral("交通银行"), QStringLiteral("bank-card-bank-wheel"));
    type(tour, form, NumberRow, QStringLiteral("6222600012345678"));
    choose(tour, form, ProvinceRow, QStringLiteral("广东省"), QStringLiteral("bank-card-province-wheel"));
    choose(tour, form, CityRow, QStringLiteral("深圳市"), QStringLiteral("bank-card-city-wheel"));
    type(tour, form, BranchRow, QStringLiteral("福田支行"));
    tour.settle(300);
    tour.shot(QStringLiteral("bank-card-filled"));

    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    tour.topScreen<BankAccountController>(QStringLiteral("the list after the add"));
    tour.waitFor([&] { return listSettled(list, 4); }, QStringLiteral("the added card"));
    tour.settle(300);
    tour.shot(QStringLiteral("bank-accounts-added"));
}

void walkBankAccounts(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    BankAccountController *list = walkList(tour);
    walkAddForm(tour, list);
    goBackTo(tour, 1);
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

const TourRoad::Registration road(120, "bank accounts", walkBankAccounts);

} // namespace
