#pragma once

#include "platform/web/WebView.h"

#include <functional>

// A small web view for HTML fragments from the server (promotion details). Owners load
// htmlDocument(body) with loadHtml() and no base address. The view stays on that document: a tapped web
// link opens in the external browser, and nothing else leaves it.
class HtmlWebView : public kit::WebView {
    Q_OBJECT
public:
    explicit HtmlWebView(QWidget *parent = nullptr);

    // Called with the view after each completed load (the owner reads the page's height there).
    std::function<void(HtmlWebView *)> didFinish() const { return m_didFinish; }
    void setDidFinish(std::function<void(HtmlWebView *)> didFinish) { m_didFinish = std::move(didFinish); }

private:
    std::function<void(HtmlWebView *)> m_didFinish;
};

// The fragment inside a complete page with the fixed mobile style; the body is taken as it is.
QString htmlDocument(const QString &body);
