#pragma once

#include <QHash>
#include <QPointer>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <algorithm>

// What a list's reload (or new size) did to the widgets it showed before, and the keyboard focus that must
// survive it.
namespace ReloadChecks {

// Puts the keyboard focus on `control`, in its active window, as Tab would; false when it did not get it.
[[nodiscard]] inline bool giveFocus(QWidget *control) {
    control->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(control->window()))
        return false;
    control->setFocus(Qt::TabFocusReason);
    return control->hasFocus();
}

// `before` and `after` hold the widgets shown by place (a row, a section's header). Each place shown before
// and after has its widget back, except where `otherKind` says it asked for another kind of view; the widget
// of a place gone or off screen went to the pool (hidden), from which a place that came on screen may have
// taken it.
template <typename Key, typename OtherKind>
void verifyKept(const QHash<Key, QPointer<QWidget>> &before, const QHash<Key, QPointer<QWidget>> &after,
                OtherKind otherKind) {
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QByteArray place = QVariant(it.key()).toString().toUtf8();
        if (!after.contains(it.key())) {
            const auto now = std::find(after.cbegin(), after.cend(), it.value());
            QVERIFY2(it.value()->isHidden() || (now != after.cend() && !before.contains(now.key())),
                     place.constData());
            continue;
        }
        QVERIFY2((after.value(it.key()) == it.value()) != otherKind(it.key()), place.constData());
    }
}

} // namespace ReloadChecks
