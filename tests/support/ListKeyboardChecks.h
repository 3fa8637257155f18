#pragma once

#include "support/ReloadChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

// The keyboard through a list or grid placed between a text field and a button, as a screen places them.
namespace ListKeyboardChecks {

using namespace Qt::StringLiterals;

// Items "0", "1", ... as a list shows them.
inline QStringList numbers(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QString::number(i));
    return items;
}

// A text field, the list and a button, top to bottom in one window, in that order in the focus chain.
class Window {
public:
    explicit Window(QWidget *list, int listHeight) {
        window.resize(375, listHeight + 80);
        field->setGeometry(0, 0, 375, 40);
        list->setParent(&window);
        list->setGeometry(0, 40, 375, listHeight);
        button->setParent(&window);
        button->setGeometry(0, 40 + listHeight, 375, 40);
        window.show();
    }
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *button = new QPushButton(u"next"_s);
};

// One key and where the focus is after it ("field", "button", or the item shown at that position, whole on
// screen), with the items selected so far.
struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString focus;
    QStringList selected;
};

inline void walk(Window &window, const std::function<QWidget *(int place)> &cellAt,
                 const std::function<QStringList()> &selected, const QList<Step> &steps) {
    QVERIFY(ReloadChecks::giveFocus(window.field));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        QWidget *expected = step.focus == u"field"_s    ? window.field
                            : step.focus == u"button"_s ? window.button
                                                        : cellAt(step.focus.toInt());
        const QByteArray where = u"step %1: focus on %2"_s.arg(i + 1).arg(step.focus).toUtf8();
        QVERIFY2(expected && expected->hasFocus(), where.constData());
        QVERIFY2(expected->visibleRegion().boundingRect() == expected->rect(), where.constData());
        QCOMPARE(selected(), step.selected);
    }
}

} // namespace ListKeyboardChecks
