#pragma once

#include "app/view/BaseWebController.h"

// A game, a platform's lobby or a banner's page under the navigation bar.
class GameWebController : public BaseWebController {
    Q_OBJECT
public:
    explicit GameWebController(QObject *parent = nullptr);
};
