/*
 * Builds the app's table of named images and registers each one with kit::Images. Each AppImage
 * pairs a name with either a theme icon path tinted in one colour, or a drawn mark with its
 * colour. The group functions (tabs, shared, member, member centre, home, menu, deposit, account)
 * each return a list, appImageTable joins them once in that order, and registerAppImages walks the
 * joined table. Colours that read the theme are fixed when the table is first built.
 */
#include "AppImages.h"

#include "app/model/Theme.h"
#include "app/view/AppColors.h"
#include "platform/ui/Images.h"

namespace {
// Backgrounds are a filled square of the theme, drawn in the backdrop's colour.
const QString backdrop = QStringLiteral("actions/32/media-playback-stop.svg");

// These are fixed colours, and each call builds a new QColor. gray() and unselectedTab() differ
// slightly: 0x99 is used for arrows and icons, 0x92 for tab icons that are not selected.
QColor white() {
    return QColor(Qt::white);
}
QColor gray() {
    return QColor(0x99, 0x99, 0x99);
}
QColor unselectedTab() {
    return QColor(0x92, 0x92, 0x92);
}
// Reads Theme::green() when called, so the value in force when appImageTable first runs is the one
// that gets registered.
QColor success() {
    return Theme::green();
}
QColor failure() {
    // Tints the JD Pay and QuickPass deposit icons; the register failure mark uses Theme::red()
    // instead.
    return QColor(0xE0, 0x3E, 0x3E);
}
QColor accent() {
    return QColor(0xF5, 0xA6, 0x23);
}

// Entry pictures: each icon in the theme colour.
QList<AppImage> inThemeColor(const QList<std::pair<const char *, const char *>> &entries) {
    QList<AppImage> images;
    // Each entry gets its name and source converted from Latin-1, plus themeColor() as read at
    // this call.
    for (const auto &[name, source] : entries)
        images.append({QString::fromLatin1(name), QString::fromLatin1(source), themeColor()});
    return images;
}

// Each tab gives two images from one icon: the base name tinted unselectedTab(), and the name plus
// "Selected" tinted themeColor(). For example, tabBarHome and tabBarHomeSelected both use
// go-home.svg, so five tabs give ten images.
QList<AppImage> tabImages() {
    const QList<std::pair<const char *, const char *>> tabs = {
        {"tabBarHome", "actions/64/go-home.svg"},
        {"tabBarDiscounts", "actions/32/tag.svg"},
        {"tabBarDeposit", "actions/22/view-financial-account.svg"},
        {"tabBarService", "actions/22/view-conversation-balloon.svg"},
        {"tabBarMine", "actions/22/user.svg"},
    };
    QList<AppImage> images;
    for (const auto &[name, source] : tabs) {
        const QString base = QString::fromLatin1(name);
        images.append({base, QString::fromLatin1(source), unselectedTab()});
        images.append({base + QStringLiteral("Selected"), QString::fromLatin1(source), themeColor()});
    }
    return images;
}

// Images used across screens: the back arrow, the progress overlay's success and failure icons,
// gray and white arrows, and the network-error icon.
QList<AppImage> sharedImages() {
    return {
        {QStringLiteral("navigationBarBack"), QStringLiteral("actions/32/go-previous.svg"), white()},
        {QStringLiteral("ProgressSuccess"), QStringLiteral("actions/32/dialog-ok.svg"), white()},
        {QStringLiteral("ProgressFailure"), QStringLiteral("actions/32/dialog-cancel.svg"), white()},
        {QStringLiteral("DownArrowGray"), QStringLiteral("actions/32/go-down.svg"), gray()},
        {QStringLiteral("RightArrowGray"), QStringLiteral("actions/32/go-next.svg"), gray()},
        {QStringLiteral("RightArrowWhite"), QStringLiteral("actions/32/go-next.svg"), white()},
        {QStringLiteral("networkError"), QStringLiteral("actions/22/network-disconnect.svg"), gray()},
    };
}

// Entries with an empty source and a kit::Images::Mark, such as MineRegisterSuccess, have no icon
// file; registerAppImages draws them as a tick or a cross instead.
QList<AppImage> memberImages() {
    return {
        {QStringLiteral("MineLoginBack"), backdrop, QColor(0x1B, 0x26, 0x45)},
        {QStringLiteral("MineLoginBrand"), QStringLiteral("actions/22/games-highscores.svg"), white()},
        {QStringLiteral("MineLoginLogo"), QStringLiteral("categories/32/applications-games.svg"), white()},
        {QStringLiteral("MineLoginUser"), QStringLiteral("actions/22/user.svg"), white()},
        {QStringLiteral("MineLoginPwd"), QStringLiteral("actions/22/lock.svg"), white()},
        {QStringLiteral("MineLoginRememberPwd"), QStringLiteral("actions/22/draw-circle.svg"), white()},
        {QStringLiteral("MineLoginRememberPwdSelected"), QStringLiteral("emblems/22/emblem-checked.svg"),
         white()},
        {QStringLiteral("MineLoginForgetPwdClose"), QStringLiteral("actions/32/window-close.svg"), gray()},
        {QStringLiteral("MineLoginForgetPwdPlus"), QStringLiteral("actions/22/list-add.svg"), white()},
        {QStringLiteral("MineRegisterSuccess"), QString(), success(), kit::Images::Mark::Tick},
        {QStringLiteral("MineRegisterFailure"), QString(), Theme::red(), kit::Images::Mark::Cross},
        {QStringLiteral("MineHeaderBack"), backdrop, themeColor()},
        {QStringLiteral("MineHeaderImg"), QStringLiteral("places/22/user-identity.svg"), white()},
    };
}

// The member centre's entries, named in its "MineBodyModel" resource.
QList<AppImage> mineBodyImages() {
    // Eight entries, all tinted themeColor() through inThemeColor.
    const QList<std::pair<const char *, const char *>> entries = {
        {"MineBodyWithdrawal", "actions/22/wallet-open.svg"},
        {"MineBodyTransfer", "actions/22/exchange-positions.svg"},
        {"MineBodyBankAccount", "actions/22/view-financial-account-credit-card.svg"},
        {"MineBodyAccountHistory", "actions/22/view-financial-list.svg"},
        {"MineBodyAccountInfo", "actions/22/user-properties.svg"},
        {"MineBodySafeSet", "status/64/security-high.svg"},
        {"MineBodyPersonalInfo", "actions/32/mail-message.svg"},
        {"MineBodyService", "actions/32/dialog-messages.svg"},
    };
    return inThemeColor(entries);
}

// The backdrop entries here are square fills: the menu and login backgrounds take the theme
// colour, and the register background takes accent().
QList<AppImage> homeImages() {
    return {
        {QStringLiteral("homeMenu"), QStringLiteral("actions/32/application-menu.svg"), white()},
        {QStringLiteral("homeMenuBack"), backdrop, themeColor()},
        {QStringLiteral("homeLoginBack"), backdrop, themeColor()},
        {QStringLiteral("homeRegisterBack"), backdrop, accent()},
        {QStringLiteral("homeSlideNotice"), QStringLiteral("actions/22/player-volume.svg"), themeColor()},
        {QStringLiteral("homeDetailNotice"), QStringLiteral("actions/32/mail-unread-new.svg"), white()},
    };
}

// The side menu's entries, named in its "MenuBodyModel" resource.
QList<AppImage> menuBodyImages() {
    // Seven menu entries, all in the theme colour; homeMenuService shares its icon file with
    // MineBodyService.
    const QList<std::pair<const char *, const char *>> entries = {
        {"homeMenuDiscounts", "actions/32/tag.svg"},
        {"homeMenuAbout", "actions/32/help-about.svg"},
        {"homeMenuTutorial", "actions/22/documentation.svg"},
        {"homeMenuService", "actions/32/dialog-messages.svg"},
        {"homeMenuAntiHijack", "status/64/security-high.svg"},
        {"homeMenuResponsible", "actions/22/view-certificate.svg"},
        {"homeMenuContact", "actions/22/contact-new.svg"},
    };
    return inThemeColor(entries);
}

// One icon file can serve several names with different tints: devices/64/smartphone.svg is
// DepositAlipay in Theme::alipayTint() and DepositJDPay in failure().
QList<AppImage> depositImages() {
    return {
        {QStringLiteral("DepositATMPay"), QStringLiteral("actions/22/view-financial-category-income.svg"),
         themeColor()},
        {QStringLiteral("DepositAlipay"), QStringLiteral("devices/64/smartphone.svg"), Theme::alipayTint()},
        {QStringLiteral("DepositBankTransfer"), QStringLiteral("actions/22/view-financial-account.svg"),
         themeColor()},
        {QStringLiteral("DepositEBankPay"), QStringLiteral("actions/22/internet-services.svg"), themeColor()},
        {QStringLiteral("DepositEncryCurrency"), QStringLiteral("actions/22/view-currency-list.svg"),
         accent()},
        {QStringLiteral("DepositFastPay"), QStringLiteral("actions/32/go-jump.svg"), themeColor()},
        {QStringLiteral("DepositJDPay"), QStringLiteral("devices/64/smartphone.svg"), failure()},
        {QStringLiteral("DepositQQPay"), QStringLiteral("actions/22/im-user.svg"), Theme::qqPayTint()},
        {QStringLiteral("DepositQuickPass"), QStringLiteral("status/64/security-high.svg"), failure()},
        {QStringLiteral("DepositWXPay"), QStringLiteral("actions/22/view-conversation-balloon.svg"),
         success()},
        {QStringLiteral("DepositManualConfirmBack"), backdrop, themeColor()},
        {QStringLiteral("DepositManualConfirmCopy"), QStringLiteral("actions/22/edit-copy.svg"),
         themeColor()},
    };
}

// The fixed account-screen images come first; the bank-card backgrounds are appended after them.
QList<AppImage> accountImages() {
    QList<AppImage> images = {
        {QStringLiteral("MineBankAccountAdd"), QStringLiteral("actions/22/list-add.svg"), themeColor()},
        {QStringLiteral("MineBankAccountBankNormal"), QStringLiteral("actions/22/draw-circle.svg"), white()},
        {QStringLiteral("MineBankAccountBankSelected"), QStringLiteral("actions/32/dialog-ok-apply.svg"),
         white()},
        {QStringLiteral("MineAccountHistoryConnection"), QStringLiteral("actions/22/link.svg"), gray()},
        {QStringLiteral("MineAccountHistorySelectPlatformBack"), backdrop, themeColor()},
        {QStringLiteral("MinePersonalInfoHeader"), QStringLiteral("actions/22/im-user.svg"), themeColor()},
        {QStringLiteral("MinePersonalInfoMessageOther"), backdrop, white()},
        {QStringLiteral("MinePersonalInfoMessageSelf"), backdrop, QColor(0xA8, 0xC8, 0xF5)},
        {QStringLiteral("MinePersonalInfoMessageSend"), QStringLiteral("actions/22/document-send.svg"),
         white()},
        {QStringLiteral("MineSafeSetBack"), backdrop, themeColor()},
        {QStringLiteral("MineSafeSetChangePwdSuccess"), QStringLiteral("actions/32/dialog-ok-apply.svg"),
         success()},
        {QStringLiteral("MineSafeSetNameVerifyClose"), QStringLiteral("actions/32/window-close.svg"), gray()},
        {QStringLiteral("MineSafeSetNameVerifyPreupload"), QStringLiteral("actions/22/insert-image.svg"),
         gray()},
        {QStringLiteral("MineSafeSetVerifiedNormal"), QString(), Theme::gray(), kit::Images::Mark::Cross},
        {QStringLiteral("MineSafeSetVerifiedSelect"), QString(), success(), kit::Images::Mark::Tick},
        {QStringLiteral("MineTransferRefresh"), QStringLiteral("actions/32/view-refresh.svg"), themeColor()},
        {QStringLiteral("MineWithdrawalBankCard"), QStringLiteral("actions/22/view-financial-account.svg"),
         themeColor()},
        {QStringLiteral("MineWithdrawalTips"), QStringLiteral("status/64/dialog-information.svg"), accent()},
    };
    // Bank-card backgrounds "MineBankAccountBack0" to "...4", one colour per card in turn.
    const QList<QColor> cards = {themeColor(), QColor(0xC0, 0x39, 0x2B), QColor(0x16, 0xA0, 0x85),
                                 QColor(0x8E, 0x44, 0xAD), QColor(0xD3, 0x54, 0x00)};
    // The number of names follows cards.size(): adding a sixth colour would add
    // MineBankAccountBack5 with no other change.
    for (int i = 0; i < cards.size(); ++i)
        images.append({QStringLiteral("MineBankAccountBack%1").arg(i), backdrop, cards.at(i)});
    return images;
}
} // namespace

// A function-local static, so the groups run once, on the first call, and later calls return the
// same list. The order of the groups here sets the order of registration.
const QList<AppImage> &appImageTable() {
    static const QList<AppImage> table = tabImages() + sharedImages() + memberImages() + mineBodyImages() +
                                         homeImages() + menuBodyImages() + depositImages() + accountImages();
    // Returning a reference stays valid for the rest of the run because the list is static.
    return table;
}

// Registers each entry in table order. An entry with a mark goes to registerMark with its colour
// and Theme::white(); any other goes to registerImage with its source and tint.
void registerAppImages() {
    for (const AppImage &image : appImageTable()) {
        // The presence of a mark, not an empty source, picks the path; a mark entry's source is
        // never passed on.
        if (image.mark)
            kit::Images::registerMark(image.name, *image.mark, image.color, Theme::white());
        else
            kit::Images::registerImage(image.name, image.source, image.color);
    }
}
