#pragma once

#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "platform/ui/CollectionViewCell.h"

#include "app/view/SegmentBar.h"
#include "home/view/SelectableTitleBtn.h"

#include <QList>
#include <functional>

// The sideways bar of a platform's game types above its games: buttons side by side, the selected one in
// the theme colour with a rule under it as wide as the button.
class GameHeaderView : public kit::CollectionViewCell {
    Q_OBJECT
public:
    using Category = HomeGamesPlatformViewModel::Category;
    static constexpr qreal barHeight = 44;
    static constexpr qreal margin = 10; // on each side of a title
    static constexpr qreal underlineHeight = 3;

    explicit GameHeaderView(QWidget *parent = nullptr);

    // Set before the categories: the button that the rebuild selects.
    void setDefaultIndex(int index) { m_defaultIndex = index; }
    // Rebuilds the buttons.
    void setCategories(const QList<Category> &categories);
    void setClicked(std::function<void(int)> clicked) { m_typeBar->setPressed(std::move(clicked)); }

    kit::ScrollView *scrollView() const;
    QList<SelectableTitleBtn *> buttons() const;
    SelectableTitleBtn *selectedBtn() const;
    QWidget *underline() const;

    // The narrowest button: a quarter of the screen's width less its margins.
    static qreal lblW();
    // A title that is `titleWidth` wide in the title font gets this width.
    static qreal buttonWidth(qreal titleWidth);
    static qreal buttonWidth(const QString &title);

private:
    SegmentBar *m_typeBar = nullptr;
    int m_defaultIndex = 0;
};
