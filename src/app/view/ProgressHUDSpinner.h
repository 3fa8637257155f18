#pragma once

#include <QWidget>

class QTimer;

// The wait overlay's spinner: twelve white strokes turning while the spinner is shown.
class ProgressHUDSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressHUDSpinner(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};
