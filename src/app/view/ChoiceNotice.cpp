/*
 * Keeps one notice per screen about a replaced choice and shows its text wherever it was asked to.
 * tell stores the replacement, shows the text and starts the seen timer, and clear drops all of
 * it. Both emit changed, and so does the timer when it elapses, so the screen checks whyWait
 * again. Text goes to the custom show function if one is set, else to the label, else to a toast,
 * and always to the described controls.
 */
#include "ChoiceNotice.h"

#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/SeenTimer.h"
#include "platform/ui/ViewController.h"

#include <QLabel>

ChoiceNotice::ChoiceNotice(kit::ViewController *screen)
    : QObject(screen), m_seen(new kit::SeenTimer(SubmitGuard::shownMs, this)) {
    m_seen->setScreen(screen);
    connect(m_seen, &kit::SeenTimer::elapsed, this, &ChoiceNotice::changed);
}

void ChoiceNotice::tellForLists() {
    // The static's initializer runs once per process, however many screens are made. The comma
    // only gives the static a value of true.
    static const bool installed = (kit::CellScrollView::setTeller(&ScreenActions::showFailureToast), true);
    Q_UNUSED(installed)
}

void ChoiceNotice::showIn(QLabel *line) {
    m_line = line;
    show(text());
}

void ChoiceNotice::showWith(std::function<void(const QString &)> show) {
    m_show = std::move(show);
}

void ChoiceNotice::describe(QWidget *control) {
    if (!m_described.contains(control))
        m_described.append(control);
    control->setAccessibleDescription(text());
}

void ChoiceNotice::tell(const kit::KeptChoice::Replaced &replaced) {
    m_replaced = replaced;
    show(text());
    m_seen->start();
    Q_EMIT changed();
}

void ChoiceNotice::clear() {
    // With nothing told this does nothing, so changed is not emitted needlessly.
    if (!m_replaced)
        return;
    m_replaced.reset();
    m_seen->stop();
    show(QString());
    Q_EMIT changed();
}

QString ChoiceNotice::text() const {
    return m_replaced ? kit::KeptChoice::notice(*m_replaced) : QString();
}

QString ChoiceNotice::whyWait() const {
    return m_replaced && m_seen->isActive() ? kit::KeptChoice::waitReason(*m_replaced) : QString();
}

// A screen without a line of its own tells it once, as a toast; the description stays.
void ChoiceNotice::show(const QString &text) {
    // QPointer skips controls that were deleted since describe.
    for (const QPointer<QWidget> &control : std::as_const(m_described))
        if (control)
            control->setAccessibleDescription(text);
    if (m_show)
        return m_show(text);
    if (!m_line)
        return ScreenActions::showFailureToast(text);
    m_line->setText(text);
    // A maximum height of 0 together with hiding makes an empty line take no space in the layout.
    m_line->setMaximumHeight(text.isEmpty() ? 0 : QWIDGETSIZE_MAX);
    m_line->setVisible(!text.isEmpty());
}
