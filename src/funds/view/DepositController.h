#pragma once

#include "app/view/RefreshTableController.h"

#include <QPointer>
#include <memory>
#include <optional>

class ChoiceNotice;
class DepositBodyViewModel;
class DepositHeaderView;
struct DepositBodyModel;
struct DepositBodySectionModel;

// The deposit tab's root screen: a grid of payment categories over the selected category's channels, each
// opening the deposit form of its category's pay type. The selected category stays the same across loads;
// when it is gone the first one is shown in its place, with a line that says so. The tab bar lets a member
// reach it only while logged in.
class DepositController : public RefreshTableController {
    Q_OBJECT
public:
    explicit DepositController(QObject *parent = nullptr);
    ~DepositController() override;

    void loadData() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    std::optional<QString> titleForHeader(kit::TableView *tableView, int section) override;
    void willDisplayHeaderView(kit::TableView *tableView, QWidget *view, int section) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    DepositHeaderView *headerView();
    const DepositBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }
    // The selected category's place in the grid; -1 while the grid is empty.
    int selectedIndex() const;
    // Why a channel's tap opens nothing now: the category shown has just taken the place of one that is
    // gone, and the member has not seen it for a moment yet; empty when a tap opens the channel.
    QString whyChannelsWait() const;

    // The class name of the form that a category's pay type opens; empty for any other pay type.
    static QString formClassName(const QString &paytype);

protected:
    void viewDidLoad() override;

private:
    void didLoadCategories();
    void placeHeader();
    const DepositBodySectionModel *selectedCategory() const;
    std::optional<DepositBodyModel> channelAt(int row) const;
    void openChannel(const DepositBodySectionModel &category, const DepositBodyModel &channel);

    std::shared_ptr<DepositBodyViewModel> m_bodyViewModel;
    QPointer<DepositHeaderView> m_headerView;
    // Says when the category shown took the place of one that left, and holds the channels for a moment.
    ChoiceNotice *m_categoryNotice = nullptr;
    // Whose channels the list shows: the stored member when the last load was sent.
    std::optional<QString> m_loadedMember;
};
