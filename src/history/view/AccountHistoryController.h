#pragma once

#include "app/view/BaseViewController.h"
#include "history/model/AccountHistoryGameModel.h"
#include "history/model/SelectPlatformBodyModel.h"
#include "history/model/TransferTypeBodyModel.h"
#include "platform/core/KeptChoice.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class AccountHistoryBodyViewModel;
class AccountHistoryHeaderView;
class ChoiceNotice;
class QAbstractButton;
class QLabel;
class RequestOutcome;
class SelectPlatformBodyViewModel;
class SelectPlatformButton;
class TransferTypeBodyViewModel;
namespace kit {
class ScrollView;
class TableView;
} // namespace kit

// The member's records, one type at a time, for a date range and, for game records, a game platform. Game
// records get a second box of per-platform totals under the first.
class AccountHistoryController : public BaseViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
    Q_OBJECT
public:
    using Platform = std::shared_ptr<SelectPlatformBodyModel>;
    static constexpr qreal rowHeight = 50;
    static constexpr qreal selectPlatformBtnH = 30;
    // What keeps a platform chosen across lists: its id, or its code when it came without one.
    QString platformKey(const Platform &platform) const;

    explicit AccountHistoryController(QObject *parent = nullptr);
    ~AccountHistoryController() override;

    // Set before the view loads: today's date.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }

    // The screen's parts; each call loads the view first.
    AccountHistoryHeaderView *headerView();
    SelectPlatformButton *selectPlatformBtn();
    kit::ScrollView *mainScrollView();
    kit::ScrollView *gameScrollView();
    kit::TableView *mainTableView();
    kit::TableView *gameTableView();
    QLabel *main2GameLeftView();
    QLabel *main2GameRightView();
    // The app's spinner under the record box while a query's records are on their way.
    QWidget *loadingSign();

    const TransferTypeBodyModel &mainTransType() const { return m_mainTransType; }
    const TransferTypeBodyModel &gameTransType();
    // The view model of the query whose records are shown (each query has its own).
    AccountHistoryBodyViewModel &bodyViewModel() { return *m_bodyViewModel; }
    SelectPlatformBodyViewModel &platformViewModel() { return *m_platformViewModel; }
    // The platforms the sheet offers: one "全部" first, then those of the latest list shown.
    const QList<Platform> &platforms() const { return m_platforms; }
    const QList<AccountHistoryGameModel> &games() const { return m_games; }
    const Platform &selectedPlatformModel() const { return m_selectedPlatformModel; }

    void selectFirstRecordType();
    void selectRecordType(const TransferTypeBodyModel &type);
    void queryReports();
    void showReports();
    void layoutGameArea(qreal height);
    void presentTypePicker(QAbstractButton *button);
    void presentPlatformPicker();
    void applyPlatform(const Platform &platform);
    void onPlatformsLoaded();

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    std::optional<qreal> heightForHeader(kit::TableView *tableView, int section) override;
    QWidget *viewForHeader(kit::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    void makeHeader();
    void makePlatformButton();
    kit::TableView *makeTable(kit::ScrollView *box, const QString &name);
    void makeTables();
    void makeConnectors();
    void placeViews();
    void setRecordBoxHeight(qreal height);
    void loadPlatforms();
    void setFilter(const Platform &platform);
    void filterByChoice();
    void onReports(quint64 sequence, const RequestOutcome &outcome);
    void showLoadingSign(bool shown);
    void dropRecords();
    kit::TableViewCell *recordCell(kit::TableView *tableView, const kit::IndexPath &indexPath);
    bool isGameType() const;

    std::function<QDate()> m_clock;
    TransferTypeBodyModel::Measure m_titleMeasure;
    AccountHistoryHeaderView *m_headerView = nullptr;
    QWidget *m_axisView = nullptr;
    QPointer<kit::TableView> m_mainTableView;
    QPointer<kit::TableView> m_gameTableView;
    TransferTypeBodyModel m_mainTransType;
    std::optional<TransferTypeBodyModel> m_gameTransType;
    std::shared_ptr<AccountHistoryBodyViewModel> m_bodyViewModel;
    std::unique_ptr<TransferTypeBodyViewModel> m_mainTypeViewModel;
    kit::ScrollView *m_mainScrollView = nullptr;
    kit::ScrollView *m_gameScrollView = nullptr;
    SelectPlatformButton *m_selectPlatformBtn = nullptr;
    QList<AccountHistoryGameModel> m_games;
    QLabel *m_main2GameLeftView = nullptr;
    QLabel *m_main2GameRightView = nullptr;
    QWidget *m_loadingSign = nullptr;
    std::shared_ptr<SelectPlatformBodyViewModel> m_platformViewModel;
    // The one "全部" entry, kept across the lists that come.
    Platform m_allPlatforms;
    QList<Platform> m_platforms;
    Platform m_selectedPlatformModel;
    bool m_platformsLoaded = false;
    // The filter as the member chose it, by the platform's id ("全部" first, and before any pick).
    kit::KeptChoice m_platformChoice;
    // Until the member picks, the button asks for a pick instead of naming the filter.
    bool m_platformPicked = false;
    ChoiceNotice *m_platformNotice = nullptr;
    // Each query's number; a reply to an older one is dropped, so records never land under another type.
    quint64 m_querySequence = 0;
};
