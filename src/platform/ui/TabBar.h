#pragma once

#include "platform/core/Palette.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace kit {

class TabBarItem;

// The row of tab buttons; 49 points high, 83 on notch screens (home indicator area below the buttons).
class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    static qreal preferredHeight();

    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    // Title colour of the selected tab.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    QColor unselectedItemTintColor() const { return m_unselectedTintColor; }
    void setUnselectedItemTintColor(const QColor &color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    void setItems(const QList<TabBarItem *> &items);
    int count() const { return m_buttons.size(); }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // Button "tab<i>"; nullptr when out of range.
    QAbstractButton *button(int index) const { return m_buttons.value(index); }

    // The bar is one Tab stop: the arrows, Home and End move the focus between the tabs without switching;
    // Space and Return switch as a tap does.
    void focusTab(int index);
    // The tab that Tab lands on next time (the one walked to last).
    void setFocusedTab(int index);

Q_SIGNALS:
    // A person tapped tab `index` (also the selected one); the controller decides.
    void tabTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void refreshButtons();

    QList<QAbstractButton *> m_buttons;
    QList<QPointer<TabBarItem>> m_items;
    QColor m_barTintColor = Palette::barBackground();
    QColor m_tintColor = Palette::tint();
    QColor m_unselectedTintColor = Palette::unselectedTint();
    int m_selected = -1;
    bool m_translucent = true;
};

} // namespace kit
