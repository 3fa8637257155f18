#pragma once

#include "app/network/NetworkRequestable.h"

#include <QUrl>

// "playerKycImageList": the identity pictures and number on file.
class NameVerifyListViewModel : public NetworkRequestable {
public:
    struct KycImages {
        QList<QUrl> list;
        QString idNumber;
    };

    NameVerifyListViewModel() : NetworkRequestable(QStringLiteral("playerKycImageList"), true) {}

    KycImages modelData;

    void decodeImages(const kit::Json &result, const RequestCompletion &completion);

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeImages(result, completion);
    }
};
