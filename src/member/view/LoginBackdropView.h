#pragma once

#include <QImage>
#include <QWidget>

// The login screen's root view: the backdrop image stretched over the whole screen. Only the image's drawn
// part is stretched, so that a themed artwork with a transparent rim still covers every edge.
class LoginBackdropView : public QWidget {
    Q_OBJECT
public:
    explicit LoginBackdropView(const QString &imageName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QRect drawnRect(const QImage &image);

    QImage m_image;
};
