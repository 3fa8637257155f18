// One frame of scrolling (move one step, paint the list) in the app's four picture lists, the game grid, the
// home page's platform grid, the promotions and the banner carousel, against a bare QListWidget that draws
// the same texts and pictures from a cached pixmap, measured in one run against the demo platform. Prints
// each list's median frame, its ratio to the bare list and its 95th percentile. Not a test: figures only.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ListScroll [frames]
#include "support/screen/ScreenHost.h"

#include "app/view/BaseViewController.h"
#include "home/view/DiscountsController.h"
#include "home/view/GameController.h"
#include "home/view/HomeController.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Times `frames` steps; each step moves the list and paints it at once.
Figures measure(int frames, const std::function<void(int)> &step, QWidget *painted) {
    QList<double> times;
    QElapsedTimer timer;
    for (int frame = 0; frame < frames; ++frame) {
        timer.start();
        step(frame);
        painted->repaint();
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.at(qMin(times.size() - 1, int(times.size() * 0.95)))};
}

// Moves back and forth over the scrollable range, `stepPx` a frame.
std::function<void(int)> scroller(kit::ScrollView *view, Qt::Orientation orientation, qreal stepPx) {
    return [view, orientation, stepPx](int frame) {
        const QSizeF room = view->contentSize() - QSizeF(view->viewport()->size());
        const qreal range = qMax<qreal>(1, orientation == Qt::Vertical ? room.height() : room.width());
        qreal at = std::fmod(frame * stepPx, 2 * range);
        at = at > range ? 2 * range - at : at;
        view->setContentOffset(orientation == Qt::Vertical ? QPointF(0, at) : QPointF(at, 0));
    };
}

// The same texts and pictures, drawn by Qt's own list from a pixmap scaled once.
std::unique_ptr<QListWidget> bareList(int rows) {
    auto list = std::make_unique<QListWidget>();
    list->resize(375, 700);
    list->setIconSize(QSize(80, 80));
    QPixmap picture(80, 80);
    picture.fill(Qt::darkCyan);
    for (int row = 0; row < rows; ++row)
        list->addItem(new QListWidgetItem(QIcon(picture), u"游戏 %1"_s.arg(row)));
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        std::printf("the bare list was never shown\n");
    return list;
}

void print(const char *name, const Figures &figures, const Figures &bare) {
    std::printf("%-16s median %6.3f ms  ratio %5.2fx  p95 %6.3f ms\n", name, figures.median,
                figures.median / qMax(bare.median, 1e-6), figures.p95);
}

void settle(int ms) {
    QTest::qWait(ms); // pictures arrive from the demo platform
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int frames = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    ScreenHost host;
    if (!host.start() || !host.reset())
        return 1;
    host.logIn();

    std::unique_ptr<QListWidget> bare = bareList(200);
    const Figures bareFigures = measure(
        frames, [&](int frame) { bare->verticalScrollBar()->setValue((frame * 20) % 4000); },
        bare->viewport());

    auto *home = host.show(new HomeController);
    settle(4000);
    kit::CollectionView *grid = home->footerController()->collectView();
    const Figures platforms = measure(frames, scroller(grid, Qt::Vertical, 20), grid->viewport());
    kit::CollectionView *banners = home->headerView()->collectView();
    const Figures carousel = measure(frames, scroller(banners, Qt::Horizontal, 40), banners->viewport());

    auto *promotions = host.show(new DiscountsController);
    settle(4000);
    const Figures promos = measure(frames, scroller(promotions->tableView(), Qt::Vertical, 20),
                                   promotions->tableView()->viewport());

    host.show(new BaseViewController);
    auto *games = new GameController;
    games->setCategories({{u"slots"_s, u"电子游艺"_s}});
    games->setPlatform({2, 0});
    host.push(games);
    settle(4000);
    const Figures gameGrid = measure(frames, scroller(games->collectionView(), Qt::Vertical, 20),
                                     games->collectionView()->viewport());

    std::printf("%d frames each; goal: ratio <= 1.5x, p95 under 8 ms\n", frames);
    print("bare list", bareFigures, bareFigures);
    print("platform grid", platforms, bareFigures);
    print("game grid", gameGrid, bareFigures);
    print("promotions", promos, bareFigures);
    print("banner carousel", carousel, bareFigures);
    return 0;
}
