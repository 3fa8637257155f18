/*
 * Keeps hidden reusable views in stacks by reuse identifier and hands them back prepared for
 * reuse. enqueue passes the keyboard focus on, makes the view leave its item, then stores it or
 * deletes it later; dequeue pops the view stored last.
 */
#include "platform/ui/ReusePool.h"

#include "platform/ui/ReusableView.h"

#include <QApplication>

namespace kit {

QString reuseIdentifierOf(const QWidget *view) {
    const auto *reusable = qobject_cast<const ReusableView *>(view);
    return reusable ? reusable->reuseIdentifier() : QString();
}

void ReusePool::enqueue(QWidget *view) {
    if (!view)
        return;
    // Focus moves to the heir before the hide, so Qt does not pass it to the next control.
    const QWidget *focus = QApplication::focusWidget();
    if (m_focusHeir && focus && (focus == view || view->isAncestorOf(focus)))
        m_focusHeir->setFocus(Qt::OtherFocusReason);
    view->hide();
    auto *reusable = qobject_cast<ReusableView *>(view);
    if (reusable)
        reusable->leaveItem();
    if (reusable && !reusable->reuseIdentifier().isEmpty())
        m_views[reusable->reuseIdentifier()].append(reusable);
    else
        view->deleteLater();
}

ReusableView *ReusePool::dequeue(const QString &identifier) {
    auto it = m_views.find(identifier);
    if (it == m_views.end())
        return nullptr;
    // An entry whose view was deleted while pooled reads null: it is skipped and dropped.
    while (!it->isEmpty()) {
        if (ReusableView *view = it->takeLast()) {
            view->prepareForReuse();
            return view;
        }
    }
    return nullptr;
}

} // namespace kit
