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
    // Rebuilds the buttons, one per category, and marks the one at `selected`.
    void setSections(const QList<DiscountsBodySectionModel> &sections, int selected = 0);
    void setClickedHandler(std::function<void(int)> handler) { setPressed(std::move(handler)); }
    QList<DiscountsHeaderBtn *> buttons() const;

private:
    QList<DiscountsBodySectionModel> m_sections;
};
