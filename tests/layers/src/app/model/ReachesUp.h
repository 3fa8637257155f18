// Never built: a model of the domain that reaches up, which the layer check must refuse line by line.
#pragma once

#include "app/view/BaseButton.h"
#include "platform/core/Json.h"
#include "platform/ui/Screen.h"
#include <QJsonObject>
#include <QWebEngineView>
#include <QWidget>
#include <QtWidgets/QLabel>
