/*
 * A fixed-height keyboard bar with "取消" on the left and "完成" on the right, and a stretch between
 * them. Both buttons run handlers that end the editing. Before doneClicked runs, "完成" first asks
 * doneRefusal for a reason to refuse.
 */
#include "EndKeyboardView.h"

#include "BaseTextField.h"
#include "ScreenActions.h"
#include "ThemeControls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

EndKeyboardView::EndKeyboardView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("endKeyboardView"));
    ThemeControls::styleKeyboardBar(this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_done = new QPushButton(QStringLiteral("完成"), this);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setFont(Theme::font(Theme::TextStyle::Emphasis));
    // A tap leaves the focus on the field, as the keyboard bar does on the phone; Tab from the field reaches
    // the bar (see BaseTextField).
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_done->setFocusPolicy(Qt::TabFocus);
    connect(m_cancel, &QPushButton::clicked, this, &EndKeyboardView::cancelDidClicked);
    connect(m_done, &QPushButton::clicked, this, &EndKeyboardView::doneDidClicked);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_cancel);
    layout->addStretch(1);
    layout->addWidget(m_done);
    // The height is fixed, and sizeHint reports the same height, so layouts only ever choose the
    // width.
    setFixedHeight(barHeight);
}

QSize EndKeyboardView::sizeHint() const {
    return {QWidget::sizeHint().width(), barHeight};
}

void EndKeyboardView::doneDidClicked() {
    // A non-empty reason is shown as a toast and the bar returns early: doneClicked does not run
    // and the focus stays where it is.
    if (const QString refusal = doneRefusal ? doneRefusal() : QString(); !refusal.isEmpty())
        return ScreenActions::showFailureToast(refusal);
    if (doneClicked)
        doneClicked();
    resignFirstResponder();
}

void EndKeyboardView::cancelDidClicked() {
    resignFirstResponder();
}

void EndKeyboardView::resignFirstResponder() {
    // When BaseTextField reports that it closed the panel while keeping the field's focus, nothing
    // else is done; otherwise whichever widget has the application's focus loses it.
    if (BaseTextField::closeInputPanelHolding(this))
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}
