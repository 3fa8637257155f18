#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <optional>

// One span of a CustomAttributeView: its text, the look added over the view's base look, and what a touch
// on it does. Shared between the owner and the view.
class CustomAttributeAction {
public:
    using Handler = std::function<void(CustomAttributeAction *)>;

    CustomAttributeAction(const QString &title, std::optional<QTextCharFormat> attributes = {},
                          std::optional<QColor> selectedColor = {}, Handler handler = {})
        : title(title), attributes(std::move(attributes)), handler(std::move(handler)),
          selectedColor(selectedColor) {}

    // A null title means "no title": such an action is not added.
    QString title;
    std::optional<QTextCharFormat> attributes;
    Handler handler;
    // Background of the highlight shown behind the span while it is touched.
    std::optional<QColor> selectedColor;
    // Set by the view: the span's position + the view's incremental.
    int tag = 0;
    // The span's areas in the view, one per line it covers.
    QList<QRectF> rects{QRectF()};
};
