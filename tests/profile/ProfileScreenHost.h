#pragma once

#include "support/screen/ScreenHost.h"

#include "app/view/BaseViewController.h"
#include "app/view/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QAccessible>
#include <QTest>

// The kit's screen host with what the profile screens' tests read of lists and of the accessibility tree.
struct ProfileScreenHost : ScreenHost {
    // Pushes the screen over a plain root, as the member centre and the safety page do.
    template <typename Screen> Screen *open(Screen *screen) {
        show(new BaseViewController);
        return push(screen);
    }
    void pop() { navigation()->popViewControllerAnimated(false); }

    static bool isRefreshing(kit::TableView *table) {
        return table->refreshHeader() && table->refreshHeader()->isRefreshing();
    }
    template <typename Cell> static Cell *cell(kit::TableView *table, int row) {
        return static_cast<Cell *>(table->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    static QString accessibleName(QObject *control) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
};
