#pragma once

#include "history/model/SelectPlatformBodyModel.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

// A row of the platform sheet: the platform's code, in the theme colour with a tick while it is the
// filter, else light gray.
class SelectPlatformBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit SelectPlatformBodyCell(QWidget *parent = nullptr);

    const std::shared_ptr<SelectPlatformBodyModel> &item() const { return m_item; }
    // None keeps the row as it is.
    void setItem(const std::shared_ptr<SelectPlatformBodyModel> &item);

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *tickLbl() const { return m_tickLbl; }

private:
    std::shared_ptr<SelectPlatformBodyModel> m_item;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_tickLbl = nullptr;
};
