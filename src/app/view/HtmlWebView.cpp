/*
 * Sets up the web view for server HTML fragments. A viewport meta tag is added when the document
 * is ready, scroll indicators are off, and the view stays on the loaded document. didFinish is
 * called after each successful load. htmlDocument wraps a fragment in a page with fixed styles:
 * 14px paragraphs and full-width, bordered, centred tables.
 */
#include "HtmlWebView.h"

namespace {
const QString viewportScript =
    QStringLiteral("var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
                   "meta.setAttribute('content', 'width=device-width');   "
                   "document.getElementsByTagName('head')[0].appendChild(meta);");

const QString documentHead = QStringLiteral(
    "<head><meta charset=\"utf-8\"><meta name=\"viewport\" "
    "content=\"width=device-width,initial-scale=1.0,user-scalable=no\"><style>table {font-size: 14px "
    "!important;width: 100% !important;text-align: center;border: 1px solid #dee2e6;border-collapse: "
    "collapse;border-spacing: 0;}table td {border: 1px solid #dee2e6;padding: 0 !important;width: auto "
    "!important; word-wrap: break-word;word-break: break-all;overflow: hidden;text-align: center "
    "!important;vertical-align:middle !important;}table td span {font-size: 14px !important;text-align: "
    "center !important;vertical-align:middle !important;}p {font-size: 14px !important;}</style></head>");
} // namespace

HtmlWebView::HtmlWebView(QWidget *parent) : kit::WebView(parent) {
    addUserScript(kit::UserScript{viewportScript, kit::UserScript::InjectionTime::DocumentReady, true});
    setShowsScrollIndicators(false);
    // Server HTML is shown, never followed: a script or a refresh in it does not carry the view away.
    setStaysOnDocument(true);
    connect(this, &kit::WebView::loadFinished, this, [this](bool ok) {
        // A failed load, or one with no callback set, calls nothing.
        if (ok && m_didFinish)
            m_didFinish(this);
    });
}

// For example, "<p>x</p>" becomes "<html>", the style head, a full-width scrolling div holding
// "<p>x</p>", and then the closing tags; the body is inserted without escaping.
QString htmlDocument(const QString &body) {
    return QStringLiteral("<html>") + documentHead +
           QStringLiteral("<body><div style=\"overflow: auto;font-size: 14px !important;width: 100% "
                          "!important;\">") +
           body + QStringLiteral("</div></body></html>");
}
