// One frame of scrolling (move one step, paint the list) in the app's four picture lists (the home page's
// platform grid, the game grid, the promotions and the banner carousel), each against a bare QListView that
// is shown and draws the same rows, pictures (scaled once) and texts at the same sizes, measured in
// alternating blocks in one run against the demo platform. A list is measured once its rows have come and
// are shown with their pictures; one whose rows never came, or whose run under callgrind showed other
// rows, gets no figure. Not a test: figures only (see FrameBench.h).
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_ListScroll [--frames N] [--no-instructions]
//      [--list NAME] (only that list, e.g. --list banner; may be given more than once)
#include "support/Callgrind.h"
#include "support/FrameBench.h"
#include "support/screen/ScreenHost.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/view/BaseViewController.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsController.h"
#include "home/view/GameController.h"
#include "home/view/HomeController.h"
#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderNotice.h"
#include "home/view/HomeHeaderView.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "platform/core/ImageLoader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QHash>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    // The app's font for the text (Theme's, as the app's cell sets it): Qt's default one follows the locale
    // and would move the yardstick with it.
    QFont font = Theme::font(Theme::TextStyle::Body);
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

// What the yardstick draws, a line a row: the picture's address (less the demo platform's host and port,
// which change from run to run) and whether it came, the text and the size.
QStringList rowsOf(const QList<Tile> &tiles, const QListView &list) {
    QStringList rows;
    const QAbstractItemModel *model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex at = model->index(row, 0);
        const Tile &tile = tiles.at(row);
        const bool pictured = !at.data(Qt::DecorationRole).value<QPixmap>().isNull();
        const QString picture = QUrl(tile.picture).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        rows << u"%1 %2 %3x%4 %5"_s.arg(picture, pictured ? u"shown"_s : u"missing"_s)
                    .arg(tile.size.width())
                    .arg(tile.size.height())
                    .arg(tile.text);
    }
    return rows;
}

