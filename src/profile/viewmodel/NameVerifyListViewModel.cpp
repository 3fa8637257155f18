#include "NameVerifyListViewModel.h"

void NameVerifyListViewModel::decodeImages(const kit::Json &result, const RequestCompletion &completion) {
    const kit::Json list = result["list"];
    if (!list.isArray())
        return;
    KycImages images;
    for (const QJsonValue &entry : list.array()) {
        if (!entry.isString())
            return;
        const QUrl url(entry.toString(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            images.list.append(url);
    }
    images.idNumber = result["id_number"].string();
    modelData = images;
    completion(std::nullopt, successFlag());
}
