#pragma once

#include "support/screen/ScreenHost.h"

#include "app/viewmodel/ApiErrMsgViewModel.h"

#include <QAccessible>

// What the bank screens' tests share.
namespace BankScreens {

// The screen host as at start-up, the app's error texts included.
inline bool start(ScreenHost &host) {
    ApiErrMsgViewModel errorTexts;
    errorTexts.loadBundledJSON();
    return host.start();
}

inline QString accessibleText(QWidget *control, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(text) : QString();
}

} // namespace BankScreens
