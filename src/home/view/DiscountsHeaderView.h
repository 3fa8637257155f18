#pragma once

#include "app/model/DiscountsBodySectionModel.h"
#include "app/model/Theme.h"
#include "app/view/SegmentBar.h"

#include <QList>
#include <functional>

class DiscountsHeaderBtn;

// The sideways bar of category buttons above the promotions; the tapped button is marked and moved to the
// middle where the bar allows.
class DiscountsHeaderView : public SegmentBar {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    static constexpr qreal margin = Theme::margin; // before each button and after the last

    explicit DiscountsHeaderView(QWidget *parent = nullptr);

    QList<DiscountsBodySectionModel> sections() const { return m_sections; }
    // One button per category, the category with the id `selectedId` marked wherever it now stands (the
    // first when it is gone, handed back); a category that stays keeps its button, and with it the keyboard
    // focus.
    std::optional<kit::KeptChoice::Replaced> setSections(const QList<DiscountsBodySectionModel> &sections,
                                                         const QString &selectedId = {});
    QString selectedId() const { return selectedKey(); }
    void setClickedHandler(std::function<void(int)> handler) { setPressed(std::move(handler)); }
    QList<DiscountsHeaderBtn *> buttons() const;

private:
    QList<DiscountsBodySectionModel> m_sections;
};
