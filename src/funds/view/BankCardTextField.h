#pragma once

#include "app/view/LeftTitleTextField.h"

class QLabel;

// A row field of the add-card form: "*" and the row's title on the left, and a down arrow at the right edge
// while the row is chosen with a picker.
class BankCardTextField : public LeftTitleTextField {
    Q_OBJECT
public:
    static constexpr qreal rightViewW = 20;

    explicit BankCardTextField(QWidget *parent = nullptr);

    // The title after a red "*"; the accessible name is the title alone.
    void setTitle(const QString &title);
    bool isShowArrow() const { return m_isShowArrow; }
    void setShowArrow(bool show);
    QLabel *arrowView() const { return m_arrowView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sizeArrow();

    QLabel *m_arrowView;
    bool m_isShowArrow = false;
};
