#pragma once

#include "platform/ui/TableViewCell.h"
#include "profile/model/PersonalInfoBodyModel.h"

#include <optional>

class QLabel;

// One conversation of the inbox: avatar, subject, a line of its last message and the short date.
class PersonalInfoBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit PersonalInfoBodyCell(QWidget *parent = nullptr);

    // Fills the row; none keeps what it showed.
    void setItem(const std::optional<PersonalInfoBodyModel> &item);

    QLabel *imgView() const { return m_imgView; }
    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *detailLbl() const { return m_detailLbl; }
    QLabel *arrowView() const { return m_arrowView; }
    QLabel *dateLbl() const { return m_dateLbl; }

private:
    QLabel *m_imgView = nullptr;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_arrowView = nullptr;
    QLabel *m_dateLbl = nullptr;
    QLabel *m_detailLbl = nullptr;
};
