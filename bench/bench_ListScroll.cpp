// One frame of scrolling (move one step, paint the list) in the app's four picture lists (the home page's
// platform grid, the game grid, the promotions and the banner carousel), each against a bare QListView that
// is shown and draws the same rows, pictures (scaled once) and texts at the same sizes, measured in
// alternating blocks in one run against the demo platform. Not a test: figures only (see FrameBench.h).
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_ListScroll [--frames N] [--no-instructions]
//      [--list NAME] (only that list, e.g. --list banner; may be given more than once)
#include "support/FrameBench.h"
#include "support/screen/ScreenHost.h"

#include "app/model/AppConfig.h"
#include "app/view/BaseViewController.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsController.h"
#include "home/view/GameController.h"
#include "home/view/HomeController.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderView.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "platform/core/ImageLoader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One row or tile as the app's list shows it.
struct Tile {
    QString picture; // its address
    QSize pictureSize;
    bool cropped = false; // the picture fills its place, cut to it, instead of being stretched
    QString text;
    QSize size;
};

QImage fetched(const QString &address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    QImage image;
    bool done = false;
    QObject context;
    kit::ImageLoader::shared().load(url, &context, [&](const QImage &loaded, const QUrl &) {
        image = loaded;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        std::fprintf(stderr, "no picture from %s\n", qPrintable(address));
    return image;
}

// The picture as the app shows it, scaled once.
QPixmap picture(const Tile &tile) {
    const QImage image = fetched(tile.picture);
    if (image.isNull() || tile.pictureSize.isEmpty())
        return {};
    if (!tile.cropped)
        return QPixmap::fromImage(
            image.scaled(tile.pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage filled =
        image.scaled(tile.pictureSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect cut(QPoint(), tile.pictureSize);
    cut.moveCenter(filled.rect().center());
    return QPixmap::fromImage(filled.copy(cut));
}

// Qt's own list, shown, with the same tiles: a wrapping grid scrolled down, or a strip scrolled sideways.
std::unique_ptr<QListView> bareList(const QList<Tile> &tiles, QSize viewport, Qt::Orientation scrolling,
                                    int spacing) {
    auto list = std::make_unique<QListView>();
    auto *model = new QStandardItemModel(list.get());
    for (const Tile &tile : tiles) {
        auto *item = new QStandardItem(tile.text);
        item->setData(picture(tile), Qt::DecorationRole);
        item->setSizeHint(tile.size);
        item->setEditable(false);
        model->appendRow(item);
    }
    list->setModel(model);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMovement(QListView::Static);
    list->setFlow(QListView::LeftToRight);
    list->setSpacing(spacing);
    list->setWordWrap(true);
    if (scrolling == Qt::Vertical) {
        list->setViewMode(QListView::IconMode);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    } else {
        list->setWrapping(false);
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    list->resize(viewport);
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        std::fprintf(stderr, "the bare list was never shown\n");
    return list;
}

bench::Side appSide(kit::ScrollView *view, Qt::Orientation orientation, qreal stepPx) {
    return {[view, orientation, stepPx](int frame) {
                const QSizeF room = view->contentSize() - QSizeF(view->viewport()->size());
                const qreal at =
                    bench::bounce(frame, stepPx, orientation == Qt::Vertical ? room.height() : room.width());
                view->setContentOffset(orientation == Qt::Vertical ? QPointF(0, at) : QPointF(at, 0));
            },
            view->viewport()};
}

bench::Side bareSide(QListView *list, Qt::Orientation orientation, qreal stepPx) {
    QScrollBar *bar = orientation == Qt::Vertical ? list->verticalScrollBar() : list->horizontalScrollBar();
    return {[bar, stepPx](int frame) { bar->setValue(int(bench::bounce(frame, stepPx, bar->maximum()))); },
            list->viewport()};
}

// The header of each category (its first platform) and its other platforms, each a full-width tile.
QList<Tile> platformTiles(HomeFooterController *footer) {
    const int width = footer->collectView()->viewport()->width();
    const QSize tile(width, int(HomeFooterController::tileRatio * width));
    QList<Tile> tiles;
    for (const auto &category : footer->sections())
        for (const auto &platform : category->providers)
            tiles << Tile{platform->icon, tile, false, {}, tile};
    return tiles;
}

QList<Tile> gameTiles(const GameController *games) {
    const int side = int(GameController::itemW());
    QList<Tile> tiles;
    for (const GameBodyModel &game : games->bodyViewModel().modelData.items)
        tiles << Tile{game.imageURL, QSize(side, int(side * 0.6)), true, game.gameName, QSize(side, side)};
    return tiles;
}

QList<Tile> promotionTiles(const DiscountsController *promotions, int width) {
    // The card is 15 points in from each side, its picture 10 in from the card's.
    const QSize image(width - 2 * int(DiscountsBodyCell::horMargin) - 20, 145);
    QList<Tile> tiles;
    for (const DiscountsBodySectionModel &section : promotions->bodyViewModel().modelData)
        for (const auto &promotion : section.items) {
            DiscountsBodyModel shown = *promotion;
            DiscountsBodyCell::prepareHeights(shown);
            const QString title = u"【"_s + shown.promoName + u"】"_s + shown.promoDescription;
            tiles << Tile{AppConfig::shared().promoSiteUrl + shown.promo_image, image, false, title,
                          QSize(width, int(shown.cellHeight))};
        }
    return tiles;
}

// The banners, repeated until the strip is as long as the frames scroll.
QList<Tile> bannerTiles(const HomeHeaderView *header, QSize page, qreal scrolled) {
    QList<Tile> tiles;
    if (header->items().isEmpty())
        return tiles;
    while (tiles.size() * page.width() < scrolled + 2 * page.width())
        for (const HomeBannerModel &banner : header->items())
            tiles << Tile{banner.url, page, false, {}, page};
    return tiles;
}

void settle(int ms) {
    QTest::qWait(ms); // pictures arrive from the demo platform
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::FrameBench bench(argc, argv);
    ScreenHost host;
    if (!host.start() || !host.reset())
        return 1;
    host.logIn();

    // Each bare list stays shown until the end, as the app's screens stay alive.
    std::unique_ptr<QListView> platforms, bareBanners, barePromotions, bareGames;
    if (bench.measures(u"platform grid"_s) || bench.measures(u"banner carousel"_s)) {
        auto *home = host.show(new HomeController);
        settle(4000);
        kit::CollectionView *grid = home->footerController()->collectView();
        if (bench.measures(u"platform grid"_s)) {
            platforms = bareList(platformTiles(home->footerController()), grid->viewport()->size(),
                                 Qt::Vertical, int(HomeFooterController::lineSpacing / 2));
            bench.compare(u"platform grid"_s, appSide(grid, Qt::Vertical, 20),
                          bareSide(platforms.get(), Qt::Vertical, 20));
        }
        kit::CollectionView *banners = home->headerView()->collectView();
        if (bench.measures(u"banner carousel"_s)) {
            bareBanners =
                bareList(bannerTiles(home->headerView(), banners->viewport()->size(), bench.frames() * 40.0),
                         banners->viewport()->size(), Qt::Horizontal, 0);
            bench.compare(u"banner carousel"_s, appSide(banners, Qt::Horizontal, 40),
                          bareSide(bareBanners.get(), Qt::Horizontal, 40));
        }
    }

    if (bench.measures(u"promotions"_s)) {
        auto *promotions = host.show(new DiscountsController);
        settle(4000);
        kit::TableView *table = promotions->tableView();
        barePromotions =
            bareList(promotionTiles(promotions, table->viewport()->width()), table->viewport()->size(),
                     Qt::Vertical, int(DiscountsBodyCell::verMargin / 2));
        bench.compare(u"promotions"_s, appSide(table, Qt::Vertical, 20),
                      bareSide(barePromotions.get(), Qt::Vertical, 20));
    }

    if (bench.measures(u"game grid"_s)) {
        host.show(new BaseViewController);
        auto *games = new GameController;
        games->setCategories({{u"slots"_s, u"电子游艺"_s}});
        games->setPlatform({2, 0});
        host.push(games);
        settle(4000);
        kit::CollectionView *gameGrid = games->collectionView();
        bareGames = bareList(gameTiles(games), gameGrid->viewport()->size(), Qt::Vertical,
                             int(GameController::margin / 2));
        bench.compare(u"game grid"_s, appSide(gameGrid, Qt::Vertical, 20),
                      bareSide(bareGames.get(), Qt::Vertical, 20));
    }

    const int code = bench.finish();
    std::printf("goal: each list within 1.5x its bare list, p95 under 8 ms\n");
    return code;
}
