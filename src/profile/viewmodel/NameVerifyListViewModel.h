/*
 * Requests the identity pictures and number on file; handleResult passes the reply to
 * decodeImages, which replaces modelData only when "list" is an array of strings.
 */
#pragma once

#include "app/network/NetworkRequestable.h"

#include <QUrl>

// "playerKycImageList": the identity pictures and number on file.
class NameVerifyListViewModel : public NetworkRequestable {
public:
    struct KycImages {
        // Holds only http or https addresses with a host; other strings in "list" are dropped.
        QList<QUrl> list;
        QString idNumber;
    };

    NameVerifyListViewModel() : NetworkRequestable(QStringLiteral("playerKycImageList"), true) {}

    KycImages modelData;

    RequestOutcome decodeImages(const kit::Json &result);

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodeImages(result); }
};
