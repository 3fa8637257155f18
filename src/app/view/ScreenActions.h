#pragma once

#include "app/network/RequestRun.h"
#include "app/view/SubmitGuard.h"

#include <QString>
#include <functional>

class NetworkRequestable;
class NetworkUploadable;

namespace kit {
class ViewController;
}

// What screens do to go somewhere or to ask the platform, one way for the whole app. Beside the screen
// abilities of ScreenExtension; screens of any feature reach each other only through these and the class
// registry.
class ScreenActions {
public:
    // Pushes `screen` (owned from now on) onto the stack `from` sits in, animated; a screen that has no
    // stack to go on is deleted. False when it was deleted.
    static bool push(kit::ViewController *from, kit::ViewController *screen, bool animated = true);
    // The screen registered under `className`, pushed as above; false when there is no such screen or no
    // stack.
    static bool pushNamed(kit::ViewController *from, const QString &className, const QString &title = {});
    // Back one screen on the stack `from` sits in, or back to its root; false when `from` has no stack.
    static bool pop(kit::ViewController *from, bool toRoot = false);
    // Takes `screen` off its stack: popped when it is on top, else taken out from under the screens the
    // member opened over it, which stay. False when it is on no stack.
    static bool close(kit::ViewController *screen);

    static bool isLoggedIn();
    // What a screen does when an action needs a member: the selected tab shows the login screen
    // (kUserLoginNotification; the tab bar pushes it once). The member presses again once logged in.
    static void askForLogin();
    // Logged in: runs `goOn` now and gives true. Otherwise asks for the login as above and gives false.
    static bool loginFirst(const std::function<void()> &goOn);
    // A login button: the login screen (made through the class registry) on `from`'s stack, unless it is
    // on top already.
    static bool pushLogin(kit::ViewController *from);

    // A page of the web in the full-screen web view, pushed on `from`'s stack.
    static void openWebPage(kit::ViewController *from, const QString &address, const QString &title = {});
    // The customer-service chat page, pushed on `from`'s stack.
    static void openChat(kit::ViewController *from);

    // Runs the view model's request behind the wait overlay with `waitText`. The overlay comes down on
    // every outcome. A failure is shown by one rule, through RequestFeedback: the server's text (the response
    // handling shows it), the transport text (shown here), nothing for codes 1 and 160. The completion then
    // gets the outcome, unless `context` (the screen) is gone. A held submit guard is released when the
    // outcome arrives, or when the request ends without one.
    static void runRequest(const QObject *context, NetworkRequestable &model, const QString &waitText,
                           RequestCompletion completion, SubmitGuard::Hold hold = {});
    // The same for a multipart upload.
    static void runUpload(const QObject *context, NetworkUploadable &model, const QString &waitText,
                          RequestCompletion completion, SubmitGuard::Hold hold = {});
    // The same without a wait overlay (a refresh, a check while typing). The quiet requests a screen has
    // under way together are one load of it: its failure (the transport's text, the server's, or "服务器错误"
    // for a reply the app cannot use) is told once per load, however many of its requests fail.
    static void runQuietly(const QObject *context, NetworkRequestable &model, RequestCompletion completion,
                           SubmitGuard::Hold hold = {});
    // runQuietly for a refreshing list, whose view model learns whether the member pulled it down.
    static void runListLoad(const QObject *context, NetworkRequestable &model, bool isDropDown,
                            RequestCompletion completion);
    // One poll of a screen that asks again and again (`context`, the screen, is required): a failure is told
    // once, and again only after a poll has succeeded in between. Unlike a load's, the completion also
    // receives an answer a newer one overtook (RequestOutcome::isSuperseded; nothing to draw), so that the
    // screen goes on polling.
    static void runPoll(const QObject *context, NetworkRequestable &model, RequestCompletion completion);

    // Two-second toasts with the images "ProgressFailure" and "ProgressSuccess"; nothing for an empty text.
    static void showFailureToast(const QString &text);
    static void showSuccessToast(const QString &text);
    // The failure rule of runRequest for an outcome that arrived some other way.
    static void showFailure(const RequestOutcome &outcome);
};
