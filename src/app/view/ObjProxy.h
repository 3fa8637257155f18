#pragma once

#include <QObject>
#include <QPointer>

// Holds an object without keeping it alive: `target` turns null once the object is gone.
class ObjProxy : public QObject {
    Q_OBJECT
public:
    explicit ObjProxy(QObject *parent = nullptr) : QObject(parent) {}

    QPointer<QObject> target;
};
