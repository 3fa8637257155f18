#pragma once

#include <QString>
#include <QtGlobal>

// The registration rules that come from the platform.
struct RegisterSettingsModel {
    struct Rule {
        qint64 minLen = 0;
        qint64 maxLen = 0;
        QString regex; // ready for the regular-expression engine
    };
    struct Bounds {
        qint64 minLen = 0;
        qint64 maxLen = 0;
    };

    Rule userName;
    Rule password;
    Bounds contactNumber;
    Bounds firstName;
};
