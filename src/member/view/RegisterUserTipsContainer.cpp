/*
 * Adds a name-availability row on top of the base container's two rule rows. updateTips shows that
 * row only while both rules pass, and setUsed writes the availability answer into it.
 */
#include "RegisterUserTipsContainer.h"

#include "RegisterTipsView.h"
#include "platform/ui/AnchorLayout.h"

RegisterUserTipsContainer::RegisterUserTipsContainer(const QString &charsText, const QString &lengthText,
                                                     QWidget *parent)
    : RegisterBaseTipsContainer(charsText, lengthText, parent) {
    // Until the first answer: the success icon and no text.
    m_fillView = makeRow(QString());
    m_fillView->setObjectName(QStringLiteral("fillView"));
    m_fillView->setSuccess(true);
    // Pinned to every edge, so while it is visible it fills the same area as the rule rows.
    kit::AnchorLayout::of(this)->place(m_fillView).edges(this);
}

void RegisterUserTipsContainer::setUsed(bool used) {
    m_isUsed = used;
    m_fillView->setSuccess(!used);
    // The icon and the text agree: a name that is taken gets the failure icon.
    m_fillView->setContent(used ? QStringLiteral("该用户名已被使用") : QStringLiteral("该用户名可以使用"));
}

void RegisterUserTipsContainer::updateTips() {
    RegisterBaseTipsContainer::updateTips();
    // Until the constructor has made m_fillView, only the base rows are updated.
    if (m_fillView)
        m_fillView->setVisible(isCharsFit() && isLengthFit());
}
