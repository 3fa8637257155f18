#include "DepositLimit.h"

QString DepositLimit::text() const {
    return m_amount ? QStringLiteral("¥") + m_amount->text() : QStringLiteral("不限");
}
