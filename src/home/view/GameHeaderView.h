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

    // Shows these types; a type whose name stays keeps its button, and with it the keyboard focus.
    void setCategories(const QList<Category> &categories);
    // Marks the type with this key (its games are in the grid or on their way); nothing for a key not shown.
    void setSelectedType(const QString &key);
    // Called with the key of the type tapped.
    void setClicked(std::function<void(const QString &key)> clicked) { m_clicked = std::move(clicked); }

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
    int indexOf(const QString &key) const;
    void typePressed(int index);

    SegmentBar *m_typeBar = nullptr;
    QList<Category> m_categories;
    QString m_selectedType;
    std::function<void(const QString &)> m_clicked;
};
