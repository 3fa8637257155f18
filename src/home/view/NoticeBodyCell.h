#pragma once

#include "app/model/Theme.h"
#include "home/model/HomeAnnouncementsModel.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

// One announcement as a card of wrapped text, inset from the sides of the list and apart from the card
// above. The row's height is worked out here and kept in the announcement.
class NoticeBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal horMargin = Theme::margin;
    static constexpr qreal verMargin = Theme::rowSpacing;
    static constexpr Theme::TextStyle textStyle = Theme::TextStyle::Body;

    explicit NoticeBodyCell(QWidget *parent = nullptr);

    const std::shared_ptr<HomeAnnouncementsModel> &item() const { return m_item; }
    // Fills the card and stores the row's height in the announcement; none changes nothing.
    void setItem(const std::shared_ptr<HomeAnnouncementsModel> &item);

    // The row for a text `t` points high when wrapped to the card: t + 45.
    static double rowHeight(const HomeAnnouncementsModel &item);
    // Width the text wraps to: the screen less the card's insets and the text's margins.
    static qreal contentWidth();

    QWidget *card() const { return m_card; }
    QLabel *contentLbl() const { return m_contentLbl; }
    QLabel *dateLbl() const { return m_dateLbl; }

private:
    QWidget *m_card = nullptr;
    QLabel *m_contentLbl = nullptr;
    QLabel *m_dateLbl = nullptr;
    std::shared_ptr<HomeAnnouncementsModel> m_item;
};
