/*
 * Provides a date-range picker for a text field. A QCalendarWidget serves as the field's input
 * view, and this panel, with cancel and confirm buttons and the start and end dates, serves as its
 * accessory bar. One side is edited at a time: m_editingStart decides whether a selection on the
 * calendar writes m_start or m_end, and which side confirm reports. Confirm reads the calendar's
 * date, closes the input and then calls the confirmed callback with that text and the side. The
 * calendar's internal children are reached by their Qt object names to give them accessible names
 * and keyboard focus.
 */
#include "DatePanel.h"

#include "app/view/BaseTextField.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ViewStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendar>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

using namespace kit::anchors;

namespace {
// Each bar button gets the bare style with a black title; selectSide later recolours the start and
// end buttons.
QPushButton *barButton(const QString &title, const char *objectName, QWidget *parent) {
    auto *button = new QPushButton(title, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    ThemeControls::styleBareButton(button, Theme::font(Theme::TextStyle::Callout), Theme::black());
    // A tap leaves the focus on the wheel, as with the keyboard bar; Tab reaches the bar.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The calendar brings its own month arrows, year box and day table without names; a screen reader needs them.
void nameCalendarControls(QCalendarWidget *calendar) {
    // These are the object names QCalendarWidget gives its internal children. A name that is not
    // found is skipped.
    const std::pair<const char *, QString> names[] = {{"qt_calendar_prevmonth", QStringLiteral("上个月")},
                                                      {"qt_calendar_nextmonth", QStringLiteral("下个月")},
                                                      {"qt_calendar_yearedit", QStringLiteral("年份")},
                                                      {"qt_calendar_calendarview", QStringLiteral("日期")}};
    for (const auto &[objectName, name] : names)
        if (auto *control = calendar->findChild<QWidget *>(QString::fromLatin1(objectName)))
            control->setAccessibleName(name);
}

// Return in the year box ends its edit as leaving it does and puts the focus back on the year button; passed
// on to the calendar, it would confirm the whole panel.
class YearBoxReturn : public QObject {
public:
    // Parented to the spin box, so the filter is deleted along with it.
    YearBoxReturn(QAbstractSpinBox *box, QWidget *yearButton) : QObject(box), m_yearButton(yearButton) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *box = qobject_cast<QAbstractSpinBox *>(watched);
        // Everything except a key press passes through unchanged.
        if (!box || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        // Emitting editingFinished commits the typed year the same way leaving the box does.
        // Returning true keeps the key from reaching the calendar.
        Q_EMIT box->editingFinished();
        kit::FocusReturn(m_yearButton).giveBack();
        return true;
    }

private:
    // The QPointer becomes null if the year button is deleted first.
    QPointer<QWidget> m_yearButton;
};

// The month arrows, the month and the year button take no focus of their own: Tab reaches them as every press
// is reached, Space or Return taps them; a tap still leaves the focus where it was.
void letKeysReachCalendarButtons(QCalendarWidget *calendar) {
    // TabFocus without ClickFocus means a mouse tap does not move the focus, while Tab still
    // reaches the button.
    for (const char *objectName : {"qt_calendar_prevmonth", "qt_calendar_nextmonth",
                                   "qt_calendar_monthbutton", "qt_calendar_yearbutton"})
        if (auto *button = calendar->findChild<QWidget *>(QString::fromLatin1(objectName)))
            button->setFocusPolicy(Qt::TabFocus);
    // The month and year buttons read as the month and year they show; what they are goes in the description.
    for (const auto &[objectName, what] : {std::pair{"qt_calendar_monthbutton", QStringLiteral("月份")},
                                           std::pair{"qt_calendar_yearbutton", QStringLiteral("年份")}})
        if (auto *button = calendar->findChild<QWidget *>(QString::fromLatin1(objectName)))
            button->setAccessibleDescription(what);
    // The year button may be null; YearBoxReturn holds it in a QPointer.
    auto *yearButton = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_yearbutton"));
    if (auto *yearEdit = calendar->findChild<QAbstractSpinBox *>(QStringLiteral("qt_calendar_yearedit")))
        new YearBoxReturn(yearEdit, yearButton);
}
} // namespace

DatePanel::DatePanel(Clock today, QWidget *parent)
    : QWidget(parent), m_today(today ? std::move(today) : Clock([] { return QDate::currentDate(); })) {
    setObjectName(QStringLiteral("datePanel"));
    setAutoFillBackground(true);
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    // Both sides start as today's text before the buttons are built, so showDates has text to
    // show.
    m_start = m_end = dateText(m_today());
    makeViews();
    placeViews();
    showDates();
    // The start side first; the wheel keeps its first bounds (none below, today above).
    selectSide(true);
    // Year 100 is the same lower bound that editStart uses.
    m_wheel->setMinimumDate(QDate(100, 1, 1));
    m_wheel->setMaximumDate(m_today());
}

QString DatePanel::dateText(const QDate &date) {
    // The C locale and the Gregorian calendar keep the text as yyyy-MM-dd in ASCII digits, with
    // the month and day zero-padded, whatever the user's locale.
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"), QCalendar(QCalendar::System::Gregorian));
}

void DatePanel::makeViews() {
    m_horLine = ThemeControls::separator(this, Theme::lightGray());
    m_cancel = barButton(QStringLiteral("取消"), "cancelButton", this);
    m_confirm = barButton(QStringLiteral("确认"), "confirmButton", this);
    m_startBtn = barButton(QString(), "startButton", this);
    m_endBtn = barButton(QString(), "endButton", this);
    m_startBtn->setAccessibleDescription(QStringLiteral("开始日期"));
    m_endBtn->setAccessibleDescription(QStringLiteral("结束日期"));
    m_toLbl = ThemeControls::label(QStringLiteral("至"), Theme::font(Theme::TextStyle::Callout),
                                   Theme::black(), this);
    m_startLine = ThemeControls::separator(this, Theme::themeColor());
    m_endLine = ThemeControls::separator(this, Theme::lightGray());
    connect(m_cancel, &QPushButton::clicked, this, &DatePanel::cancel);
    connect(m_confirm, &QPushButton::clicked, this, &DatePanel::confirm);
    connect(m_startBtn, &QPushButton::clicked, this, &DatePanel::editStart);
    connect(m_endBtn, &QPushButton::clicked, this, &DatePanel::editEnd);

    // Created without a parent; attach hands it to a field as the field's input view.
    m_wheel = new QCalendarWidget;
    m_wheel->setObjectName(QStringLiteral("dateWheel"));
    m_wheel->setAccessibleName(QStringLiteral("日期"));
    // The Chinese locale supplies the month and weekday names, and the week-number column is
    // hidden.
    m_wheel->setCalendar(QCalendar(QCalendar::System::Gregorian));
    m_wheel->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    m_wheel->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_wheel->setSelectedDate(m_today());
    nameCalendarControls(m_wheel);
    letKeysReachCalendarButtons(m_wheel);
    // Tab leaves the days for the panel's next control; the arrows walk the days.
    if (auto *days = m_wheel->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")))
        days->setTabKeyNavigation(false);
    // Every change of selection, whether from clicks, keys, setWheelDate or a range that clamps
    // the date, writes the side being edited.
    connect(m_wheel, &QCalendarWidget::selectionChanged, this, [this] { wheelChanged(wheelDate()); });
}

void DatePanel::placeViews() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The bar's rule sits 50 below the top, and cancel and confirm sit 12.5 from the top, inside
    // that band.
    layout->place(m_horLine).top(topOf(this) + 50).left(leftOf(this)).right(rightOf(this)).height(1);
    layout->place(m_cancel).left(leftOf(this) + Theme::margin).top(topOf(this) + 12.5);
    layout->place(m_confirm).right(rightOf(this) - Theme::margin).top(topOf(m_cancel));
    layout->place(m_toLbl).top(bottomOf(m_horLine) + Theme::rowSpacing).centerX(centerXOf(this));
    // The start and end buttons fill the space on either side of the 至 label, with 30 of margin.
    // Each underline is 10% wider than its button and sits 1 above the panel's bottom.
    layout->place(m_startBtn).left(leftOf(this) + 30).right(leftOf(m_toLbl) - 30).centerY(centerYOf(m_toLbl));
    layout->place(m_startLine)
        .width(widthOf(m_startBtn) * 1.1)
        .height(1)
        .bottom(bottomOf(this) - 1)
        .centerX(centerXOf(m_startBtn));
    layout->place(m_endBtn).left(rightOf(m_toLbl) + 30).right(rightOf(this) - 30).centerY(centerYOf(m_toLbl));
    layout->place(m_endLine)
        .width(widthOf(m_endBtn) * 1.1)
        .height(1)
        .bottom(bottomOf(m_startLine))
        .centerX(centerXOf(m_endBtn));
}

// The calendar becomes the field's input view and this panel its accessory view. The two actions
// handed to setPanelActions call confirm and cancel here.
void DatePanel::attach(BaseTextField *field) {
    field->setInputView(m_wheel);
    field->setInputAccessoryView(this);
    field->setPanelActions([this] { confirm(); }, [this] { cancel(); });
}

QDate DatePanel::wheelDate() const {
    return m_wheel->selectedDate();
}

void DatePanel::setWheelDate(const QDate &date) {
    m_wheel->setSelectedDate(date);
}

// The range is capped at whatever the wheel shows when the side switches. After editing the end,
// that is the end date, so the start cannot pass it.
void DatePanel::editStart() {
    selectSide(true);
    m_wheel->setDateRange(QDate(100, 1, 1), wheelDate());
}

// This mirrors editStart. The end runs from the wheel's current date up to today, and after
// editing the start, that date is the start.
void DatePanel::editEnd() {
    selectSide(false);
    m_wheel->setDateRange(wheelDate(), m_today());
}

// Only the flag and the colours change. The wheel keeps its date, so the next change of selection
// writes that date to this side.
void DatePanel::selectSide(bool start) {
    m_editingStart = start;
    const QFont font = Theme::font(Theme::TextStyle::Callout);
    ThemeControls::styleBareButton(m_startBtn, font, start ? Theme::themeColor() : Theme::black());
    ThemeControls::styleBareButton(m_endBtn, font, start ? Theme::black() : Theme::themeColor());
    kit::ViewStyle::setBackgroundColor(m_startLine, start ? Theme::themeColor() : Theme::lightGray());
    kit::ViewStyle::setBackgroundColor(m_endLine, start ? Theme::lightGray() : Theme::themeColor());
}

void DatePanel::wheelChanged(const QDate &date) {
    (m_editingStart ? m_start : m_end) = dateText(date);
    showDates();
}

// The visible text is only the date, so the accessible names add 开始 or 结束 in front of it.
void DatePanel::showDates() {
    m_startBtn->setText(m_start);
    m_endBtn->setText(m_end);
    m_startBtn->setAccessibleName(QStringLiteral("开始 ") + m_start);
    m_endBtn->setAccessibleName(QStringLiteral("结束 ") + m_end);
}

void DatePanel::confirm() {
    // The text and the side are captured before closeWheel runs, so the callback gets the values
    // from the moment of confirming.
    const QString text = dateText(wheelDate());
    const bool start = m_editingStart;
    closeWheel();
    // When confirmed is unset, confirming only closes the panel.
    if (confirmed)
        confirmed(text, start);
}

void DatePanel::cancel() {
    closeWheel();
}

// When closeInputPanelHolding returns true, nothing more is done. Otherwise the focus is cleared
// from whichever widget holds it.
void DatePanel::closeWheel() {
    if (BaseTextField::closeInputPanelHolding(this))
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

QSize DatePanel::sizeHint() const {
    // The width comes from the default size hint; the height is fixed at barHeight.
    return {QWidget::sizeHint().width(), barHeight};
}
