#pragma once

#include "app/network/NetworkUploadable.h"

// "playerKycImageUpload": the identity pictures with the screen's "id_number".
class NameVerifyUploadViewModel : public NetworkUploadable {
public:
    NameVerifyUploadViewModel() : NetworkUploadable(QStringLiteral("playerKycImageUpload")) {}
};
