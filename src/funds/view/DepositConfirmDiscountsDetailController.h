#pragma once

#include "app/view/BaseViewController.h"

#include <QPointer>

class HtmlWebView;

// A promotion's HTML details over the whole screen; the opener sets the HTML and the title before the push.
class DepositConfirmDiscountsDetailController : public BaseViewController {
    Q_OBJECT
public:
    explicit DepositConfirmDiscountsDetailController(QObject *parent = nullptr);

    QString htmlString;

    HtmlWebView *webView();

protected:
    void viewDidLoad() override;

private:
    QPointer<HtmlWebView> m_webView;
};
