/*
 * Maps the title of a payment category to the name of its button image.
 */
#include "DepositBodySectionModel.h"

QString DepositBodySectionModel::iconForTitle(const QString &title) {
    static const QList<std::pair<QString, QString>> icons = {
        {QStringLiteral("银联云闪付"), QStringLiteral("DepositQuickPass")},
        {QStringLiteral("支付宝支付"), QStringLiteral("DepositAlipay")},
        {QStringLiteral("微信支付"), QStringLiteral("DepositWXPay")},
        {QStringLiteral("快捷支付"), QStringLiteral("DepositFastPay")},
        {QStringLiteral("京东支付"), QStringLiteral("DepositJDPay")},
        {QStringLiteral("QQ支付"), QStringLiteral("DepositQQPay")},
        {QStringLiteral("银行转帐支付"), QStringLiteral("DepositBankTransfer")},
        {QStringLiteral("网银支付"), QStringLiteral("DepositEBankPay")},
        {QStringLiteral("ATM/柜台"), QStringLiteral("DepositATMPay")},
        {QStringLiteral("加密货币"), QStringLiteral("DepositEncryCurrency")},
    };
    // An exact comparison, made in table order. A title with extra characters or different
    // spelling matches no entry.
    for (const auto &[name, icon] : icons)
        if (name == title)
            return icon;
    // An unknown title, an empty one included, gets the bank-transfer image.
    return QStringLiteral("DepositBankTransfer");
}
