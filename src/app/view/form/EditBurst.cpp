/*
 * Collects edited field indices in a bit array and judges each once, either when a zero-interval
 * single-shot timer fires after the queued events or at once on judgeNow.
 */
#include "EditBurst.h"

EditBurst::EditBurst(int fieldCount, Judge judge, QObject *parent)
    : QObject(parent), m_judge(std::move(judge)), m_edited(fieldCount) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &EditBurst::judgeNow);
}

void EditBurst::note(int field) {
    if (field < 0 || field >= m_edited.size())
        return;
    m_edited.setBit(field);
    // The timer is started only once per burst, so further edits join the pass already queued.
    if (!m_timer.isActive())
        m_timer.start();
}

void EditBurst::judgeNow() {
    m_timer.stop();
    for (int field = 0; field < m_edited.size(); ++field) {
        if (!m_edited.testBit(field))
            continue;
        // The bit clears before the judge runs, so an edit the judge itself notes queues a fresh
        // pass.
        m_edited.clearBit(field);
        if (m_judge)
            m_judge(field);
    }
}

bool EditBurst::isPending() const {
    return m_edited.count(true) > 0;
}
