#include "RegisterController.h"

RegisterController::RegisterController(QObject *parent) : BaseViewController(parent) {}
