#pragma once

#include "platform/ui/RemoteImageView.h"

#include <QAccessibleWidget>
#include <QTimer>

// The receiving account's QR picture. Holding a press for half a second is its long press, and so are the
// context-menu click and key, as the desktop's way of asking for a picture's actions.
class ManualConfirmQrCodeView : public kit::RemoteImageView {
    Q_OBJECT
public:
    static constexpr int longPressMs = 500;

    explicit ManualConfirmQrCodeView(QWidget *parent = nullptr);

Q_SIGNALS:
    void longPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Space and Return open the sheet, as a long press and a screen reader's press do.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTimer m_pressTimer;
    QPoint m_pressPos;
};

// The picture as a screen reader sees it: a graphic whose press and menu actions do what a long press does.
class ManualConfirmQrCodeAccessible : public QAccessibleWidget {
public:
    explicit ManualConfirmQrCodeAccessible(ManualConfirmQrCodeView *view);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    static void installFactory();
};
