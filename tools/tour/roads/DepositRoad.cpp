// The deposit tab: the payment categories, an online channel's form with an amount and the promotion wheel
// open, a promotion's details, the payment page confirmed and the "提交成功" alert on the return, then the
// wallets before and after moving the game wallets home. Ends logged in as the demo member on the member
// centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/web/ExternalBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

namespace {

// An empty string when the widget found under that name is not a QLabel.
QString labelText(TourDriver &tour, const char *objectName) {
    auto *label = qobject_cast<QLabel *>(tour.find(QString::fromLatin1(objectName)));
    return label ? label->text() : QString();
}

// The provider's page, as the member's browser would use it: the page (its signature checked), then
// "确认支付".
void payOnProviderPage(const QUrl &page) {
    QNetworkAccessManager network;
    // Each request is waited on in its own event loop, quit by the reply's finished signal or
    // after ten seconds; a reply still running has no status attribute, so toInt gives 0 and the
    // caller's check against 200 ends the tour.
    const auto finish = [](QNetworkReply *reply) {
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    };
    if (finish(network.get(QNetworkRequest(page))) != 200)
        throw TourFailure("the payment page refused its address: " + page.toString().toStdString());
    // The confirmation goes to the page's path with "/confirm" added and the query dropped: a page
    // at /pay/7?sig=x is confirmed by an empty form post to /pay/7/confirm.
    QUrl confirm = page;
    confirm.setQuery(QString());
    confirm.setPath(page.path() + QStringLiteral("/confirm"));
    QNetworkRequest request(confirm);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    if (finish(network.post(request, QByteArray())) != 200)
        throw TourFailure("the payment was not confirmed");
}

void walkForm(TourDriver &tour) {
    auto *table = qobject_cast<kit::TableView *>(tour.find(QStringLiteral("depositTable")));
    // Row 0 is only selected once the first category has channels; its form is ready when the
    // amount field's placeholder shows that channel's limits.
    tour.waitFor([&] { return table->numberOfRows(0) > 0; }, QStringLiteral("the first category's channels"));
    tour.settle(500);
    tour.shot(QStringLiteral("deposit-categories"));
    table->selectRow(kit::IndexPath::forRow(0, 0));
    auto *amount = qobject_cast<QLineEdit *>(tour.find(QStringLiteral("inputTextField")));
    tour.waitFor([&] { return amount->placeholderText() == QStringLiteral("¥100.00 - ¥5000.00"); },
                 QStringLiteral("the channel's limits"));
    tour.settle(500); // the push's slide ends: taps land where the form is drawn
    tour.click(QStringLiteral("quickAmount500"));
    tour.waitFor([&] { return amount->text() == QStringLiteral("500"); }, QStringLiteral("the quick amount"));
    tour.click(QStringLiteral("discountsSelectContainer"));
    tour.find(QStringLiteral("pickerWheel"));
    tour.settle(400);
    tour.shot(QStringLiteral("deposit-online-form"));
    // Return goes to whichever widget holds the focus while the wheel is open; only after it is
    // leftBtn tapped.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    tour.click(QStringLiteral("leftBtn"));
    // Depth 3 is the details pushed above the tab's root and the form; popping without animation
    // lets the next wait see depth 2 at once.
    tour.waitFor([&] { return tour.stackDepth() == 3; }, QStringLiteral("the promotion's details"));
    tour.settle(1500);
    tour.shot(QStringLiteral("deposit-promotion-details"));
    tour.selectedStack()->popViewControllerAnimated(false);
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the form again"));
}

void walkPayment(TourDriver &tour) {
    // The recording browser captures the address submit tries to open. It is uninstalled on the
    // failing path as well as the normal one, because the browser is a local that dies when this
    // function returns.
    kit::RecordingExternalBrowser browser;
    kit::ExternalBrowser::install(&browser);
    try {
        tour.click(QStringLiteral("submitBtn"));
        tour.waitFor([&] { return !browser.opened().isEmpty(); }, QStringLiteral("the payment page to open"));
        payOnProviderPage(browser.opened().first());
    } catch (...) {
        kit::ExternalBrowser::install(nullptr);
        throw;
    }
    kit::ExternalBrowser::install(nullptr);
    // Back from the browser: the window is active again.
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    tour.settle(300);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    // Waiting for firstBtn waits for the alert; walkTransfer taps that button next to reach the
    // wallets.
    tour.find(QStringLiteral("firstBtn"));
    tour.settle(2500); // the overlay leaves
    tour.shot(QStringLiteral("deposit-submitted-alert"));
}

void walkTransfer(TourDriver &tour) {
    tour.click(QStringLiteral("firstBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 3; }, QStringLiteral("the wallets"));
    // The main wallet must show more than zero first, so `before` holds the loaded balance and the
    // later change comes from the transfer, not from the first load.
    tour.waitFor([&] { return labelText(tour, "primaryValueLbl") != QStringLiteral("￥0.00"); },
                 QStringLiteral("the main wallet"));
    const QString before = labelText(tour, "primaryValueLbl");
    tour.settle(500);
    tour.shot(QStringLiteral("transfer-before"));
    tour.click(QStringLiteral("transferBtn"));
    tour.settle(2500); // the server's toast leaves
    // The moved amounts appear only after refreshBtn reloads the balances, so the wait compares
    // against the value read before the transfer.
    tour.click(QStringLiteral("refreshBtn"));
    tour.waitFor([&] { return labelText(tour, "primaryValueLbl") != before; },
                 QStringLiteral("the game wallets moved home"));
    tour.settle(500);
    tour.shot(QStringLiteral("transfer-after"));
}

void walkDeposit(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    // The login comes first, and the road then opens tab 2, the deposit tab.
    tour.openTab(2);
    walkForm(tour);
    walkPayment(tour);
    walkTransfer(tour);
    // The deposit stack goes back to its root, then logInOnMemberCentre switches to the member
    // centre, where the next road starts.
    tour.selectedStack()->popToRootViewControllerAnimated(false);
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

// Order 100 runs this road before the bank accounts (120) and the account history (140).
const TourRoad::Registration road(100, "deposit", walkDeposit);

} // namespace
