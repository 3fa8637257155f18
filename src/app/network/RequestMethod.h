#pragma once

#include <QString>
#include <QtGlobal>

// HTTP method of a request view model; the raw values are the ones the app has always stored.
enum class RequestMethod : quint8 { GET = 0, POST = 1, PATCH = 2, PUT = 3, DELETE = 4 };

// The method's name on the wire; an unknown raw value goes out as GET.
QString httpMethodName(RequestMethod method);
