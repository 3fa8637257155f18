#pragma once

#include "RegisterBaseTipsContainer.h"

// The user name's tip rows, with a third row over the whole container that tells whether the name is taken;
// it shows while both rules pass.
class RegisterUserTipsContainer : public RegisterBaseTipsContainer {
    Q_OBJECT
public:
    RegisterUserTipsContainer(const QString &charsText, const QString &lengthText, QWidget *parent = nullptr);

    bool isUsed() const { return m_isUsed; }
    void setUsed(bool used);
    RegisterTipsView *fillView() const { return m_fillView; }

protected:
    void updateTips() override;

private:
    bool m_isUsed = false;
    RegisterTipsView *m_fillView = nullptr;
};
