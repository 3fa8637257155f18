#pragma once

#include "platform/core/KeptChoice.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace kit {
class SeenTimer;
class ViewController;
} // namespace kit

// Tells the member that the item chosen in a list that came again is gone and which one is shown in its
// place, in the one wording of kit::KeptChoice: in the screen's line for it (a toast where the screen has
// none), and as the accessible description of the control that holds the choice, until the member picks
// again. A submit on the screen waits (whyWait) until the member has seen the new item for a second,
// counted only while the screen is the one seen in an active app.
//
//     m_cardNotice = new ChoiceNotice(this);
//     m_cardNotice->showIn(m_cardNoticeLbl);
//     m_cardNotice->describe(m_bankCardContainer->strip());
//     ...
//     if (const auto replaced = m_bankCardContainer->setItems(accounts))
//         m_cardNotice->tell(*replaced);
class ChoiceNotice : public QObject {
    Q_OBJECT
public:
    explicit ChoiceNotice(kit::ViewController *screen);

    // What any list tells (a press on an item gone, the focus moved off an item that left) shows as a toast;
    // once, from the base screens.
    static void tellForLists();

    // The line that says it: shown with the text, hidden and taking no height without one.
    void showIn(QLabel *line);
    // The screen's own way to show it (empty text: nothing to show).
    void showWith(std::function<void(const QString &text)> show);
    // A control whose accessible description says it too.
    void describe(QWidget *control);

    void tell(const kit::KeptChoice::Replaced &replaced);
    // The member picked: the word and the wait go.
    void clear();

    QString text() const;
    // Why a submit waits now; empty when it need not.
    QString whyWait() const;

Q_SIGNALS:
    // The text or the wait changed: a screen lays out again and judges its submit again.
    void changed();

private:
    void show(const QString &text);

    kit::SeenTimer *m_seen = nullptr;
    std::optional<kit::KeptChoice::Replaced> m_replaced;
    QPointer<QLabel> m_line;
    std::function<void(const QString &)> m_show;
    QList<QPointer<QWidget>> m_described;
};
