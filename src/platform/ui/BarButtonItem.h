#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kit {

// One entry of a navigation bar side: a text button, an icon button, or a custom widget.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    BarButtonItem(const QString &title, std::function<void()> action, QObject *parent = nullptr);
    BarButtonItem(const QIcon &icon, std::function<void()> action, QObject *parent = nullptr);
    // Takes ownership of the widget; it is shown as it is and handles its own input.
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    QIcon icon() const { return m_icon; }
    QWidget *customView() const { return m_customView; }
    std::function<void()> action() const { return m_action; }

    // Accessible name of icon-only buttons (defaults to the title).
    QString accessibleName() const { return m_accessibleName.isEmpty() ? m_title : m_accessibleName; }
    void setAccessibleName(const QString &name) { m_accessibleName = name; }

    // Size the icon is drawn at (22 x 22 unless set; wide images such as a logo set their own).
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize &size) { m_iconSize = size; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void trigger() const;

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QIcon m_icon;
    QString m_accessibleName;
    QPointer<QWidget> m_customView;
    std::function<void()> m_action;
    QSize m_iconSize = QSize(22, 22);
    bool m_enabled = true;
};

} // namespace kit
