#include "SubmitHint.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr int retryGap = 8;
} // namespace

SubmitHint::SubmitHint(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("submitHintLine"));
    m_label = ThemeControls::wrappedLabel(QStringLiteral("submitHint"), QString(), Theme::TextStyle::Caption,
                                          Theme::lightGray(), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_retry = new QPushButton(QStringLiteral("重新刷新"), this);
    m_retry->setObjectName(QStringLiteral("submitRetry"));
    m_retry->setAccessibleName(QStringLiteral("重新刷新"));
    ThemeControls::styleBareButton(m_retry, Theme::font(Theme::TextStyle::Caption), Theme::themeColor());
    m_retry->hide();
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_retryAction)
            m_retryAction();
    });

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_retry).right(rightOf(this)).centerY(centerYOf(this)).width(0);
    layout->place(m_label).left(leftOf(this)).right(leftOf(m_retry)).top(topOf(this)).bottom(bottomOf(this));
}

void SubmitHint::say(const QString &text, std::function<void()> retry) {
    m_retryAction = std::move(retry);
    const bool offersRetry = bool(m_retryAction);
    const bool changed = text != m_label->text() || offersRetry != m_retry->isVisibleTo(this);
    m_label->setText(text);
    // A retry pressed from the keyboard hides itself while it runs: the focus stays on the line it leaves,
    // which goes on saying what happens, rather than falling to the next control (返回, often). The line
    // never takes the focus otherwise, so holding it means it was left there. Offered again, the retry
    // takes the focus back (a second Space asks again); an empty line hands it on.
    const bool lineHadFocus = m_label->hasFocus();
    const bool retryHadFocus = m_retry->hasFocus();
    if (!offersRetry && text.isEmpty() && (lineHadFocus || retryHadFocus))
        handFocusBack();
    else if (!offersRetry && retryHadFocus)
        kit::FocusReturn(m_label).giveBack();
    m_retry->setVisible(offersRetry);
    if (offersRetry && lineHadFocus)
        kit::FocusReturn(m_retry).giveBack();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->setConstant(m_retry, kit::Edge::Width, offersRetry ? m_retry->sizeHint().width() : 0);
    layout->setConstant(m_label, kit::Edge::Right, offersRetry ? -retryGap : 0);
    if (changed)
        updateGeometry();
}

// An empty line has nothing to read: the focus goes to the control before it in reading order (the submit
// it speaks for, or the form above it), else to the one after it.
void SubmitHint::handFocusBack() {
    if (!kit::FocusReturn::beside(this).giveBack(this))
        m_label->clearFocus();
}

QString SubmitHint::text() const {
    return m_label->text();
}

int SubmitHint::retryWidth() const {
    return m_retry->isVisibleTo(this) ? m_retry->sizeHint().width() + retryGap : 0;
}

int SubmitHint::heightForWidth(int width) const {
    const int retryHeight = m_retry->isVisibleTo(this) ? m_retry->sizeHint().height() : 0;
    return std::max(m_label->heightForWidth(width - retryWidth()), retryHeight);
}

QSize SubmitHint::sizeHint() const {
    const QSize text = m_label->sizeHint();
    return {text.width() + retryWidth(), heightForWidth(text.width() + retryWidth())};
}
