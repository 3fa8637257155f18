#include "MineController.h"

MineController::MineController(QObject *parent) : BaseViewController(parent) {}
