// The safety page: as the demo member (nothing verified), the mail screen and its send, the password form
// refusing two different new passwords, the identity screen with a preview and with the grid, and the page
// again with the identity verified after the upload; as the second member (a picture on file, no mail
// address), the mail row leading to the profile form; as the third member, a password change with its
// per-system results, which logs out. Ends logged in as the demo member on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QString labelText(TourDriver &tour, const char *objectName) {
    auto *label = qobject_cast<QLabel *>(tour.find(QString::fromLatin1(objectName)));
    return label ? label->text() : QString();
}

QString footerTitle(TourDriver &tour) {
    auto *button = qobject_cast<QAbstractButton *>(tour.find(QStringLiteral("footerView")));
    return button ? button->text() : QString();
}

// Until the window takes input again: a wait overlay or a screen on its way blocks it.
void waitForInput(TourDriver &tour) {
    auto *window = qobject_cast<kit::Window *>(tour.tabBar()->view()->window());
    if (!window)
        throw TourFailure("the tab bar is not in the app's window");
    tour.waitFor([window] { return !window->isInputBlocked(); }, QStringLiteral("the window to take input"));
    tour.settle(300);
}

void openSafetyPage(TourDriver &tour) {
    waitForInput(tour);
    tour.click(QStringLiteral("MineBodySafeSet"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the safety page"));
    tour.find(QStringLiteral("MailVerifyController"));
}

// The member centre's root, from which the tab bar shows again.
void backToMemberCentre(TourDriver &tour) {
    waitForInput(tour);
    tour.selectedStack()->popToRootViewControllerAnimated(false);
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the member centre"));
}

void backToSafetyPage(TourDriver &tour) {
    waitForInput(tour);
    tour.selectedStack()->popViewControllerAnimated(false);
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the safety page again"));
}

// From the safety page: the password form, filled and sent.
void changePassword(TourDriver &tour, const QString &old, const QString &fresh, const QString &again) {
    waitForInput(tour);
    tour.click(QStringLiteral("ChangePwdController"));
    tour.type(QStringLiteral("oldTextField"), old);
    tour.type(QStringLiteral("newTextField"), fresh);
    tour.type(QStringLiteral("confirmTextField"), again);
    tour.click(QStringLiteral("nextBtn"));
}

// A sample card for the file chooser; the app reads it into memory and writes nothing of it.
QString sampleCard(const QTemporaryDir &dir) {
    const QColor paper(232, 241, 250);
    const QColor photo(196, 212, 230);
    const QColor ink(51, 68, 85);
    QImage card(480, 300, QImage::Format_RGB32);
    card.fill(paper);
    QPainter painter(&card);
    painter.fillRect(QRect(30, 60, 110, 140), photo);
    painter.setPen(ink);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(QRect(170, 60, 290, 180), Qt::TextWordWrap,
                     QStringLiteral("居民身份证（样例）\n姓名 张伟"));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("sample-card.png"));
    card.save(path, "PNG");
    return path;
}

void walkDemoMember(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    openSafetyPage(tour);
    tour.settle(800); // the platform's "邮箱尚未验证" shows
    tour.shot(QStringLiteral("safety-page"));

    waitForInput(tour);
    tour.click(QStringLiteral("MailVerifyController"));
    tour.waitFor([&] { return labelText(tour, "mailLbl") == QStringLiteral("  demo@example.com"); },
                 QStringLiteral("the mail screen"));
    tour.shot(QStringLiteral("safety-mail"));
    waitForInput(tour);
    tour.click(QStringLiteral("sendBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the mail screen to close"));
    tour.settle(500);
    tour.shot(QStringLiteral("safety-mail-sent"));

    tour.settle(2000);
    changePassword(tour, QStringLiteral("demo1234"), QStringLiteral("newpass123"),
                   QStringLiteral("newpass124"));
    tour.shot(QStringLiteral("safety-password-mismatch"));
    backToSafetyPage(tour);
}

void walkIdentity(TourDriver &tour) {
    QTemporaryDir files;
    const QString card = sampleCard(files);
    kit::ImagePicker::setChooser([card] { return QUrl::fromLocalFile(card); });
    waitForInput(tour);
    tour.click(QStringLiteral("NameVerifyController"));
    tour.find(QStringLiteral("placeholderBtn"));
    tour.shot(QStringLiteral("safety-identity"));
    tour.click(QStringLiteral("placeholderBtn"));
    tour.click(QStringLiteral("从相册选择"));
    tour.find(QStringLiteral("confirmBtn"));
    tour.settle(300);
    tour.shot(QStringLiteral("safety-identity-preview"));
    tour.click(QStringLiteral("confirmBtn"));
    tour.find(QStringLiteral("collectionView"));
    tour.type(QStringLiteral("IDTextField"), QStringLiteral("110101199003071234"));
    tour.settle(300);
    tour.shot(QStringLiteral("safety-identity-grid"));
    waitForInput(tour);
    tour.click(QStringLiteral("submitBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the upload to return to the root"));
    kit::ImagePicker::resetChooser();
    tour.settle(2500);

    openSafetyPage(tour);
    tour.waitFor(
        [&] {
            QWidget *row = tour.find(QStringLiteral("NameVerifyController"));
            auto *subtitle = row->findChild<QLabel *>(QStringLiteral("subTitleLbl"));
            return subtitle && subtitle->text() == QStringLiteral("已验证");
        },
        QStringLiteral("the identity row to read 已验证"));
    tour.settle(2500);
    tour.shot(QStringLiteral("safety-identity-verified"));
    backToMemberCentre(tour);
}

void walkSecondMember(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("lihua"), QStringLiteral("lihua888"));
    openSafetyPage(tour);
    tour.settle(2500);
    tour.shot(QStringLiteral("safety-page-second-member"));
    waitForInput(tour);
    tour.click(QStringLiteral("MailVerifyController"));
    tour.waitFor([&] { return tour.stackDepth() == 3; }, QStringLiteral("the profile form"));
    tour.settle(300);
    tour.shot(QStringLiteral("safety-mail-not-bound"));
    backToMemberCentre(tour);
}

void walkPasswordChange(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("zhaolei"), QStringLiteral("zhaolei123"));
    openSafetyPage(tour);
    tour.settle(2500);
    changePassword(tour, QStringLiteral("zhaolei123"), QStringLiteral("zhaolei456"),
                   QStringLiteral("zhaolei456"));
    tour.find(QStringLiteral("tipsLbl"));
    if (UserAccount::load())
        throw TourFailure("the member is still logged in after the password change");
    tour.settle(300);
    tour.shot(QStringLiteral("safety-password-changed"));
    tour.click(QStringLiteral("confirmBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 1 && footerTitle(tour) == QStringLiteral("登录"); },
                 QStringLiteral("the member centre, logged out"));
}

void walkSafety(TourDriver &tour) {
    walkDemoMember(tour);
    walkIdentity(tour);
    walkSecondMember(tour);
    walkPasswordChange(tour);
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    tour.settle(2500);
}

const TourRoad::Registration road(170, "safety", walkSafety);

} // namespace
