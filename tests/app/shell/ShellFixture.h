#pragma once

#include "app/model/UserAccount.h"
#include "app/view/BaseViewController.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"
#include "support/TestEnvironment.h"

#include <QStringList>

// Common set-up of the shell's screen tests: no animations, an in-memory secret store, the app's images and
// class names registered, and a pinned clock.
namespace ShellFixture {

inline void initProcess() {
    TestEnvironment::init();
    kit::Animations::setEnabled(false);
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    registerAppImages();
    registerAppClasses();
}

inline constexpr qint64 loginTime = 1700000000;

inline void pinClock(qint64 now) {
    UserAccount::setClockForTesting([now] { return now; });
}

inline void logIn(qint64 at = loginTime) {
    UserAccount{QStringLiteral("alice"), QStringLiteral("42"), QStringLiteral("tok-1"), at}.save();
}

// A plain screen that writes its life-cycle callbacks as "name:callback" into a shared log.
class RecordingScreen : public BaseViewController {
public:
    RecordingScreen(const QString &name, QStringList *log) : m_name(name), m_log(log) {}
    void viewWillAppear(bool animated) override {
        BaseViewController::viewWillAppear(animated);
        m_log->append(m_name + QStringLiteral(":willAppear"));
    }
    void viewDidAppear(bool animated) override {
        BaseViewController::viewDidAppear(animated);
        m_log->append(m_name + QStringLiteral(":didAppear"));
    }
    void viewWillDisappear(bool animated) override {
        BaseViewController::viewWillDisappear(animated);
        m_log->append(m_name + QStringLiteral(":willDisappear"));
    }
    void viewDidDisappear(bool animated) override {
        BaseViewController::viewDidDisappear(animated);
        m_log->append(m_name + QStringLiteral(":didDisappear"));
    }

protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        m_log->append(m_name + QStringLiteral(":didLoad"));
    }

private:
    QString m_name;
    QStringList *m_log;
};

} // namespace ShellFixture
