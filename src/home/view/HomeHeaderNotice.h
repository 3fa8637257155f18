#pragma once

#include "home/model/HomeAnnouncementsModel.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

// The announcement line under the banners: a loudspeaker and, in a clipping box beside it, the text moving
// from right to left one point per tick. The owner starts and pauses it and sets its text.
class HomeHeaderNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr int tickIntervalMs = 30;

    explicit HomeHeaderNotice(QWidget *parent = nullptr);

    QList<std::shared_ptr<HomeAnnouncementsModel>> items() const { return m_items; }
    void setItems(const QList<std::shared_ptr<HomeAnnouncementsModel>> &items) { m_items = items; }

    QLabel *imgView() const { return m_imgView; }
    QWidget *lblBack() const { return m_lblBack; }
    QLabel *lbl() const { return m_lbl; }
    QTimer *timer() const { return m_timer; }

    // A new text enters again from the right edge of the box.
    void setText(const QString &text);
    // Moves at once and then every tick; pausing leaves the text where it is.
    void start();
    void pause();
    bool isRunning() const;

    // One step: a point to the left, or back to the right edge once the text has left the box.
    void tick();

private:
    QList<std::shared_ptr<HomeAnnouncementsModel>> m_items;
    QLabel *m_imgView;
    QWidget *m_lblBack;
    QLabel *m_lbl;
    QTimer *m_timer;
};
