#pragma once

#include "platform/core/Palette.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "platform/ui/NavigationItem.h"

class QLabel;

namespace kit {

class BarButtonItem;
class NavigationItem;

// The bar at the top of a navigation stack: status-bar strip plus 44 points with the top screen's title
// and items. A screen's view starts below the bar, except when the bar is hidden or transparent
// (setBackgroundImageEmpty), where the view starts at the top and shows through.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    static qreal barHeight();       // 44, below the status bar
    static qreal preferredHeight(); // status bar + 44

    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    // Colour of the text items (button titles).
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    QColor titleTextColor() const { return m_titleTextColor; }
    void setTitleTextColor(const QColor &color);

    // Transparent bar: no background drawn.
    bool isBackgroundImageEmpty() const { return m_backgroundEmpty; }
    void setBackgroundImageEmpty(bool empty);
    // Hides the hairline below the bar.
    bool isShadowHidden() const { return m_shadowHidden; }
    void setShadowHidden(bool hidden);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    // Item shown; the navigation controller sets its top screen's item.
    NavigationItem *item() const { return m_item; }
    void setItem(NavigationItem *item);

    QLabel *titleLabel() const { return m_titleLabel; }

    // The widget that shows `item` on the bar now, or nullptr.
    QWidget *widgetFor(const BarButtonItem *item) const;
    // The bar item a button of a bar shows, or nullptr for any other widget.
    static BarButtonItem *itemOf(const QWidget *widget);

Q_SIGNALS:
    void appearanceChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void clearItems();
    QWidget *makeWidget(BarButtonItem *item, const QString &objectName);
    void applyColors();
    void layoutContent();

    QPointer<NavigationItem> m_item;
    QLabel *m_titleLabel = nullptr;
    QList<QPointer<QWidget>> m_leftWidgets;
    QList<QPointer<QWidget>> m_rightWidgets;
    QList<QPointer<QWidget>> m_ownWidgets; // buttons made for items, deleted on rebuild
    QPointer<QWidget> m_titleView;
    QColor m_barTintColor = Palette::barBackground();
    QColor m_tintColor = Palette::tint();
    QColor m_titleTextColor = Qt::black;
    bool m_backgroundEmpty = false;
    bool m_shadowHidden = false;
    bool m_translucent = true;
};

} // namespace kit
