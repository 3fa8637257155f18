#pragma once

#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "platform/ui/CollectionViewCell.h"

#include "home/view/SelectableTitleBtn.h"

#include <QList>
#include <QPointer>
#include <functional>

namespace kit {
class ScrollView;
}

// The sideways bar of a platform's game types above its games: buttons side by side, the selected one in
// the theme colour with a short rule under it.
class GameHeaderView : public kit::CollectionViewCell {
    Q_OBJECT
public:
    using Category = HomeGamesPlatformViewModel::Category;
    static constexpr qreal barHeight = 44;
    static constexpr qreal margin = 10; // on each side of a title
    static constexpr qreal underlineHeight = 3;
    static constexpr qreal titleFontSize = 15;

    explicit GameHeaderView(QWidget *parent = nullptr);

    // Set before the categories: the button that the rebuild selects.
    void setDefaultIndex(int index) { m_defaultIndex = index; }
    // Rebuilds the buttons.
    void setCategories(const QList<Category> &categories);
    void setClicked(std::function<void(int)> clicked) { m_clicked = std::move(clicked); }

    kit::ScrollView *scrollView() const { return m_scrollView; }
    QList<SelectableTitleBtn *> buttons() const;
    SelectableTitleBtn *selectedBtn() const { return m_selectedBtn; }
    QWidget *underline() const { return m_underline; }

    // The narrowest button: a quarter of the screen's width less its margins.
    static qreal lblW();
    // A title that is `titleWidth` wide in the title font gets this width.
    static qreal buttonWidth(qreal titleWidth);
    static qreal buttonWidth(const QString &title);

private:
    void clearButtons();
    void btnClickedWithBtn(SelectableTitleBtn *button);
    void selectButton(SelectableTitleBtn *button);
    void markSelected(SelectableTitleBtn *button);

    kit::ScrollView *m_scrollView = nullptr;
    QWidget *m_underline = nullptr;
    QList<QPointer<SelectableTitleBtn>> m_buttons;
    QPointer<SelectableTitleBtn> m_selectedBtn;
    std::function<void(int)> m_clicked;
    int m_defaultIndex = 0;
};
