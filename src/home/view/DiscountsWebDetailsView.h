#pragma once

#include "home/view/DiscountsDetailsView.h"

class HtmlWebView;

// The details of a promotion in the app's HTML view (no login hand-off, no script bridge).
class DiscountsWebDetailsView : public DiscountsDetailsView {
    Q_OBJECT
public:
    explicit DiscountsWebDetailsView(QWidget *parent = nullptr);

    void loadDocument(const QString &html) override;
    void measureHeight(std::function<void(const QVariant &)> done) override;

    HtmlWebView *webView() const { return m_webView; }

private:
    HtmlWebView *m_webView;
};
