/*
 * Builds the tip rows under a registration field and shows each one only while its rule fails. The
 * constructor anchors a hidden characters row to the top and a hidden length row to the bottom,
 * each rowHeight tall. Both setters store the flag and call the virtual updateTips. forField
 * chooses the user-name subclass and derives the container's name from the field's name.
 */
#include "RegisterBaseTipsContainer.h"

#include "RegisterTipsView.h"
#include "RegisterUserTipsContainer.h"
#include "platform/ui/AnchorLayout.h"

using namespace kit::anchors;

RegisterBaseTipsContainer::RegisterBaseTipsContainer(const QString &charsText, const QString &lengthText,
                                                     QWidget *parent)
    : QWidget(parent) {
    m_charsView = makeRow(charsText);
    m_charsView->setObjectName(QStringLiteral("charsView"));
    m_lengthView = makeRow(lengthText);
    m_lengthView->setObjectName(QStringLiteral("lengthView"));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_charsView).left(leftOf(this)).right(rightOf(this)).top(topOf(this)).height(rowHeight);
    layout->place(m_lengthView)
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this))
        .height(rowHeight);
}

RegisterTipsView *RegisterBaseTipsContainer::makeRow(const QString &text) {
    auto *row = new RegisterTipsView(this);
    row->setContent(text);
    // Both rows start hidden even though both flags start false; a row appears only once a setter
    // has run.
    row->hide();
    return row;
}

void RegisterBaseTipsContainer::setCharsFit(bool fit) {
    m_isCharsFit = fit;
    updateTips();
}

void RegisterBaseTipsContainer::setLengthFit(bool fit) {
    m_isLengthFit = fit;
    updateTips();
}

// Every fitness change goes through this virtual, so a subclass can extend what is shown.
void RegisterBaseTipsContainer::updateTips() {
    m_charsView->setVisible(!m_isCharsFit);
    m_lengthView->setVisible(!m_isLengthFit);
}

RegisterBaseTipsContainer *RegisterBaseTipsContainer::forField(RegisterFieldRules::Field field,
                                                               const QString &fieldName) {
    const RegisterFieldRules::Tips tips = RegisterFieldRules::tips(field);
    RegisterBaseTipsContainer *container = field == RegisterFieldRules::Field::UserName
                                               ? new RegisterUserTipsContainer(tips.chars, tips.length)
                                               : new RegisterBaseTipsContainer(tips.chars, tips.length);
    // The replacement works on a copy; a name that does not contain "TextField" is kept unchanged.
    container->setObjectName(
        QString(fieldName).replace(QStringLiteral("TextField"), QStringLiteral("TipsContainer")));
    return container;
}
