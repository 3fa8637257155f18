/*
 * Builds a platform row with a title inset from the left and a tick inset from the right, both
 * centred vertically. setItem restyles both labels from a shared platform model. The cell keeps
 * the last model it was given, so item() is the platform the row currently shows.
 */
#include "SelectPlatformBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

SelectPlatformBodyCell::SelectPlatformBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    QWidget *content = contentView();
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::lightGray(), content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_tickLbl = ThemeControls::label(QStringLiteral("✓"), Theme::font(Theme::TextStyle::Body),
                                     Theme::themeColor(), content);
    m_tickLbl->setObjectName(QStringLiteral("tickLbl"));
    // The tick starts hidden, and only setItem shows it, for a selected platform.
    m_tickLbl->hide();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_titleLbl).left(leftOf(content) + Theme::margin).centerY(centerYOf(content));
    layout->place(m_tickLbl).right(rightOf(content) - Theme::margin).centerY(centerYOf(content));
}

void SelectPlatformBodyCell::setItem(const std::shared_ptr<SelectPlatformBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    m_titleLbl->setText(item->systemCode);
    // Colour, tick and spoken name all follow the same isSelected flag, so they change together on
    // each setItem.
    ThemeControls::setTextColor(m_titleLbl, item->isSelected ? Theme::themeColor() : Theme::lightGray());
    m_tickLbl->setVisible(item->isSelected);
    // A platform without a code still has a name a screen reader can say.
    const QString name = item->systemCode.isEmpty() ? item->systemName : item->systemCode;
    // A selected row's spoken name gets "，已选" appended, so "ABC" is read as "ABC，已选".
    setAccessibleName(item->isSelected ? name + QStringLiteral("，已选") : name);
}
