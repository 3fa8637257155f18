/*
 * Shows a web page full size and links it to the app. On each appearance the screen makes the web
 * view if it has none, registers the "Tavrix" message handler, and swaps the user scripts for one
 * that writes or removes the stored login in player-site pages. It then loads urlStr, but only
 * when that is an http or https address. On each disappearance it removes the handler and may drop
 * the view. Messages from main frames of operator origins become an address, with any form data
 * added as its query, which opens in the external browser. Keyboard changes save and restore the
 * scroll position, and orientation changes go to two hooks.
 */
#include "BaseWebController.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewStyle.h"
#include "platform/web/ExternalBrowser.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Name of the bridge that pages post to. It is added on each appearance and removed on each
// disappearance.
const QString scriptHandlerName = QStringLiteral("Tavrix");
const QString routeMarker = QStringLiteral("#/");

// A single-quoted script string whose value is exactly `text`.
QString scriptString(const QString &text) {
    // Escapes what would end the literal or break its line: backslash, single quote, CR, LF and
    // the two Unicode line separators, which script parsers treat as line ends. For example, a'b
    // becomes 'a\'b'.
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\'':
            escaped += QStringLiteral("\\'");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case 0x2028:
            escaped += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            escaped += QStringLiteral("\\u2029");
            break;
        default:
            escaped += c;
        }
    }
    return u'\'' + escaped + u'\'';
}

// Runs `statement` only in the main frame of a page of one of `origins`: same scheme, host and port.
QString onOriginsOnly(const QStringList &origins, const QString &statement) {
    QStringList quoted;
    for (const QString &origin : origins)
        quoted.append(scriptString(origin));
    // Origins are quoted one by one, giving ['o1', 'o2'].indexOf(window.location.origin). The
    // top-frame test keeps framed pages out, and the try swallows errors such as storage the page
    // may not reach.
    return QStringLiteral(
               "(function () {\n"
               "    if (window !== window.top || [%1].indexOf(window.location.origin) < 0) return;\n"
               "    try { %2 } catch (e) {}\n"
               "})();")
        .arg(quoted.join(QStringLiteral(", ")), statement);
}

// Text of a JSON value for a query. Strings are used as they are, numbers go through QVariant,
// booleans become true or false, objects and arrays become compact JSON, and null or undefined
// become empty text.
QString plainText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return value.toVariant().toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

