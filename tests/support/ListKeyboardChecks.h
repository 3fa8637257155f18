#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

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

// A text field, the list and a button, top to bottom on a screen of the kit's window, made in another order
// than they stand.
class Window {
public:
    explicit Window(QWidget *list, int listHeight) {
        window.setRootViewController(screen);
        QWidget *root = screen->view();
        button = new QPushButton(u"next"_s, root);
        button->setGeometry(0, 40 + listHeight, 375, 40);
        list->setParent(root);
        list->setGeometry(0, 40, 375, listHeight);
        list->show();
        field = new QLineEdit(root);
        field->setGeometry(0, 0, 375, 40);
        window.makeKeyAndVisible();
    }
    kit::Window window;
    kit::ViewController *screen = new kit::ViewController;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
};

// One key and where the focus is after it ("field", "button", the item shown at that position or a control
// by its name, whole on screen), with the items selected so far.
struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString focus;
    QStringList selected;
};

// The steps from an empty focus: the first key lands where the window's order puts it.
inline void walk(Window &window, const std::function<QWidget *(int place)> &cellAt,
                 const std::function<QStringList()> &selected, const QList<Step> &steps) {
    window.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.window));
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window.window, step.key, step.modifiers);
        bool isPlace = false;
        const int place = step.focus.toInt(&isPlace);
        QWidget *expected = step.focus == u"field"_s    ? window.field
                            : step.focus == u"button"_s ? window.button
                            : isPlace                   ? cellAt(place)
                                                        : window.window.findChild<QWidget *>(step.focus);
        const QByteArray where = u"step %1: focus on %2"_s.arg(i + 1).arg(step.focus).toUtf8();
        QVERIFY2(expected && expected->hasFocus(), where.constData());
        QVERIFY2(expected->visibleRegion().boundingRect() == expected->rect(), where.constData());
        QCOMPARE(selected(), step.selected);
    }
}

} // namespace ListKeyboardChecks
