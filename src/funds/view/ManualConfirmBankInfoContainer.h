#pragma once

#include "funds/model/ManualConfirmBodyModel.h"

#include <QImage>
#include <QWidget>
#include <functional>

class ManualConfirmBankInfoView;
class ManualConfirmQrCodeView;
class QLabel;

// The receiving-account card of a manual deposit: bank, card number, holder, the opening bank when the
// account names a branch, the remark to write on the transfer, and the account's QR picture when it has
// one. Its owner gives it its height.
class ManualConfirmBankInfoContainer : public QWidget {
    Q_OBJECT
public:
    explicit ManualConfirmBankInfoContainer(QWidget *parent = nullptr);

    const ManualConfirmBodyModel &item() const { return m_item; }
    void setItem(const ManualConfirmBodyModel &item);

    // Called with the shown picture on a long press of it; nothing happens before it has loaded.
    std::function<void(const QImage &image)> qrcodeLongPress;

    // The card's height for an account: rows, the opening-bank row and the picture as they are shown.
    static qreal heightFor(const ManualConfirmBodyModel &item);

    QLabel *tipsLbl() const { return m_tipsLbl; }
    ManualConfirmBankInfoView *titleView() const { return m_titleView; }
    ManualConfirmBankInfoView *noView() const { return m_noView; }
    ManualConfirmBankInfoView *nameView() const { return m_nameView; }
    ManualConfirmBankInfoView *branchView() const { return m_branchView; }
    ManualConfirmBankInfoView *remakView() const { return m_remakView; }
    ManualConfirmQrCodeView *qrcodeView() const { return m_qrcodeView; }

    void longGesture();

private:
    void build();
    void setShown(QWidget *view, bool shown, qreal height);

    ManualConfirmBodyModel m_item;
    QLabel *m_tipsLbl = nullptr;
    ManualConfirmBankInfoView *m_titleView = nullptr;
    ManualConfirmBankInfoView *m_noView = nullptr;
    ManualConfirmBankInfoView *m_nameView = nullptr;
    ManualConfirmBankInfoView *m_branchView = nullptr;
    ManualConfirmBankInfoView *m_remakView = nullptr;
    ManualConfirmQrCodeView *m_qrcodeView = nullptr;
};
