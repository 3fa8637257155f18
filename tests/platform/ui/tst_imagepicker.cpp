/*
 * Checks which image sources the picker offers, that access requests answer asynchronously
 * according to the status set beforehand, and that a chooser's result or cancellation reaches the
 * matching handler. init resets both sources to NotDetermined with Authorized as the answer a
 * request gives. It then builds a fresh visible window whose root controller presents each picker.
 * cleanup destroys the window and resets the chooser, so a chooser set by one test does not carry
 * into the next. Animations are turned off once for the whole run.
 */
#include "platform/ui/Animations.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/Window.h"

#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;
using Source = ImagePicker::SourceType;
using Status = ImagePicker::AuthorizationStatus;

class ImagePickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        for (Source source : {Source::Camera, Source::PhotoLibrary}) {
            ImagePicker::setAuthorizationStatus(source, Status::NotDetermined);
            ImagePicker::setRequestAnswer(source, Status::Authorized);
        }
        m_window = std::make_unique<Window>();
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->makeKeyAndVisible();
    }
    void cleanup() {
        m_window.reset();
        ImagePicker::resetChooser();
    }

    void onlyThePhotoLibraryIsAvailable() {
        QVERIFY(!ImagePicker::isSourceTypeAvailable(Source::Camera));
        QVERIFY(ImagePicker::isSourceTypeAvailable(Source::PhotoLibrary));
        QVERIFY(!openSystemSettings());
    }

    // The answer only counts while the status is NotDetermined. In "refused earlier stays refused"
    // the status starts as Denied, so an Authorized answer still gives false.
    void requestAnswersLaterWithThePersonsChoice_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("granted");
        QTest::newRow("first request granted")
            << int(Status::NotDetermined) << int(Status::Authorized) << true;
        QTest::newRow("first request refused") << int(Status::NotDetermined) << int(Status::Denied) << false;
        QTest::newRow("refused earlier stays refused")
            << int(Status::Denied) << int(Status::Authorized) << false;
    }
    void requestAnswersLaterWithThePersonsChoice() {
        QFETCH(int, before);
        QFETCH(int, answer);
        QFETCH(bool, granted);
        ImagePicker::setAuthorizationStatus(Source::PhotoLibrary, Status(before));
        ImagePicker::setRequestAnswer(Source::PhotoLibrary, Status(answer));
        std::optional<bool> result;
        ImagePicker::requestAccess(Source::PhotoLibrary, [&](bool ok) { result = ok; });
        // The callback has not run right after requestAccess returns; QTRY_VERIFY keeps the event
        // loop running until the result arrives.
        QVERIFY(!result); // delivered on a later turn of the main loop
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, granted);
        // The stored status must agree with what the callback delivered.
        QCOMPARE(ImagePicker::authorizationStatus(Source::PhotoLibrary) == Status::Authorized, granted);
    }

    void chooserResultReachesTheHandler() {
        const QUrl file = QUrl::fromLocalFile(u"/tmp/id-front.png"_s);
        // The chooser returns a fixed file, so the URL the handler receives is known in advance.
        ImagePicker::setChooser([file] { return file; });
        auto *picker = new ImagePicker(Source::PhotoLibrary);
        QUrl picked;
        picker->setFinishedHandler([&](ImagePicker *p, const QUrl &url) {
            picked = url;
            p->dismiss(true);
        });
        // Presenting the picker starts the choice. The handler dismisses the picker, which is why
        // nothing is presented afterwards.
        m_root->present(picker, true);
        QTRY_COMPARE(picked, file);
        QVERIFY(!m_root->presentedViewController());
    }

    void cancelledChooserCallsNoFinishHandler() {
        // An empty URL from the chooser is taken as a cancellation, so only the cancelled handler
        // runs.
        ImagePicker::setChooser([] { return QUrl(); });
        auto *picker = new ImagePicker(Source::PhotoLibrary);
        bool finished = false;
        bool cancelled = false;
        picker->setFinishedHandler([&](ImagePicker *, const QUrl &) { finished = true; });
        picker->setCancelledHandler([&](ImagePicker *p) {
            cancelled = true;
            p->dismiss(true);
        });
        m_root->present(picker, true);
        QTRY_VERIFY(cancelled);
        QVERIFY(!finished);
    }

private:
    std::unique_ptr<Window> m_window;
    // Replaced, together with the window, in each init.
    ViewController *m_root = nullptr;
};

QTEST_MAIN(ImagePickerTest)
#include "tst_imagepicker.moc"
