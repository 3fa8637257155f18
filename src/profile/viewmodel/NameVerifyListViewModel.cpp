#include "NameVerifyListViewModel.h"

RequestOutcome NameVerifyListViewModel::decodeImages(const kit::Json &result) {
    const kit::Json list = result["list"];
    if (!list.isArray())
        return RequestOutcome::unusable();
    KycImages images;
    for (const QJsonValue &entry : list.array()) {
        if (!entry.isString())
            return RequestOutcome::unusable();
        const QUrl url(entry.toString(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            images.list.append(url);
    }
    images.idNumber = result["id_number"].string();
    modelData = images;
    return succeeded();
}
