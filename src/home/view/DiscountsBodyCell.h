#pragma once

#include "app/view/InsetCardCell.h"
#include "home/view/DiscountsCardView.h"

// One promotion's row: the card's white box, 15 points in from both sides and 10 below the row above, around
// the card view of the promotion it shows. The list keeps the row with its promotion across reloads, so the
// promotion keeps its widgets.
class DiscountsBodyCell : public InsetCardCell {
    Q_OBJECT
public:
    static constexpr qreal verMargin = DiscountsCardView::verMargin;
    static constexpr qreal horMargin = DiscountsCardView::horMargin;
    static constexpr qreal bottomHeight = DiscountsCardView::bottomHeight;

    explicit DiscountsBodyCell(DiscountsDetailsViewFactory detailsFactory, QWidget *parent = nullptr);

    DiscountsCardView *cardView() const { return m_card; }
    std::shared_ptr<DiscountsBodyModel> item() const { return m_card->item(); }
    void setItem(const std::shared_ptr<DiscountsBodyModel> &item) { m_card->setItem(item); }
    void setDelegate(DiscountsBodyCellDelegate *delegate) { m_card->setDelegate(delegate); }

    static void prepareHeights(DiscountsBodyModel &item) { DiscountsCardView::prepareHeights(item); }

    DiscountsDetailsView *detailsView() const { return m_card->detailsView(); }
    DiscountsArrowBtn *arrowBtn() const { return m_card->arrowBtn(); }
    QPushButton *applyBtn() const { return m_card->applyBtn(); }
    QLabel *titleLbl() const { return m_card->titleLbl(); }
    kit::RemoteImageView *imgView() const { return m_card->imgView(); }

protected:
    void layoutSubviews() override;

private:
    DiscountsCardView *m_card = nullptr;
};
