#pragma once

#include "app/model/Theme.h"
#include "app/view/BaseTableController.h"
#include "app/view/SubmitGuard.h"

#include <QPointer>
#include <memory>

class HomeAnnouncementsViewModel;
class HomeBannerViewModel;
class HomeFooterController;
class HomeGameCategoryViewModel;
class HomeGamesPlatformViewModel;
class HomeHeaderView;
struct HomeBannerModel;

namespace kit {
class BarButtonItem;
}

// The home tab's root screen: the banner carousel with the announcement line, then the game platforms by
// category. Each time it appears it asks again for the categories, the announcements and the banners; a
// platform tile or a lobby banner enters that platform.
class HomeController : public BaseTableController {
    Q_OBJECT
public:
    static constexpr qreal headerHeight = 225;
    static constexpr qreal sectionGap = Theme::rowSpacing;
    static constexpr qreal titleItemH = 60; // the footer's height per game category
    static constexpr qreal footerMargin = Theme::margin;

    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    HomeHeaderView *headerView();
    QWidget *footerView();
    HomeFooterController *footerController();
    const HomeAnnouncementsViewModel &announcementsViewModel() const { return *m_announcementsViewModel; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::optional<qreal> heightForFooter(kit::TableView *tableView, int section) override;

    void menuClicked();
    void noticeItemClicked();
    void enterPlatform(qint64 id, const QString &gameType, const QString &title);
    void showPlatformGames(qint64 id, const QString &title);
    void bannerTapped(const HomeBannerModel &banner);

protected:
    void viewDidLoad() override;

private:
    enum class RightItem { None, Notice, LoginRegister };
    void loginRegisterClicked(bool isLogin);
    void showRightItem(RightItem item);
    void showCategories();
    void showAnnouncements();
    void showBanners();

    QPointer<HomeHeaderView> m_headerView;
    QPointer<QWidget> m_footerView;
    QPointer<HomeFooterController> m_footerController;
    RightItem m_rightItem = RightItem::None;
    std::shared_ptr<HomeGameCategoryViewModel> m_gameCategoryViewModel;
    std::shared_ptr<HomeAnnouncementsViewModel> m_announcementsViewModel;
    std::shared_ptr<HomeBannerViewModel> m_bannerViewModel;
    std::shared_ptr<HomeGamesPlatformViewModel> m_gamesViewModel;
    SubmitGuard m_platformGuard;
};
