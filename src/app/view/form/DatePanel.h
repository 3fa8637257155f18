#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class BaseTextField;
class QCalendarWidget;
class QLabel;
class QPushButton;

// The date-range bar over a date wheel, for a field that picks one side of a range at a time: "取消" and
// "确认" on top, below them the start date, "至" and the end date. The selected side's date follows the
// wheel; "确认" hands that side's date on as "yyyy-MM-dd" (Gregorian, whatever the system's locale and
// calendar). The end never passes today; the start cannot turn past, and the end not before, the date shown
// when the side was chosen. Today comes from an injectable clock.
class DatePanel : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;
    static constexpr int barHeight = 100;

    // Without a clock, today is the system's local date.
    explicit DatePanel(Clock today = {}, QWidget *parent = nullptr);

    // The bar as `field`'s input accessory and the wheel as its input view (the field owns both): "确认"
    // (or Return on the wheel) reports and closes, "取消" (or Escape) closes; the focus goes back to the
    // field.
    void attach(BaseTextField *field);

    // "yyyy-MM-dd" in Gregorian digits.
    static QString dateText(const QDate &date);

    // What "确认" calls: the chosen side's date text and whether it is the start.
    std::function<void(const QString &text, bool isStart)> confirmed;

    bool isEditingStart() const { return m_editingStart; }
    // As a tap on the start or end button: that side selected, the wheel's bounds taken afresh.
    void editStart();
    void editEnd();
    // Confirms the wheel's date for the selected side, as "确认" does (and closes a field's wheel).
    void confirm();
    void cancel();

    QString startText() const { return m_start; }
    QString endText() const { return m_end; }
    QDate wheelDate() const;
    void setWheelDate(const QDate &date);

    QCalendarWidget *wheel() const { return m_wheel; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *startButton() const { return m_startBtn; }
    QPushButton *endButton() const { return m_endBtn; }
    QLabel *toLabel() const { return m_toLbl; }
    QWidget *startLine() const { return m_startLine; }
    QWidget *endLine() const { return m_endLine; }

    QSize sizeHint() const override;

private:
    void makeViews();
    void placeViews();
    void selectSide(bool start);
    void wheelChanged(const QDate &date);
    void showDates();
    void closeWheel();

    Clock m_today;
    bool m_editingStart = true;
    QString m_start;
    QString m_end;
    QCalendarWidget *m_wheel = nullptr;
    QWidget *m_horLine = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_startBtn = nullptr;
    QPushButton *m_endBtn = nullptr;
    QLabel *m_toLbl = nullptr;
    QWidget *m_startLine = nullptr;
    QWidget *m_endLine = nullptr;
};
