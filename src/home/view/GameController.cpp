#include "GameController.h"

GameController::GameController(QObject *parent) : RefreshCollectionController(parent) {}
