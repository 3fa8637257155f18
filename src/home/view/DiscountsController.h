#pragma once

#include "app/model/DiscountsBodySectionModel.h"
#include "app/view/RefreshTableController.h"
#include "app/view/SubmitGuard.h"
#include "home/view/DiscountsBodyCellDelegate.h"
#include "home/view/DiscountsDetailsView.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class ChoiceNotice;
class DiscountsAddViewModel;
class RequestOutcome;
class DiscountsBodyViewModel;
class DiscountsHeaderView;
struct DiscountsBodyModel;

// The promotions tab: a bar of category buttons over the promotions of the chosen category as cards that
// open on their details and apply for the promotion.
class DiscountsController : public RefreshTableController, public DiscountsBodyCellDelegate {
    Q_OBJECT
public:
    explicit DiscountsController(QObject *parent = nullptr);
    ~DiscountsController() override;

    // What the cards show their details in; a web view unless a test sets another before the view loads.
    void setDetailsViewFactory(DiscountsDetailsViewFactory factory) { m_detailsFactory = std::move(factory); }

    void loadData() override;

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    std::optional<qreal> heightForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void applyPromo(const DiscountsBodyModel &promotion) override;
    void reloadTable() override;
    void updateRowHeights() override;

    DiscountsHeaderView *headerView();
    // The chosen category, kept by its id; its place in the bar as the bar stands now (-1 while none).
    QString currentCategoryId() const { return m_categoryId; }
    int currentIndex() const;
    const DiscountsBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }

protected:
    void viewDidLoad() override;

private:
    void didLoadPromotions();
    QList<DiscountsBodySectionModel> inShownPlaces(const QList<DiscountsBodySectionModel> &fresh) const;
    void showCategory(int index);
    QList<std::shared_ptr<DiscountsBodyModel>> currentPromotions() const;
    std::shared_ptr<DiscountsBodyModel> promotionAt(int row) const;

    std::shared_ptr<DiscountsBodyViewModel> m_bodyViewModel;
    std::shared_ptr<DiscountsAddViewModel> m_addViewModel;
    QPointer<DiscountsHeaderView> m_headerView;
    // As shown: the bar's categories, and in each the promotions in the rows the member saw them in.
    QList<DiscountsBodySectionModel> m_sections;
    QString m_categoryId;
    // Says when the category shown took the place of one that left, and holds "申请" for a moment.
    ChoiceNotice *m_categoryNotice = nullptr;
    DiscountsDetailsViewFactory m_detailsFactory;
    SubmitGuard m_applyGuard;
};
