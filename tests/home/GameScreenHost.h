/*
 * Sets up one platform's game grid for screen tests. The constructor shows a plain
 * BaseViewController first and then pushes a GameController, already given its categories,
 * platform and title, onto the host's navigation. The accessors reach the grid, its refresh header
 * and the visible type header, and the tap helpers click through QTest.
 */
#pragma once

#include "support/screen/ScreenHost.h"

#include "app/view/BaseViewController.h"
#include "app/view/NavigationController.h"
#include "home/view/GameBodyCell.h"
#include "home/view/GameController.h"
#include "home/view/GameHeaderView.h"
#include "home/view/SelectableTitleBtn.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"

#include <QTest>

// The game grid of one platform pushed on a plain screen in the host's phone window, as the home page pushes
// it.
struct GameScreenHost {
    using Category = GameController::Category;

    NavigationController *navigation = nullptr;
    GameController *screen = nullptr;

    GameScreenHost(ScreenHost &screens, const QList<Category> &categories, qint64 platformId,
                   const QString &title = QStringLiteral("PT电子")) {
        // The plain screen is shown first so the game screen is pushed onto a navigation stack, as
        // the home page does.
        screens.show(new BaseViewController);
        navigation = screens.navigation();
        screen = new GameController;
        // Categories, platform and title are set before the push.
        screen->setCategories(categories);
        screen->setPlatform({platformId, 0});
        screen->setTitle(title);
        screens.push(screen);
    }

    // PT电子's three game types.
    static QList<Category> ptTypes() {
        return {{QStringLiteral("slots"), QStringLiteral("电子游艺")},
                {QStringLiteral("fishing"), QStringLiteral("捕鱼游戏")},
                {QStringLiteral("table"), QStringLiteral("桌面游戏")}};
    }

    kit::CollectionView *grid() const { return screen->collectionView(); }
    kit::RefreshHeader *refresh() const { return grid()->refreshHeader(); }
    bool loaded() const { return refresh() && !refresh()->isRefreshing(); }
    // The grid may hold more than one GameHeaderView; the first visible one is taken, or null when
    // none is visible.
    GameHeaderView *header() const {
        for (GameHeaderView *view : grid()->findChildren<GameHeaderView *>())
            if (view->isVisible())
                return view;
        return nullptr;
    }
    QList<SelectableTitleBtn *> typeButtons() const {
        // Gives an empty list when no header is visible, so a count reads 0 instead of failing.
        return header() ? header()->buttons() : QList<SelectableTitleBtn *>{};
    }
    // Gives -1 when no button is selected and the button's index when exactly one is.
    int selectedType() const {
        const QList<SelectableTitleBtn *> buttons = typeButtons();
        int selected = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons.at(i)->isSelected())
                selected = selected < 0 ? i : -2; // two selected buttons read as -2
        return selected;
    }
    int tileCount() const { return grid()->numberOfItems(0); }
    GameBodyCell *tile(int item) const {
        // Section 0, the same section tileCount counts.
        return static_cast<GameBodyCell *>(grid()->cellForItem(kit::IndexPath::forItem(item, 0)));
    }
    void tapType(int index) const { QTest::mouseClick(typeButtons().at(index), Qt::LeftButton); }
    void tapTile(int item) const { QTest::mouseClick(tile(item), Qt::LeftButton); }
};
