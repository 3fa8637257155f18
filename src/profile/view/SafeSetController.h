#pragma once

#include "app/view/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class AccountInfoValueViewModel;
class MailVerifyStatusViewModel;
class NameVerifyListViewModel;
class RequestOutcome;
class SafeSetBodyViewModel;

namespace kit {
class RemoteImageView;
class TableView;
} // namespace kit

// The safety page: a header picture under a transparent bar and the rows of the app's resource (identity,
// password, mail). The platform decides which rows show as verified; a tap opens the row's screen by class
// name, or the profile form while no mail address is bound.
class SafeSetController : public BaseViewController,
                          public kit::TableViewDataSource,
                          public kit::TableViewDelegate {
    Q_OBJECT
public:
    explicit SafeSetController(QObject *parent = nullptr);
    ~SafeSetController() override;

    // Each part loads the view first.
    kit::RemoteImageView *headerView();
    kit::TableView *tableView();
    SafeSetBodyViewModel &bodyViewModel() { return *m_bodyViewModel; }
    AccountInfoValueViewModel &infoValueViewModel() { return *m_infoValueViewModel; }

    // Marks the row verified and redraws it; a row outside the list changes nothing.
    void markVerified(int row);
    // What a tap on a row does.
    void openRow(int row);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    void makeViews();
    void didListImages(const RequestOutcome &outcome);
    void didAskMailStatus(const RequestOutcome &outcome);

    kit::RemoteImageView *m_headerView = nullptr;
    QPointer<kit::TableView> m_tableView;
    std::unique_ptr<SafeSetBodyViewModel> m_bodyViewModel;
    std::shared_ptr<NameVerifyListViewModel> m_listViewModel;
    std::shared_ptr<MailVerifyStatusViewModel> m_statusViewModel;
    std::shared_ptr<AccountInfoValueViewModel> m_infoValueViewModel;
};
