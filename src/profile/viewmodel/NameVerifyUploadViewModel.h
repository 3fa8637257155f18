#pragma once

#include "app/network/NetworkUploadable.h"

// "playerKycImageUpload": the identity pictures with the screen's "id_number".
class NameVerifyUploadViewModel : public NetworkUploadable {
public:
    bool changesServerState() const override { return true; }
    bool showsSuccessToast() const override { return true; }

    NameVerifyUploadViewModel() : NetworkUploadable(QStringLiteral("playerKycImageUpload")) {}
};
