#pragma once

#include "member/model/RegisterFieldRules.h"

#include <QWidget>

class RegisterTipsView;

// The tip rows under a form field: the characters row at the top and the length row at the bottom, each shown
// only while its rule fails. Its owner sets its height (0, 30 or 60), so one row fills it alone.
class RegisterBaseTipsContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    RegisterBaseTipsContainer(const QString &charsText, const QString &lengthText, QWidget *parent = nullptr);
    // The tips of a registration field with its rules' texts (the user name's with its existence row), named
    // after the field: "userTipsContainer" for "userTextField".
    static RegisterBaseTipsContainer *forField(RegisterFieldRules::Field field, const QString &fieldName);

    bool isCharsFit() const { return m_isCharsFit; }
    void setCharsFit(bool fit);
    bool isLengthFit() const { return m_isLengthFit; }
    void setLengthFit(bool fit);

    RegisterTipsView *charsView() const { return m_charsView; }
    RegisterTipsView *lengthView() const { return m_lengthView; }

protected:
    virtual void updateTips();
    RegisterTipsView *makeRow(const QString &text);

private:
    bool m_isCharsFit = false;
    bool m_isLengthFit = false;
    RegisterTipsView *m_charsView = nullptr;
    RegisterTipsView *m_lengthView = nullptr;
};
