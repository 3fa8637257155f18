#include "PickerWheel.h"

#include "app/model/Theme.h"
#include "app/view/BaseTextField.h"
#include "app/view/EndKeyboardView.h"
#include "platform/ui/ViewStyle.h"

#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

PickerWheel::PickerWheel(const QStringList &titles, int index, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pickerWheel"));
    setAutoFillBackground(true);
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pickerWheelList"));
    m_list->setAccessibleName(QStringLiteral("选择"));
    m_list->setFont(Theme::font(Theme::TextStyle::Headline));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
        Q_EMIT selectedIndexChanged(row);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    setTitles(titles, index);
}

PickerWheel *PickerWheel::attach(BaseTextField *field, const QStringList &titles, int index,
                                 std::function<void(int)> done) {
    auto *wheel = new PickerWheel(titles, index);
    wheel->setOpeningIndex(index);
    field->setInputView(wheel);
    field->installEventFilter(wheel);
    if (EndKeyboardView *bar = field->endKeyboardView()) {
        // The field may drop its wheel and keep the bar (a reused form row that is typed now).
        bar->doneClicked = [wheel = QPointer<PickerWheel>(wheel), field, done = std::move(done)] {
            const int chosen = wheel ? wheel->selectedIndex() : -1;
            if (chosen < 0)
                return;
            wheel->setOpeningIndex(chosen);
            field->setText(wheel->titles().at(chosen));
            if (done)
                done(chosen);
        };
    }
    return wheel;
}

void PickerWheel::setTitles(const QStringList &titles, int index) {
    m_titles = titles;
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const QString &title : titles) {
        auto *item = new QListWidgetItem(title, m_list);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, rowHeight));
    }
    m_openingIndex = clamped(m_openingIndex);
    selectIndex(index);
}

int PickerWheel::selectedIndex() const {
    return m_titles.isEmpty() ? -1 : m_list->currentRow();
}

int PickerWheel::clamped(int index) const {
    return m_titles.isEmpty() ? -1 : qBound(0, index, int(m_titles.size()) - 1);
}

void PickerWheel::selectIndex(int index) {
    const int row = clamped(index);
    if (row < 0)
        return;
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
}

void PickerWheel::setOpeningIndex(int index) {
    m_openingIndex = clamped(index);
}

QSize PickerWheel::sizeHint() const {
    return {QWidget::sizeHint().width(), rowHeight * visibleRows};
}

// Each opening starts from the last confirmed choice: a wheel turned and then cancelled shows it again.
bool PickerWheel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn && qobject_cast<BaseTextField *>(watched))
        selectIndex(m_openingIndex);
    return QWidget::eventFilter(watched, event);
}
