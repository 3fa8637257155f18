/*
 * Shows a promotion's HTML in a web view that fills the controller's view. viewDidLoad anchors the
 * view to every edge and loads htmlString once.
 */
#include "DepositConfirmDiscountsDetailController.h"

#include "app/view/HtmlWebView.h"
#include "platform/ui/AnchorLayout.h"

DepositConfirmDiscountsDetailController::DepositConfirmDiscountsDetailController(QObject *parent)
    : BaseViewController(parent) {}

HtmlWebView *DepositConfirmDiscountsDetailController::webView() {
    // Made on first access, so viewDidLoad's two calls share one view.
    if (!m_webView) {
        m_webView = new HtmlWebView(view());
        m_webView->setObjectName(QStringLiteral("webView"));
    }
    return m_webView;
}

void DepositConfirmDiscountsDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    kit::AnchorLayout::of(view())->place(webView()).edges(view());
    webView()->loadHtml(htmlDocument(htmlString));
}
