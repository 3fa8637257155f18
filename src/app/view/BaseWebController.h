#pragma once

#include "app/view/BaseViewController.h"

#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace kit {
class WebView;
struct ScriptMessage;
} // namespace kit

// Base of every screen that shows a web page full size. Loads `urlStr` each time it is about to appear,
// hands the stored login to the player site's pages, opens what pages ask for through the "Tavrix" bridge
// in the external browser, and passes orientation changes to two hooks.
class BaseWebController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int loadTimeoutMs = 60000;

    explicit BaseWebController(QObject *parent = nullptr);
    ~BaseWebController() override;

    QString urlStr() const { return m_urlStr; }
    void setUrlStr(const QString &urlStr) { m_urlStr = urlStr; }
    QPointF contentOffset() const { return m_contentOffset; }

    // Created on first use; the screen creates it when it first appears, not when its view loads.
    kit::WebView *webView();
    bool hasWebView() const { return !m_webView.isNull(); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // A screen that stays while hidden (a tab's root) may let its web view and page go once it has
    // disappeared: the page is loaded anew on every appearance anyway, and what it stores lives in the
    // profile, not in the view.
    void setReleasesWebViewWhenHidden(bool releases) { m_releasesWebViewWhenHidden = releases; }

    virtual void handleDeviceOrientation();
    virtual void didEnterLandscape() {}
    virtual void didEnterPortrait() {}

    // The hand-off record for the stored member and `urlStr`, as JSON text; nullopt without a member or
    // without "#/" in the address.
    std::optional<QString> buildLoginHandOffJSON() const;
    void openURLFromScriptMessage(const kit::ScriptMessage &message);
    // "?" and the entries as "key=value" joined with "&", keys and values percent-encoded.
    static QString queryStringFromDictionary(const QJsonObject &dictionary);

    // Whether the address is one that web pages load and the external browser opens: an absolute http or
    // https address.
    static bool isWebAddress(const QUrl &url);

    // Origins whose pages get the stored login, as pages read location.origin: the player sites.
    static QStringList loginHandOffOrigins();

protected:
    void viewDidLoad() override;

    // Distance of the web view's top edge from the top of the screen's view.
    double webViewTop() const { return m_webViewTop; }
    void setWebViewTop(double top);

    void injectLoginHandOffScript();
    void keyboardWillShow();
    void keyboardWillHide();

private:
    kit::WebView *makeWebView();
    bool acceptsScriptMessage(const kit::ScriptMessage &message) const;

    QString m_urlStr;
    QPointF m_contentOffset;
    QPointer<kit::WebView> m_webView;
    double m_webViewTop = 0;
    bool m_releasesWebViewWhenHidden = false;
};