// Qt's own list, shown, with the same tiles: a wrapping grid scrolled down, or a strip scrolled sideways.
std::unique_ptr<QListView> bareList(const QList<Tile> &tiles, QSize viewport, Qt::Orientation scrolling,
                                    int spacing) {
    auto list = std::make_unique<QListView>();
    auto *model = new QStandardItemModel(list.get());
    for (const Tile &tile : tiles) {
        auto *item = new QStandardItem(tile.text);
        item->setFont(tile.font);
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

// Every category's platforms, each a full-width tile.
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
        tiles << Tile{game.imageURL,     QSize(side, int(side * 0.6)),          true, game.gameName,
                      QSize(side, side), Theme::font(Theme::TextStyle::Callout)};
    return tiles;
}

// The promotions in the table's rows, found by each row's key: the rows the member sees, in their order.
QList<Tile> promotionTiles(DiscountsController *promotions) {
    kit::TableView *table = promotions->tableView();
    const int width = table->viewport()->width();
    // The card is 15 points in from each side, its picture 10 in from the card's.
    const QSize image(width - 2 * int(DiscountsBodyCell::horMargin) - 20, 145);
    QHash<QString, DiscountsBodyModel> byKey;
    for (const DiscountsBodySectionModel &section : promotions->bodyViewModel().modelData)
        for (const auto &promotion : section.items)
            byKey.insert(promotion->promoCmsId, *promotion);
    QList<Tile> tiles;
    for (int row = 0; row < table->numberOfRows(0); ++row) {
        const auto found = byKey.constFind(promotions->keyForRow(table, {0, row}));
        if (found == byKey.cend())
            continue;
        DiscountsBodyModel shown = *found;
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

// The bound only ends a wait for rows that never come: under callgrind the app runs many times slower; a run
// without it (the quick run in CI among them) says sooner that a list can no longer be measured.
int rowsTimeoutMs() {
    return bench::callgrind::isCounting() ? 300000 : 60000;
}

// What a list still lacks before it is measured, in words; empty once it has it all.
using Lacking = std::function<QString()>;

// Waits for a state, never for a time, and gives what is still lacking after the bound. Each look first
// hands out the events already posted, so that a pending layout or a picture on its way counts as lacking.
QString waitFor(const Lacking &lacking) {
    QString lacks;
    const bool came = QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            lacks = lacking();
            return lacks.isEmpty();
        },
        rowsTimeoutMs());
    return came ? QString() : lacks;
}

// The remote pictures the window shows that have not come, so that none lands in a measured frame.
QString picturesLacking(const QWidget *window) {
    const auto pictures = window->findChildren<kit::RemoteImageView *>();
    const auto lacking =
        std::count_if(pictures.cbegin(), pictures.cend(), [](const kit::RemoteImageView *picture) {
            return picture->isVisible() && kit::ImageLoader::isFetchable(picture->imageUrl()) &&
                   picture->image().isNull();
        });
    return lacking == 0 ? QString() : u"%1 pictures shown"_s.arg(lacking);
}

// The grid holds every category's platforms (a section of tiles each), and the strip their icons.
QString platformsLacking(HomeFooterController *footer) {
    const HomeFooterController::Sections sections = footer->sections();
    const kit::CollectionView *grid = footer->collectView();
    if (sections.isEmpty() || grid->numberOfSections() != sections.size())
        return u"the platforms' categories"_s;
    for (int section = 0; section < sections.size(); ++section) {
        // A category without platforms is an empty section.
        if (grid->numberOfItems(section) != sections.at(section)->providers.size())
            return u"the platforms"_s;
    }
    const QList<HomeFooterBtn *> buttons = footer->buttons();
    if (std::any_of(buttons.cbegin(), buttons.cend(),
                    [](const HomeFooterBtn *button) { return button->iconImage().isNull(); }))
        return u"the categories' icons"_s;
    return {};
}

// All the home page asks for drawn (the platforms, the banners, the announcements), pictures included, so
// that no answer lands in a measured frame.
QString homeLacking(HomeController *home) {
    const HomeHeaderView *header = home->headerView();
    const qsizetype banners = header->items().size();
    if (const QString platforms = platformsLacking(home->footerController()); !platforms.isEmpty())
        return platforms;
    if (banners == 0 || header->collectView()->numberOfItems(0) != banners * HomeHeaderView::loopTimes)
        return u"the banners"_s;
    if (header->noticeView()->items().isEmpty())
        return u"the announcements"_s;
    return picturesLacking(home->view()->window());
}

// Whether the list can be measured: nothing lacking, and its yardstick draws as many rows. Otherwise the
// list gets no figure, and the run says why.
bool comparable(bench::FrameBench &bench, const QString &list, const QString &lacks, qsizetype rows,
                qsizetype yardstickRows) {
    if (!lacks.isEmpty())
        bench.skip(list, u"still without "_s + lacks + u" after %1 s"_s.arg(rowsTimeoutMs() / 1000));
    else if (rows == 0 || rows != yardstickRows)
        bench.skip(list, u"the list shows %1 rows, its yardstick %2"_s.arg(rows).arg(yardstickRows));
    return lacks.isEmpty() && rows > 0 && rows == yardstickRows;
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
    const QString platformGrid = u"platform grid"_s;
    const QString bannerCarousel = u"banner carousel"_s;
    if (bench.measures(platformGrid) || bench.measures(bannerCarousel)) {
        auto *home = host.show(new HomeController);
        const QString lacks = waitFor([home] { return homeLacking(home); });
        kit::CollectionView *grid = home->footerController()->collectView();
        const QList<Tile> platformRows = platformTiles(home->footerController());
        if (bench.measures(platformGrid) &&
            comparable(bench, platformGrid, lacks, platformRows.size(), platformRows.size())) {
            platforms = bareList(platformRows, grid->viewport()->size(), Qt::Vertical,
                                 int(HomeFooterController::lineSpacing / 2));
            bench.compare(platformGrid, appSide(grid, Qt::Vertical, 20),
                          bareSide(platforms.get(), Qt::Vertical, 20), rowsOf(platformRows, *platforms));
        }
        kit::CollectionView *banners = home->headerView()->collectView();
        const QList<Tile> bannerRows =
            bannerTiles(home->headerView(), banners->viewport()->size(), bench.frames() * 40.0);
        const qsizetype bannerCount = home->headerView()->items().size();
        if (bench.measures(bannerCarousel) &&
            comparable(bench, bannerCarousel, lacks, bannerCount, bannerCount)) {
            bareBanners = bareList(bannerRows, banners->viewport()->size(), Qt::Horizontal, 0);
            bench.compare(bannerCarousel, appSide(banners, Qt::Horizontal, 40),
                          bareSide(bareBanners.get(), Qt::Horizontal, 40), rowsOf(bannerRows, *bareBanners));
        }
    }

    const QString promotionList = u"promotions"_s;
    if (bench.measures(promotionList)) {
        auto *promotions = host.show(new DiscountsController);
        kit::TableView *table = promotions->tableView();
        const QString lacks = waitFor([promotions, table] {
            return promotions->isRefreshing() || table->numberOfRows(0) == 0
                       ? u"the promotions"_s
                       : picturesLacking(table->window());
        });
        const QList<Tile> rows = promotionTiles(promotions);
        if (comparable(bench, promotionList, lacks, table->numberOfRows(0), rows.size())) {
            barePromotions = bareList(rows, table->viewport()->size(), Qt::Vertical,
                                      int(DiscountsBodyCell::verMargin / 2));
            bench.compare(promotionList, appSide(table, Qt::Vertical, 20),
                          bareSide(barePromotions.get(), Qt::Vertical, 20), rowsOf(rows, *barePromotions));
        }
    }

    const QString gameList = u"game grid"_s;
    if (bench.measures(gameList)) {
        host.show(new BaseViewController);
        auto *games = new GameController;
        games->setCategories({{u"slots"_s, u"电子游艺"_s}});
        games->setPlatform({2, 0});
        host.push(games);
        kit::CollectionView *gameGrid = games->collectionView();
        const QString lacks = waitFor([games, gameGrid] {
            const qsizetype count = games->bodyViewModel().modelData.items.size();
            return games->isRefreshing() || count == 0 || gameGrid->numberOfItems(0) != count
                       ? u"the games"_s
                       : picturesLacking(gameGrid->window());
        });
        const QList<Tile> rows = gameTiles(games);
        if (comparable(bench, gameList, lacks, gameGrid->numberOfItems(0), rows.size())) {
            bareGames =
                bareList(rows, gameGrid->viewport()->size(), Qt::Vertical, int(GameController::margin / 2));
            bench.compare(gameList, appSide(gameGrid, Qt::Vertical, 20),
                          bareSide(bareGames.get(), Qt::Vertical, 20), rowsOf(rows, *bareGames));
        }
    }

    const int code = bench.finish();
    std::printf("goal: each list within 1.5x its bare list, p95 under 8 ms\n");
    return code;
}
