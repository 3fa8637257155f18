#pragma once

#include <QBitArray>
#include <QObject>
#include <QTimer>
#include <functional>

// A form's fields judged on their edits, where edits that arrive together (a paste, keys that queued up while
// the window was busy) are one burst: each field edited is judged once, with the text the burst left, when
// the window is free again, or at once when the form asks (before it sends).
class EditBurst : public QObject {
    Q_OBJECT
public:
    using Judge = std::function<void(int field)>;

    EditBurst(int fieldCount, Judge judge, QObject *parent = nullptr);

    // The field was edited; it is judged when the window is free again.
    void note(int field);
    // Judges the edited fields now, in their order.
    void judgeNow();
    bool isPending() const;

private:
    Judge m_judge;
    QBitArray m_edited;
    QTimer m_timer;
};
