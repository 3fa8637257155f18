#pragma once

#include "platform/core/JsonMapper.h"

#include <QRectF>

// One message of a thread; the thread screen lays it out after decoding.
struct MessageDetailBodyModel {
    QString date;
    QString message;
    QString flag; // "admin" for the operator's messages
    QRectF iconFrame;
    QRectF dateFrame;
    QRectF textFrame;
    double cellHeight = 0;
    QString lastDate;

    static const QList<kit::JsonField<MessageDetailBodyModel>> &jsonFields() {
        using M = MessageDetailBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("date", &M::date),
            kit::field("message", &M::message),
            kit::field("flag", &M::flag),
        };
        return fields;
    }
};
