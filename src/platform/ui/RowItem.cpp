#include "platform/ui/RowItem.h"

#include "platform/ui/CellScrollView.h"
#include "platform/ui/ReusableView.h"

namespace kit {

RowItem::RowItem(ReusableView *row, CellScrollView *list, const QString &key, const IndexPath &path)
    : m_row(row), m_list(list), m_key(key), m_path(path) {}

bool RowItem::shown() const {
    return m_row && m_row->m_item.get() == this && m_row->showsItem();
}

// A row that left its item still reads as it until another item is given to it.
bool RowItem::readBy() const {
    return m_row && m_row->m_item.get() == this;
}

QString RowItem::name() const {
    return readBy() ? ReusableView::nameOf(m_row) : m_name;
}

void RowItem::aimed() {
    if (readBy())
        m_name = ReusableView::nameOf(m_row);
}

bool RowItem::mayPress(QAbstractButton *control, Via via, const Act &act) {
    if (shown())
        return via == Via::Pointer || !m_list || !m_list->waitsToBeSeen(m_row);
    if (m_list)
        m_list->pressElsewhere(*this, control, via, act);
    return false;
}

} // namespace kit
