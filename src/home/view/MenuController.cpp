#include "MenuController.h"

MenuController::MenuController(QObject *parent) : BaseViewController(parent) {}
