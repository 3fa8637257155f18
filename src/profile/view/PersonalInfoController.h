/*
 * Declares the inbox screen on top of the refreshable table controller, with the table callbacks
 * it answers and read-only access to its view model.
 */
#pragma once

#include "app/view/RefreshTableController.h"

#include <memory>

// Only declared here; the view model is used through a pointer, so its full type is needed only in
// the source file.
class PersonalInfoBodyViewModel;

// The inbox: the member's conversations with the operator, pulled down to refresh; a row opens its thread.
class PersonalInfoController : public RefreshTableController {
    Q_OBJECT
public:
    explicit PersonalInfoController(QObject *parent = nullptr);
    ~PersonalInfoController() override;

    const PersonalInfoBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }

    void loadData() override;

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<PersonalInfoBodyViewModel> m_bodyViewModel;
};
