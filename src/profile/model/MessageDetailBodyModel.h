#pragma once

#include "platform/core/JsonMapper.h"

#include <QRectF>
#include <QSizeF>
#include <functional>

// What laying out a message needs to know of the screen: its width and how big a text is when wrapped
// within a width (the bubble's font and wrap rule). A thread is laid out on the HTTP client's worker, so
// textSize holds its own copy of the font and reaches for nothing of the app's.
struct MessageLayoutMetrics {
    qreal width = 0;
    std::function<QSizeF(const QString &text, qreal maxWidth)> textSize;
};

// One message of a thread, with the frames its row is drawn by.
struct MessageDetailBodyModel {
    QString date;
    QString message;
    QString flag; // "admin" for the operator's messages
    QRectF iconFrame;
    QRectF dateFrame;
    QRectF textFrame;
    double cellHeight = 0;
    QString lastDate;

    static constexpr qreal dateRowHeight = 40;
    static constexpr qreal margin = 10;
    static constexpr qreal avatarSide = 45;
    static constexpr qreal bubblePadding = 20;

    bool isOperator() const { return flag == QStringLiteral("admin"); }

    // After mapping: the short date, then the frames.
    void prepare(const MessageLayoutMetrics &metrics);
    void layoutFrames(const MessageLayoutMetrics &metrics);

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
