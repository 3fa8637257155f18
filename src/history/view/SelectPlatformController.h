#pragma once

#include "AccountHistorySheetController.h"
#include "history/model/SelectPlatformBodyModel.h"

#include <functional>
#include <memory>

// The half-screen sheet of game platforms; the filter carries a tick. The platforms are the history
// screen's own objects, so a tick set here is there the next time.
class SelectPlatformController : public AccountHistorySheetController {
    Q_OBJECT
public:
    using Platform = std::shared_ptr<SelectPlatformBodyModel>;

    explicit SelectPlatformController(QObject *parent = nullptr);

    QList<Platform> items;
    Platform selectedModel = std::make_shared<SelectPlatformBodyModel>();
    std::function<void(const Platform &)> didSelected;

    // Ticks the picked platform alone, hands it on and closes.
    void didSelectPlatform(const Platform &platform);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void registerRows(kit::TableView *tableView) override;
};
