#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class AccountHistoryDateTextField;
class QLabel;
class QPushButton;

// The white strip at the top of the history screen: the date range on the left (tapping it opens the date
// panel), the record-type button on the right.
class AccountHistoryHeaderView : public QWidget {
    Q_OBJECT
public:
    // `clock` gives today (tests inject one); empty: the system's.
    explicit AccountHistoryHeaderView(std::function<QDate()> clock = {}, QWidget *parent = nullptr);

    std::function<void(QPushButton *)> typeClicked;
    std::function<void()> dateConfirm;

    QLabel *startDateLbl() const { return m_startDateLbl; }
    QLabel *endDateLbl() const { return m_endDateLbl; }
    AccountHistoryDateTextField *dateTextField() const { return m_dateTextField; }
    QPushButton *typeBtn() const { return m_typeBtn; }

    void typeBtnClicked();

private:
    QLabel *makeDateLabel(const QString &name, const QString &today);
    void makeTypeButton();
    void placeViews();

    AccountHistoryDateTextField *m_dateTextField = nullptr;
    QLabel *m_startDateLbl = nullptr;
    QLabel *m_endDateLbl = nullptr;
    QWidget *m_line = nullptr;
    QPushButton *m_typeBtn = nullptr;
};
