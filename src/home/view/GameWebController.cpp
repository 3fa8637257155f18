#include "GameWebController.h"

GameWebController::GameWebController(QObject *parent) : BaseWebController(parent) {}