QString percentEncoded(const QString &text) {
    // Only unreserved characters (letters, digits, - . _ ~) stay as they are. For example, a space
    // becomes %20 and & becomes %26.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The record the player site's pages read for `account`; nullopt without "#/" in the address.
std::optional<QString> handOffJSON(const UserAccount &account, const QString &urlStr) {
    const qsizetype route = urlStr.indexOf(routeMarker);
    if (route < 0)
        return std::nullopt;
    // When urlStr ends in "#/games/3", app is "games/3", the text after the first "#/". Token,
    // playerName and playerId come from the account.
    const QJsonObject record{{QStringLiteral("token"), account.token},
                             {QStringLiteral("playerName"), account.playerName},
                             {QStringLiteral("playerId"), account.playerId},
                             {QStringLiteral("app"), urlStr.mid(route + routeMarker.size())}};
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

// Adds an encoded query to the address's own one, so that it stays in front of any fragment.
QUrl withQuery(QUrl url, const QString &encodedQuery) {
    // With the query a=1 and the encoded text x=2, the address ends in ?a=1&x=2. TolerantMode
    // accepts the text that is already encoded.
    const QString existing = url.query(QUrl::FullyEncoded);
    url.setQuery(existing.isEmpty() ? encodedQuery : existing + u'&' + encodedQuery, QUrl::TolerantMode);
    return url;
}
} // namespace

BaseWebController::BaseWebController(QObject *parent) : BaseViewController(parent) {}

// No "javascript:", "file:" or app schemes.
bool BaseWebController::isWebAddress(const QUrl &url) {
    // The scheme is lower-cased, so HTTPS counts too. An address with no host, such as http:x, is
    // refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

BaseWebController::~BaseWebController() = default;

kit::WebView *BaseWebController::webView() {
    if (!m_webView)
        m_webView = makeWebView();
    return m_webView;
}

kit::WebView *BaseWebController::makeWebView() {
    kit::WebProfile::setUserAgentSuffix(QStringLiteral("Tavrix"));
    // In memory: these pages get the member's token (the hand-off, login-with-token addresses, and
    // wherever their links lead), and nothing of it may outlive the run.
    auto *webView = new kit::WebView(view(), kit::WebView::Storage::InMemory);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setShowsScrollIndicators(false);
    // Page messages go to openURLFromScriptMessage, which checks the frame and the origin itself.
    connect(webView, &kit::WebView::scriptMessageReceived, this,
            &BaseWebController::openURLFromScriptMessage);

    kit::ViewStyle::setBackgroundColor(view(), Theme::white());

    // Below whatever the subclass floats over the page.
    webView->lower();
    webView->show();
    m_webView = webView;
    // Full width down to the bottom; the top follows webViewTop.
    kit::AnchorLayout::of(view())
        ->place(webView)
        .left(kit::anchors::leftOf(view()))
        .right(kit::anchors::rightOf(view()))
        .bottom(kit::anchors::bottomOf(view()))
        .top(kit::anchors::topOf(view()) + m_webViewTop);
    return webView;
}

void BaseWebController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Connected once per view load. Both keyboard handlers check m_webView, since the view may not
    // exist yet or may have been released.
    connect(kit::Application::shared(), &kit::Application::deviceOrientationChanged, this,
            &BaseWebController::handleDeviceOrientation);
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, [this] {
        if (QGuiApplication::inputMethod()->isVisible())
            keyboardWillShow();
        else
            keyboardWillHide();
    });
}

void BaseWebController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Making the view here, not in viewDidLoad, means a screen that never appears never makes one.
    kit::WebView *page = webView();
    // Paired with the removal in viewWillDisappear, so the handler is not left registered while
    // the screen is hidden.
    page->addScriptMessageHandler(scriptHandlerName);
    // Runs before the load, so the hand-off script is in place when the new document is created.
    injectLoginHandOffScript();
    // Addresses come from the server (banners among them): only web pages load, never a script or a file.
    const QUrl url(m_urlStr, QUrl::StrictMode);
    // An address that fails this leaves the current page as it is, though the handler and scripts
    // are already set up.
    if (!isWebAddress(url))
        return;
    // The load gives up after loadTimeoutMs, which is 60 seconds.
    page->load(url, loadTimeoutMs);
}

void BaseWebController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (m_webView)
        m_webView->removeScriptMessageHandler(scriptHandlerName);
}

void BaseWebController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Only screens that opted in drop the view. The QPointer also reads as null if the view was
    // destroyed elsewhere.
    if (!m_releasesWebViewWhenHidden || !m_webView)
        return;
    m_webView->hide();
    m_webView->deleteLater();
    // Cleared so that the next webView() call makes a fresh view, which viewWillAppear then loads.
    m_webView = nullptr;
}

void BaseWebController::setWebViewTop(double top) {
    // The value is kept for a view made later; an existing view's top constraint moves at once.
    m_webViewTop = top;
    if (m_webView)
        kit::AnchorLayout::of(view())->setConstant(m_webView, kit::Edge::Top, top);
}

QStringList BaseWebController::loginHandOffOrigins() {
    QStringList origins;
    for (const kit::WebOrigin &origin : AppConfig::shared().playerSiteOrigins())
        origins.append(origin.serialized());
    return origins;
}

std::optional<QString> BaseWebController::buildLoginHandOffJSON() const {
    const std::optional<UserAccount> account = UserAccount::load();
    // The same record that injectLoginHandOffScript stores.
    return account ? handOffJSON(*account, m_urlStr) : std::nullopt;
}

