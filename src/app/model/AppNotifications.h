#pragma once

#include <QString>

// App notifications, posted with no object and no user info.
inline const QString kUserLoginNotification = QStringLiteral("kUserLoginNotification");
inline const QString kTokenCheckNotification = QStringLiteral("kTokenCheckNotification");
inline const QString kPresentImagePickerNotification = QStringLiteral("kPresentImagePickerNotification");
