#include "ApiErrMsgViewModel.h"

#include "app/model/StringsManager.h"

bool ApiErrMsgViewModel::convert(const QByteArray &bytes) {
    // Bytes that are not JSON give null, on which every lookup finds nothing: the server's texts then apply.
    modelData = kit::Json::parse(bytes);
    StringsManager::shared().apiErrJson = modelData;
    return true;
}
