#pragma once

#include "app/view/BaseTextField.h"

#include <QDate>
#include <functional>

class DatePanel;
class QLabel;

// The header's date range control: no text of its own, a down arrow at its right end. A press, Space or
// Return opens the date panel (start and end sides, "取消" and "确认"); confirming hands the edited side's
// day on.
class AccountHistoryDateTextField : public BaseTextField {
    Q_OBJECT
public:
    static constexpr qreal rightViewW = 25;

    // `clock` gives today (tests inject one); empty: the system's.
    explicit AccountHistoryDateTextField(std::function<QDate()> clock = {}, QWidget *parent = nullptr);

    // Called on "确认" with the day as "yyyy-MM-dd" and whether it is the start of the range.
    std::function<void(const QString &text, bool isStartDate)> confirmHandler;

    DatePanel *datePanel() const { return m_datePanel; }
    QLabel *arrowView() const { return m_arrowView; }

private:
    DatePanel *m_datePanel = nullptr;
    QLabel *m_arrowView = nullptr;
};
