#pragma once

#include "app/view/SegmentButton.h"
#include <QImage>

// A category of the platform grid's strip: its icon over its name on a rounded background, white, or in the
// theme colour while selected.
class HomeFooterBtn : public SegmentButton {
    Q_OBJECT
public:
    static constexpr int iconSize = 23;

    explicit HomeFooterBtn(const QString &title, QWidget *parent = nullptr);

    // Loads the category's icon; the button shows its name alone until it arrives. The same address again
    // keeps the icon shown.
    void setIconUrl(const QString &url);
    QImage iconImage() const { return m_image; }

    QRect iconFrame() const;
    QRect titleFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QString m_iconUrl;
};
