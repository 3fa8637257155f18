#pragma once

#include "home/model/DiscountsBodySectionModel.h"
#include "platform/ui/ScrollView.h"

#include <QList>
#include <QPointer>
#include <functional>

class DiscountsHeaderBtn;

// The sideways bar of category buttons above the promotions; the tapped button is marked and moved to the
// middle where the bar allows.
class DiscountsHeaderView : public kit::ScrollView {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    static constexpr qreal margin = 15; // before each button and after the last

    explicit DiscountsHeaderView(QWidget *parent = nullptr);

    QList<DiscountsBodySectionModel> sections() const { return m_sections; }
    // Rebuilds the buttons, one per category, and marks the one at `selected`.
    void setSections(const QList<DiscountsBodySectionModel> &sections, int selected = 0);
    void setClickedHandler(std::function<void(int)> handler) { m_clickedHandler = std::move(handler); }

    QList<DiscountsHeaderBtn *> buttons() const;
    int selectedIndex() const;

    // The offset that centres a button whose centre is at `centre`, for content `contentWidth` wide in a bar
    // `width` wide, kept between 0 and contentWidth - width.
    static qreal centredOffset(qreal centre, qreal contentWidth, qreal width);

private:
    void btnClickedWithBtn(DiscountsHeaderBtn *button);
    void markButton(DiscountsHeaderBtn *button);
    void scrollToButton(DiscountsHeaderBtn *button, bool animated);

    QList<DiscountsBodySectionModel> m_sections;
    std::function<void(int)> m_clickedHandler;
    QPointer<DiscountsHeaderBtn> m_preBtn;
};
