#include "GameHeaderView.h"

#include "app/model/Theme.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "home/view/SelectableTitleBtn.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewStyle.h"

#include <QFontMetricsF>
#include <QTimer>
#include <QtMath>

GameHeaderView::GameHeaderView(QWidget *parent) : kit::CollectionViewCell(parent) {
    setObjectName(QStringLiteral("gameHeaderView"));
    // Inside the grid, widgets inherit the scroll area's Base role: these paint their own Window colour.
    setBackgroundRole(QPalette::Window);
    setBackgroundColor(Theme::white());
    m_scrollView = new kit::ScrollView(contentView());
    m_scrollView->setObjectName(QStringLiteral("gameTypeBar"));
    setScrollBackgroundColor(m_scrollView, Theme::white());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_underline = new QWidget(m_scrollView->contentView());
    m_underline->setObjectName(QStringLiteral("gameTypeUnderline"));
    m_underline->setBackgroundRole(QPalette::Window);
    kit::ViewStyle::setBackgroundColor(m_underline, Theme::themeColor());
    m_underline->hide();
    using namespace kit::anchors;
    kit::AnchorLayout::of(contentView())
        ->place(m_scrollView)
        .left(leftOf(contentView()))
        .top(topOf(contentView()))
        .bottom(bottomOf(contentView()))
        .width(screenWidth());
}

QList<SelectableTitleBtn *> GameHeaderView::buttons() const {
    QList<SelectableTitleBtn *> all;
    for (const QPointer<SelectableTitleBtn> &button : m_buttons)
        if (button)
            all.append(button);
    return all;
}

qreal GameHeaderView::lblW() {
    return (screenWidth() - 30) * 0.25;
}

qreal GameHeaderView::buttonWidth(qreal titleWidth) {
    return qMax(lblW(), titleWidth + 2 * margin);
}

qreal GameHeaderView::buttonWidth(const QString &title) {
    const QFontMetricsF metrics(Theme::systemFont(titleFontSize));
    return buttonWidth(metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, title).width());
}

void GameHeaderView::clearButtons() {
    for (const QPointer<SelectableTitleBtn> &button : std::as_const(m_buttons)) {
        if (!button)
            continue;
        // Later: the rebuild may run while one of them is still handling its tap.
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_selectedBtn = nullptr;
}

void GameHeaderView::setCategories(const QList<Category> &categories) {
    clearButtons();
    m_underline->hide();
    qreal contentWidth = 0;
    for (int i = 0; i < categories.size(); ++i) {
        auto *button =
            new SelectableTitleBtn(categories.at(i).name, titleFontSize, m_scrollView->contentView());
        button->setObjectName(QStringLiteral("gameTypeBtn%1").arg(i));
        const qreal width = buttonWidth(categories.at(i).name);
        // Both edges snapped the same way, so that neighbours touch.
        const int left = qFloor(contentWidth);
        button->setGeometry(left, 0, qFloor(contentWidth + width) - left, int(barHeight));
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
        button->show();
        m_buttons.append(button);
        contentWidth += width;
    }
    m_scrollView->setContentSize(QSizeF(contentWidth, barHeight));
    if (m_defaultIndex >= 0 && m_defaultIndex < m_buttons.size())
        selectButton(m_buttons.at(m_defaultIndex));
}

void GameHeaderView::btnClickedWithBtn(SelectableTitleBtn *button) {
    selectButton(button);
    if (m_clicked)
        m_clicked(int(m_buttons.indexOf(button)));
}

// One turn later, so that a rebuild under way has finished first.
void GameHeaderView::selectButton(SelectableTitleBtn *button) {
    const QPointer<SelectableTitleBtn> guard(button);
    QTimer::singleShot(0, this, [this, guard] {
        if (guard && m_buttons.contains(guard))
            markSelected(guard);
    });
}

void GameHeaderView::markSelected(SelectableTitleBtn *button) {
    if (m_selectedBtn && m_selectedBtn != button)
        m_selectedBtn->setSelected(false);
    button->setSelected(true);
    m_selectedBtn = button;
    const QRect frame = button->geometry();
    m_underline->setGeometry(frame.x(), int(barHeight - underlineHeight), frame.width(),
                             int(underlineHeight));
    m_underline->show();
    m_underline->raise();
}
