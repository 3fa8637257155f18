/*
 * Test helpers for the promotions tab. StubDetailsView stands in for the details view: it finishes
 * each load and answers each measurement on a later turn of the event loop, giving a height the
 * test sets and counting the calls in static members shared by every instance. DiscountsScreenHost
 * opens the tab bar through ScreenHost::showTabs and puts the stub factory in place inside the
 * set-up callback, before the list loads. It then offers the table, the bar, cards and taps to the
 * tests.
 */
#pragma once

#include "support/screen/ScreenHost.h"

#include "home/view/DiscountsArrowBtn.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsController.h"
#include "home/view/DiscountsDetailsView.h"
#include "home/view/DiscountsHeaderBtn.h"
#include "home/view/DiscountsHeaderView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "shell/TabBarController.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Shows a promotion's details at once and answers the height a test sets, counting what it was asked.
class StubDetailsView : public DiscountsDetailsView {
public:
    // A QVariant, so tests can also answer with text or with nothing.
    static inline QVariant answer = 120;
    static inline int loads = 0;
    static inline int measures = 0;
    // Called before each test so the counts start again at zero.
    static void reset(const QVariant &height = 120) {
        answer = height;
        loads = 0;
        measures = 0;
    }

    using DiscountsDetailsView::DiscountsDetailsView;
    void loadDocument(const QString &) override {
        ++loads;
        // A zero timer makes the finish arrive after loadDocument returns; with this as context,
        // the timer is dropped if the view is deleted first.
        QTimer::singleShot(0, this, [this] { Q_EMIT didFinish(); });
    }
    void measureHeight(std::function<void(const QVariant &)> done) override {
        ++measures;
        // answer is read when the timer fires, not when the measurement was asked for.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(answer); });
    }
};

// The app's tab bar in the host's phone window with the promotions tab open, driven as a person would.
struct DiscountsScreenHost {
    // The same index picks the tab to show and the controller found inside the callback.
    static constexpr int discountsTab = 1;

    ScreenHost &screens;
    TabBarController *tabs = nullptr;
    DiscountsController *screen = nullptr;

    // Pass realWebViews as true to keep the real details views.
    explicit DiscountsScreenHost(ScreenHost &screenHost, bool realWebViews = false) : screens(screenHost) {
        // The promotions list loads once its tab is shown, so the details stand-in goes in before the tap.
        tabs = screens.showTabs(discountsTab, [&](TabBarController *made) {
            auto *navigation =
                qobject_cast<kit::NavigationController *>(made->viewControllers().at(discountsTab));
            screen = qobject_cast<DiscountsController *>(navigation->viewControllers().first());
            if (!realWebViews)
                screen->setDetailsViewFactory([](QWidget *parent) { return new StubDetailsView(parent); });
        });
    }

    kit::TableView *table() const { return screen->tableView(); }
    DiscountsHeaderView *bar() const { return screen->headerView(); }
    kit::RefreshHeader *refresh() const { return table()->refreshHeader(); }
    // False when there is no refresh header yet, and also while a refresh is running.
    bool loaded() const { return refresh() && !refresh()->isRefreshing(); }

    QStringList buttonTitles() const {
        QStringList titles;
        for (DiscountsHeaderBtn *button : bar()->buttons())
            titles << button->accessibleName();
        return titles;
    }
    void tapCategory(int index) const { QTest::mouseClick(bar()->buttons().at(index), Qt::LeftButton); }
    DiscountsBodyCell *card(int row) const {
        return static_cast<DiscountsBodyCell *>(table()->cellForRow({0, row}));
    }
    QStringList cardIds() const {
        QStringList ids;
        for (int row = 0; row < table()->numberOfRows(0); ++row)
            ids << (card(row) ? card(row)->item()->promoCmsId : QStringLiteral("?"));
        return ids;
    }
    // Reads the table's rect for the row, not the cell's own geometry.
    qreal rowHeight(int row) const { return table()->rectForRow({0, row}).height(); }
    void tapArrow(int row) const { QTest::mouseClick(card(row)->arrowBtn(), Qt::LeftButton); }
    void tapApply(int row) const { QTest::mouseClick(card(row)->applyBtn(), Qt::LeftButton); }
    // Starts the refresh directly, without a drag.
    void pullDown() const { refresh()->beginRefreshing(); }

    QStringList overlayTexts() const { return screens.overlayTexts(); }
    bool waitOverlayShown() const { return screens.waitOverlayShown(); }
};
