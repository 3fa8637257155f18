#pragma once

#include <QColor>
#include <QWidget>

namespace kit {

// A thin bar that fills from the left with the progress colour over the track colour, drawn at its own
// opacity so that a load can fade it in.
class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    // Clamped to 0...1.
    void setProgress(double progress);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);

    void setTrackTintColor(const QColor &color);
    void setProgressTintColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
    double m_alpha = 1;
    QColor m_trackColor = Qt::transparent;
    QColor m_progressColor = Qt::white;
};

} // namespace kit
