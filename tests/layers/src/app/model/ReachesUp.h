// Never built: a model of the domain that reaches up, which the layer check must refuse line by line.
#pragma once

#include "platform/core/Json.h"
#include <QJsonObject>
#include <QWidget>
#include <QtWidgets/QLabel>
#include <QWebEngineView>
#include "platform/ui/Screen.h"
#include "app/view/BaseButton.h"
