#pragma once

#include "platform/ui/TableViewCell.h"
#include "profile/model/ChangePwdBodyModel.h"

#include <optional>

class QLabel;

// One game system on the password-change result page: its code, "修改成功" or "修改失败", and the mark.
class ChangeSuccessCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ChangeSuccessCell(QWidget *parent = nullptr);

    const std::optional<ChangePwdBodyModel> &item() const { return m_item; }
    // Fills the row; none leaves it as it was.
    void setItem(const std::optional<ChangePwdBodyModel> &item);

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *statusLbl() const { return m_statusLbl; }
    QLabel *statusView() const { return m_statusView; }
    // The name of the image the mark shows.
    QString statusImageName() const { return m_statusImageName; }

private:
    std::optional<ChangePwdBodyModel> m_item;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_statusLbl = nullptr;
    QLabel *m_statusView = nullptr;
    QString m_statusImageName;
};
