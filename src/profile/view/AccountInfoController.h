#pragma once

#include "app/view/BaseTableController.h"

// The profile form. Until its rows are built it is an empty table screen, so that the safety page's mail
// row has somewhere to send a member without a mail address.
class AccountInfoController : public BaseTableController {
    Q_OBJECT
public:
    explicit AccountInfoController(QObject *parent = nullptr);
};
