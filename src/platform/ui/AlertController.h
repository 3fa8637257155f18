#pragma once

#include "platform/ui/AlertAction.h"
#include "platform/ui/ViewController.h"

class QAbstractButton;

namespace kit {

// A centred alert or a bottom action sheet, presented over the current screen. Buttons carry the action
// titles as objectName and accessible name.
class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    AlertController(const QString &title, const QString &message, Style style = Style::Alert,
                    QObject *parent = nullptr);

    QString alertTitle() const { return m_alertTitle; }
    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }

    // Alerts keep the order of addition; action sheets put the cancel action last.
    void addAction(const AlertAction &action);
    QList<AlertAction> actions() const { return m_actions; }

    // The button of the action with that title, once the view is loaded; nullptr otherwise.
    QAbstractButton *button(const QString &title) const;

    // Escape answers as the cancel action; without one, as the only action, else it closes running none.
    void performEscape() override;

protected:
    void loadView() override;

private:
    void trigger(int index);
    QWidget *buildBox();
    QWidget *buildButtons();

    QString m_alertTitle;
    QString m_message;
    Style m_style;
    QList<AlertAction> m_actions;
    QList<QAbstractButton *> m_buttons;
    bool m_triggered = false;
};

} // namespace kit
