#pragma once

#include <QObject>
#include <QString>

namespace kit {

// The name a reusable cell or section view is registered and dequeued under: its class name. The class
// must name itself (Q_OBJECT), or it would pass under its base's name and meet another class's cells.
template <typename View> QString reuseIdentifier() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<View>::Value, "a reusable view declares Q_OBJECT");
    return QString::fromLatin1(View::staticMetaObject.className());
}

// The dequeued view as its registered class. Registration and dequeue go by the same class, so anything
// else is a programming error.
template <typename View, typename Base> View *asRegistered(Base *view) {
    auto *typed = qobject_cast<View *>(view);
    Q_ASSERT_X(typed || !view, "dequeue", "the view registered under this class's name is another class");
    return typed;
}

} // namespace kit
