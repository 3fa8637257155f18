/*
 * Puts an HtmlWebView edge to edge inside the details view and forwards loading and measuring to
 * it, turning its finish callback into the didFinish signal.
 */
#include "DiscountsWebDetailsView.h"

#include "app/view/HtmlWebView.h"

#include <QVBoxLayout>

DiscountsWebDetailsView::DiscountsWebDetailsView(QWidget *parent)
    : DiscountsDetailsView(parent), m_webView(new HtmlWebView(this)) {
    m_webView->setObjectName(QStringLiteral("webView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    m_webView->setDidFinish([this](HtmlWebView *) { Q_EMIT didFinish(); });
}

void DiscountsWebDetailsView::loadDocument(const QString &html) {
    m_webView->loadHtml(html);
}

// The raw script result goes straight to done; checking its type is left to the caller.
void DiscountsWebDetailsView::measureHeight(std::function<void(const QVariant &)> done) {
    m_webView->evaluateJavaScript(QStringLiteral("document.body.scrollHeight"), std::move(done));
}
