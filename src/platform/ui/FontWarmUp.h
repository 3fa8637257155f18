#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

namespace kit {

// Loads the text engines of the given fonts ahead of their first use, one font per turn of the event loop,
// so that time spent waiting on something else (the secret store at start-up) is not idle. The first font
// also pays for reading the font configuration. Stops when destroyed: a font not reached by then loads at
// its first use, as it would without this.
class FontWarmUp : public QObject {
    Q_OBJECT
public:
    // `sample` holds a character of each script the fonts will draw.
    FontWarmUp(QList<QFont> fonts, QString sample, QObject *parent = nullptr);

    // How many of the fonts have been loaded so far.
    qsizetype loaded() const { return m_next; }

private:
    void loadNext();

    QList<QFont> m_fonts;
    QString m_sample;
    qsizetype m_next = 0;
};

} // namespace kit
