#pragma once

#include <QIcon>
#include <QObject>

namespace kit {

// A screen's entry in the tab bar. Images are drawn with their own colours (never tinted).
class TabBarItem : public QObject {
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QIcon image() const { return m_image; }
    void setImage(const QIcon &image);
    // Falls back to image() when not set.
    QIcon selectedImage() const { return m_selectedImage.isNull() ? m_image : m_selectedImage; }
    void setSelectedImage(const QIcon &image);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QIcon m_image;
    QIcon m_selectedImage;
};

} // namespace kit
