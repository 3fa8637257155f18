#include "NameVerifyListViewModel.h"

RequestOutcome NameVerifyListViewModel::decodeImages(const kit::Json &result) {
    const kit::Json list = result["list"];
    if (!list.isArray())
        return RequestOutcome::unusable();
    KycImages images;
    for (const QJsonValue &entry : list.array()) {
        if (!entry.isString())
            return RequestOutcome::unusable();
        // Only the platform's own web addresses: a file or relative address would pass for a picture of
        // this device, and such pictures are the ones uploaded.
        const QUrl url(entry.toString(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https"))
            images.list.append(url);
    }
    images.idNumber = result["id_number"].string();
    modelData = images;
    return succeeded();
}
