// What the member screens draw against what a screen reader hears: every text a label, button or field shows
// must be in its accessible name, description or value, and in those of the row that holds it.
#include "support/ReplyCounter.h"
#include "support/screen/ScreenHost.h"

#include "funds/view/WithdrawalController.h"
#include "history/view/AccountHistoryController.h"
#include "profile/view/AccountInfoController.h"
#include "profile/view/MailVerifyController.h"
#include "profile/view/SafeSetController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocumentFragment>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString drawnText(const QWidget *widget) {
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->echoMode() == QLineEdit::Normal ? field->text() : QString();
    return {};
}

// A label or a button is heard by its name and description; a field's typed text is its value.
bool carries(QWidget *widget, const QString &drawn) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return false;
    QList<QAccessible::Text> kinds{QAccessible::Name, QAccessible::Description};
    if (qobject_cast<QLineEdit *>(widget))
        kinds << QAccessible::Value;
    for (QAccessible::Text kind : kinds)
        if (accessible->text(kind).contains(drawn))
            return true;
    return false;
}

// Heard on the widget itself and, as a row reads as one, on every row that holds it.
bool heard(QWidget *widget, const QString &drawn, const QWidget *root) {
    if (!carries(widget, drawn))
        return false;
    for (QWidget *at = widget->parentWidget(); at && at != root; at = at->parentWidget()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(at);
        if (accessible && accessible->role() == QAccessible::Cell && !carries(at, drawn))
            return false;
    }
    return true;
}

QStringList drawnTexts(QWidget *root) {
    QStringList texts;
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (widget->isVisibleTo(root) && !widget->size().isEmpty())
            texts << drawnText(widget).simplified();
    texts.removeAll(QString());
    return texts;
}

// "objectName: text" of every shown text under `root` that nothing in the accessible tree carries.
QStringList unheardTexts(QWidget *root) {
    QStringList unheard;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || widget->size().isEmpty())
            continue;
        const QString drawn = drawnText(widget).simplified();
        if (!drawn.isEmpty() && !heard(widget, drawn, root))
            unheard << widget->objectName() + u": "_s + drawn;
    }
    return unheard;
}

using ScreenMaker = std::function<kit::ViewController *(DemoPlatform &demo)>;

} // namespace

Q_DECLARE_METATYPE(ScreenMaker)

class tst_ScreenReaderTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }

    void everyShownTextIsHeard_data();
    void everyShownTextIsHeard();

private:
    ScreenHost m_host;
};

void tst_ScreenReaderTexts::everyShownTextIsHeard_data() {
    QTest::addColumn<ScreenMaker>("make");
    QTest::addColumn<QString>("loaded"); // the request whose answer the screen draws
    QTest::addColumn<QString>("shown");  // part of what it draws once that answer has arrived
    QTest::newRow("safety") << ScreenMaker([](DemoPlatform &) { return new SafeSetController; })
                            << u"getPlayerProfile"_s << QString();
    QTest::newRow("mail") << ScreenMaker([](DemoPlatform &demo) {
        auto *screen = new MailVerifyController;
        screen->mail = demo.member().value(u"profile").toObject().value(u"email").toString();
        return screen;
    }) << QString() << u"@example.com"_s;
    QTest::newRow("profile") << ScreenMaker([](DemoPlatform &) { return new AccountInfoController; })
                             << u"getPlayerProfile"_s << u"张伟"_s;
    QTest::newRow("withdrawal") << ScreenMaker([](DemoPlatform &) { return new WithdrawalController; })
                                << u"listPlayerWithdrawAccounts"_s << u"3445"_s;
    QTest::newRow("history") << ScreenMaker([](DemoPlatform &) { return new AccountHistoryController; })
                             << u"getPlayerReports"_s << QString();
}

void tst_ScreenReaderTexts::everyShownTextIsHeard() {
    QFETCH(ScreenMaker, make);
    QFETCH(QString, loaded);
    QFETCH(QString, shown);
    m_host.logIn();
    const qsizetype logMark = m_host.demo.requests().size();
    ReplyCounter replies;
    kit::ViewController *screen = m_host.show(make(m_host.demo));
    if (!loaded.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.demo.requestsTo(loaded).isEmpty(), 20000);
    // Every request the platform has had from the screen has been answered there (quiet loads raise no
    // overlay to wait for).
    QTRY_VERIFY_WITH_TIMEOUT(replies.count() >= m_host.demo.requests().size() - logMark, 20000);
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY_WITH_TIMEOUT(drawnTexts(screen->view()).join(u'\n').contains(shown), 20000);
    QCOMPARE(unheardTexts(screen->view()), QStringList());
}

QTEST_MAIN(tst_ScreenReaderTexts)
#include "tst_ScreenReaderTexts.moc"
