#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>

#include <algorithm>

// What a screen reader is told while one of these lives: Qt's accessibility events, by the object each was
// sent for. Qt sends them only while a screen reader listens (never under the offscreen platform by itself),
// so this has the platform say one does, and puts back what it said at the end.
class AccessibleEvents {
public:
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    void clear() { sent().clear(); }
    // How many events of `type` were sent for `object` since the start or the last clear().
    int count(const QObject *object, QAccessible::Event type) const {
        return int(std::count_if(sent().cbegin(), sent().cend(), [object, type](const Sent &event) {
            return event.object == object && event.type == type;
        }));
    }

    // What a screen reader reads as the object's text of that kind.
    static QString text(QObject *object, QAccessible::Text kind = QAccessible::Name) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(object);
        return reader ? reader->text(kind) : QString();
    }

private:
    struct Sent {
        QPointer<QObject> object;
        QAccessible::Event type;
    };
    static QList<Sent> &sent();
    static void record(QAccessibleEvent *event);

    QAccessible::UpdateHandler m_before;
    bool m_wasActive;
};
