#pragma once

#include "app/view/RoundedCardCell.h"
#include "profile/model/SafeSetBodyModel.h"

#include <memory>

class QLabel;

// One row of the safety page: a rounded card with the status mark, the title, the subtitle (or "已验证" in
// red once done) and an arrow while the row can be opened.
class SafeSetBodyCell : public RoundedCardCell {
    Q_OBJECT
public:
    explicit SafeSetBodyCell(QWidget *parent = nullptr);

    const std::shared_ptr<SafeSetBodyModel> &item() const { return m_item; }
    // Shows the row; none leaves what is shown as it was.
    void setItem(std::shared_ptr<SafeSetBodyModel> item);

    // The status mark: "MineSafeSetVerifiedSelect" once verified, else "MineSafeSetVerifiedNormal".
    QLabel *btn() const { return m_btn; }
    QString statusImageName() const { return m_statusImageName; }
    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *subTitleLbl() const { return m_subTitleLbl; }
    QLabel *arrowView() const { return m_arrowView; }

private:
    void refresh();

    std::shared_ptr<SafeSetBodyModel> m_item;
    QLabel *m_btn = nullptr;
    QString m_statusImageName;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_subTitleLbl = nullptr;
    QLabel *m_arrowView = nullptr;
};
