#include "AppImages.h"

#include "app/view/AppColors.h"
#include "platform/ui/Images.h"

namespace {
// Backgrounds are a filled square of the theme, drawn in the backdrop's colour.
const QString backdrop = QStringLiteral("media-playback-stop");

QColor white() {
    return QColor(Qt::white);
}
QColor gray() {
    return QColor(0x99, 0x99, 0x99);
}
QColor unselectedTab() {
    return QColor(0x92, 0x92, 0x92);
}
QColor success() {
    return QColor(0x2E, 0xB8, 0x5C);
}
QColor failure() {
    return QColor(0xE0, 0x3E, 0x3E);
}
QColor accent() {
    return QColor(0xF5, 0xA6, 0x23);
}

// Entry pictures: each icon in the theme colour.
QList<AppImage> inThemeColor(const QList<std::pair<const char *, const char *>> &entries) {
    QList<AppImage> images;
    for (const auto &[name, icon] : entries)
        images.append({QString::fromLatin1(name), QString::fromLatin1(icon), themeColor()});
    return images;
}

QList<AppImage> tabImages() {
    const QList<std::pair<const char *, const char *>> tabs = {
        {"tabBarHome", "go-home"},
        {"tabBarDiscounts", "tag"},
        {"tabBarDeposit", "view-financial-account"},
        {"tabBarService", "view-conversation-balloon"},
        {"tabBarMine", "user"},
    };
    QList<AppImage> images;
    for (const auto &[name, icon] : tabs) {
        const QString base = QString::fromLatin1(name);
        images.append({base, QString::fromLatin1(icon), unselectedTab()});
        images.append({base + QStringLiteral("Selected"), QString::fromLatin1(icon), themeColor()});
    }
    return images;
}

QList<AppImage> sharedImages() {
    return {
        {QStringLiteral("navigationBarBack"), QStringLiteral("go-previous"), white()},
        {QStringLiteral("ProgressSuccess"), QStringLiteral("dialog-ok"), white()},
        {QStringLiteral("ProgressFailure"), QStringLiteral("dialog-cancel"), white()},
        {QStringLiteral("DownArrowGray"), QStringLiteral("go-down"), gray()},
        {QStringLiteral("RightArrowGray"), QStringLiteral("go-next"), gray()},
        {QStringLiteral("RightArrowWhite"), QStringLiteral("go-next"), white()},
        {QStringLiteral("networkError"), QStringLiteral("network-disconnect"), gray()},
    };
}

QList<AppImage> memberImages() {
    return {
        {QStringLiteral("MineLoginBack"), backdrop, QColor(0x1B, 0x26, 0x45)},
        {QStringLiteral("MineLoginBrand"), QStringLiteral("games-highscores"), white()},
        {QStringLiteral("MineLoginLogo"), QStringLiteral("applications-games"), white()},
        {QStringLiteral("MineLoginUser"), QStringLiteral("user"), white()},
        {QStringLiteral("MineLoginPwd"), QStringLiteral("lock"), white()},
        {QStringLiteral("MineLoginRememberPwd"), QStringLiteral("draw-circle"), white()},
        {QStringLiteral("MineLoginRememberPwdSelected"), QStringLiteral("emblem-checked"), white()},
        {QStringLiteral("MineLoginForgetPwdClose"), QStringLiteral("window-close"), gray()},
        {QStringLiteral("MineLoginForgetPwdPlus"), QStringLiteral("list-add"), white()},
        {QStringLiteral("MineRegisterSuccess"), QStringLiteral("emblem-success"), success()},
        {QStringLiteral("MineRegisterFailure"), QStringLiteral("emblem-error"), failure()},
        {QStringLiteral("MineHeaderBack"), backdrop, themeColor()},
        {QStringLiteral("MineHeaderImg"), QStringLiteral("user-identity"), white()},
    };
}

// The member centre's entries, named in its "MineBodyModel" resource.
QList<AppImage> mineBodyImages() {
    const QList<std::pair<const char *, const char *>> entries = {
        {"MineBodyWithdrawal", "wallet-open"},
        {"MineBodyTransfer", "exchange-positions"},
        {"MineBodyBankAccount", "view-financial-account-credit-card"},
        {"MineBodyAccountHistory", "view-financial-list"},
        {"MineBodyAccountInfo", "user-properties"},
        {"MineBodySafeSet", "security-high"},
        {"MineBodyPersonalInfo", "mail-message"},
        {"MineBodyService", "dialog-messages"},
    };
    return inThemeColor(entries);
}

QList<AppImage> homeImages() {
    return {
        {QStringLiteral("homeMenu"), QStringLiteral("application-menu"), white()},
        {QStringLiteral("homeMenuBack"), backdrop, themeColor()},
        {QStringLiteral("homeLoginBack"), backdrop, themeColor()},
        {QStringLiteral("homeRegisterBack"), backdrop, accent()},
        {QStringLiteral("homeSlideNotice"), QStringLiteral("player-volume"), themeColor()},
        {QStringLiteral("homeDetailNotice"), QStringLiteral("mail-unread-new"), white()},
    };
}

// The side menu's entries, named in its "MenuBodyModel" resource.
QList<AppImage> menuBodyImages() {
    const QList<std::pair<const char *, const char *>> entries = {
        {"homeMenuDiscounts", "tag"},
        {"homeMenuAbout", "help-about"},
        {"homeMenuTutorial", "documentation"},
        {"homeMenuService", "dialog-messages"},
        {"homeMenuAntiHijack", "security-high"},
        {"homeMenuResponsible", "view-certificate"},
        {"homeMenuContact", "contact-new"},
    };
    return inThemeColor(entries);
}

QList<AppImage> depositImages() {
    return {
        {QStringLiteral("DepositATMPay"), QStringLiteral("view-financial-category-income"), themeColor()},
        {QStringLiteral("DepositAlipay"), QStringLiteral("smartphone"), QColor(0x12, 0x96, 0xDB)},
        {QStringLiteral("DepositBankTransfer"), QStringLiteral("view-financial-account"), themeColor()},
        {QStringLiteral("DepositEBankPay"), QStringLiteral("internet-services"), themeColor()},
        {QStringLiteral("DepositEncryCurrency"), QStringLiteral("view-currency-list"), accent()},
        {QStringLiteral("DepositFastPay"), QStringLiteral("go-jump"), themeColor()},
        {QStringLiteral("DepositJDPay"), QStringLiteral("smartphone"), failure()},
        {QStringLiteral("DepositQQPay"), QStringLiteral("im-user"), QColor(0x12, 0xB7, 0xF5)},
        {QStringLiteral("DepositQuickPass"), QStringLiteral("security-high"), failure()},
        {QStringLiteral("DepositWXPay"), QStringLiteral("view-conversation-balloon"), success()},
        {QStringLiteral("DepositManualConfirmBack"), backdrop, themeColor()},
        {QStringLiteral("DepositManualConfirmCopy"), QStringLiteral("edit-copy"), themeColor()},
    };
}

QList<AppImage> accountImages() {
    QList<AppImage> images = {
        {QStringLiteral("MineBankAccountAdd"), QStringLiteral("list-add"), themeColor()},
        {QStringLiteral("MineBankAccountBankNormal"), QStringLiteral("draw-circle"), white()},
        {QStringLiteral("MineBankAccountBankSelected"), QStringLiteral("dialog-ok-apply"), white()},
        {QStringLiteral("MineAccountHistoryConnection"), QStringLiteral("link"), gray()},
        {QStringLiteral("MineAccountHistorySelectPlatformBack"), backdrop, themeColor()},
        {QStringLiteral("MinePersonalInfoHeader"), QStringLiteral("im-user"), themeColor()},
        {QStringLiteral("MinePersonalInfoMessageOther"), backdrop, white()},
        {QStringLiteral("MinePersonalInfoMessageSelf"), backdrop, QColor(0xA8, 0xC8, 0xF5)},
        {QStringLiteral("MinePersonalInfoMessageSend"), QStringLiteral("document-send"), white()},
        {QStringLiteral("MineSafeSetBack"), backdrop, themeColor()},
        {QStringLiteral("MineSafeSetChangePwdSuccess"), QStringLiteral("dialog-ok-apply"), success()},
        {QStringLiteral("MineSafeSetNameVerifyClose"), QStringLiteral("window-close"), gray()},
        {QStringLiteral("MineSafeSetNameVerifyPreupload"), QStringLiteral("insert-image"), gray()},
        {QStringLiteral("MineSafeSetVerifiedNormal"), QStringLiteral("emblem-unavailable"), gray()},
        {QStringLiteral("MineSafeSetVerifiedSelect"), QStringLiteral("emblem-checked"), success()},
        {QStringLiteral("MineTransferRefresh"), QStringLiteral("view-refresh"), themeColor()},
        {QStringLiteral("MineWithdrawalBankCard"), QStringLiteral("view-financial-account"), themeColor()},
        {QStringLiteral("MineWithdrawalTips"), QStringLiteral("dialog-information"), accent()},
    };
    // Bank-card backgrounds "MineBankAccountBack0" to "...4", one colour per card in turn.
    const QList<QColor> cards = {themeColor(), QColor(0xC0, 0x39, 0x2B), QColor(0x16, 0xA0, 0x85),
                                 QColor(0x8E, 0x44, 0xAD), QColor(0xD3, 0x54, 0x00)};
    for (int i = 0; i < cards.size(); ++i)
        images.append({QStringLiteral("MineBankAccountBack%1").arg(i), backdrop, cards.at(i)});
    return images;
}
} // namespace

const QList<AppImage> &appImageTable() {
    static const QList<AppImage> table = tabImages() + sharedImages() + memberImages() + mineBodyImages() +
                                         homeImages() + menuBodyImages() + depositImages() + accountImages();
    return table;
}

void registerAppImages() {
    for (const AppImage &image : appImageTable())
        kit::Images::registerImage(image.name, image.themeIcon, image.color);
}