void BaseWebController::injectLoginHandOffScript() {
    kit::WebView *page = webView();
    // Scripts from the previous appearance go first, so a changed login or address never leaves an
    // old record script in place.
    page->removeAllUserScripts();
    const QStringList origins = loginHandOffOrigins();
    // With no player sites configured, no script is added at all.
    if (origins.isEmpty())
        return;
    QString statement;
    const std::optional<UserAccount> account = UserAccount::load();
    // There are three cases. A member and "#/" in the address write the record; no member removes
    // it; a member without "#/" gets no script, so the stored record stays as it was.
    if (const std::optional<QString> json = account ? handOffJSON(*account, m_urlStr) : std::nullopt)
        statement = QStringLiteral("window.localStorage.setItem('jsonTavrix', %1);").arg(scriptString(*json));
    else if (!account)
        // A logged-out app leaves no token behind in the player site's storage.
        statement = QStringLiteral("window.localStorage.removeItem('jsonTavrix');");
    if (!statement.isEmpty())
        page->addUserScript(kit::UserScript{onOriginsOnly(origins, statement),
                                            kit::UserScript::InjectionTime::DocumentCreation, true});
}

bool BaseWebController::acceptsScriptMessage(const kit::ScriptMessage &message) const {
    // Only messages from the top frame are taken, and only while the page's current origin is one
    // of the operator origins; all others are ignored.
    return message.isMainFrame && m_webView &&
           AppConfig::shared().operatorOrigins().contains(kit::WebOrigin::of(m_webView->url()));
}

void BaseWebController::openURLFromScriptMessage(const kit::ScriptMessage &message) {
    if (!acceptsScriptMessage(message))
        return;
    QUrl address;
    // A string body is the address itself. An object body needs a string url and an object
    // formData, which is merged into the query. Any other body leaves the address empty, and
    // isWebAddress refuses it.
    if (message.body.isString()) {
        address = QUrl(message.body.toString(), QUrl::TolerantMode);
    } else if (message.body.isObject()) {
        const QJsonObject body = message.body.toObject();
        const QJsonValue url = body.value(QStringLiteral("url"));
        const QJsonValue formData = body.value(QStringLiteral("formData"));
        if (!url.isString() || !formData.isObject())
            return;
        // mid(1) drops the leading "?". For example, url ".../pay?id=7" with formData {"sum": 5}
        // becomes ".../pay?id=7&sum=5".
        address = withQuery(QUrl(url.toString(), QUrl::TolerantMode),
                            queryStringFromDictionary(formData.toObject()).mid(1));
    }
    // Checked after the address is built, so only http and https addresses reach the external
    // browser.
    if (isWebAddress(address))
        kit::ExternalBrowser::shared().open(address);
}

QString BaseWebController::queryStringFromDictionary(const QJsonObject &dictionary) {
    QStringList pairs;
    // QJsonObject gives its keys in sorted order, so {"b":1,"a":"x y"} gives ?a=x%20y&b=1. An
    // empty object gives "?" alone.
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it)
        pairs.append(percentEncoded(it.key()) + u'=' + percentEncoded(plainText(it.value())));
    return u'?' + pairs.join(u'&');
}

void BaseWebController::keyboardWillShow() {
    if (m_webView)
        m_contentOffset = m_webView->scrollPosition();
}

void BaseWebController::keyboardWillHide() {
    if (m_webView)
        m_webView->setScrollPosition(m_contentOffset);
}

void BaseWebController::handleDeviceOrientation() {
    const kit::Orientation orientation = kit::Application::shared()->deviceOrientation();
    // An orientation that is neither landscape nor portrait calls neither hook.
    if (kit::isLandscape(orientation))
        didEnterLandscape();
    else if (kit::isPortrait(orientation))
        didEnterPortrait();
}
