#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

namespace kit {
class Window;
}

// A keyboard-only member on each screen the tour shows. From an empty focus, Tab alone and then Shift+Tab
// alone go round the front focus scope (a sheet or panel, else the window); on a list or the tab bar the
// arrows walk its rows. Every control a screen reader can press that the screen holds must be reached in each
// round, on screen or scrolled out of sight (each scroll view and list is first scrolled through from end to
// end to find what it holds), no stop may come twice, and Tab must always move. What is to be reached is
// found from the screen reader's tree as the screen shows it, never from the kit's keyboard order, which the
// walk checks. A web page's content
// is the page's: a round that enters it ends there, and on such a screen each native control must be reached
// by one of the two rounds (Tab reaches what stands before the page, Shift+Tab what stands after it). In a
// sheet or panel Tab stays inside, and Escape closes it and gives the focus back to the control that opened
// it, where Space opens it again (the road goes on with it open). Only the focus and the lists' scroll
// positions move during the rounds, and the positions are put back.
class KeyWalk {
public:
    explicit KeyWalk(kit::Window *window);
    ~KeyWalk();

    // The control the tour is about to tap: it opens the sheet that may come.
    void touched(QWidget *control);
    void walk(const QString &screen);

    struct Failure {
        QString screen;
        QString keys;
        QString control;
        QString what;
    };
    const QList<Failure> &failures() const { return m_failures; }
    int screensWalked() const { return m_screens; }
    // The table of failures, one line each, or a line saying that every screen passed.
    QString report() const;

    // A control to be reached.
    struct Target {
        QString name;
        QAccessible::Id id = 0;
        QPointer<QWidget> widget; // null for a part of a widget (a link in a text)
        // In a list: the list and the item's place (or, in a section's header or footer, what the control
        // is), which outlast the widget (a scroll recycles it for another item or section).
        QPointer<QWidget> list;
        QString place;
        bool inRow = false; // the arrows reach it inside the list
        bool reached = false;
    };

private:
    struct Scope {
        QWidget *widget = nullptr;
        bool presented = false; // a sheet, panel or alert that Escape closes
        bool isAlert = false;   // an alert's buttons decide for the member; it is not reopened
    };

    // What one round reached, and whether it went into a web page (whose own keys then hold it).
    struct Round {
        QList<Target> targets;
        bool enteredPage = false;
    };

    Scope frontScope() const;
    QList<Target> pressables(QWidget *scope) const;
    QList<Target> survey(QWidget *scope) const;
    Round round(const QString &screen, const Scope &scope, bool forward, const QList<Target> &surveyed);
    void walkInside(QWidget *stop, QList<Target> &targets);
    void markReached(QList<Target> &targets) const;
    void escapeAndReopen(const QString &screen, const Scope &scope, int pressableCount);
    void fail(const QString &screen, const QString &keys, const QString &control, const QString &what);
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs) const;

    kit::Window *m_window;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_tapped; // the last control the tour tapped
    QMetaObject::Connection m_focusTracking;
    bool m_walking = false;
    QList<Failure> m_failures;
    int m_screens = 0;
};
