#include "FontWarmUp.h"

#include <QFontMetrics>
#include <QTimer>

namespace kit {

FontWarmUp::FontWarmUp(QList<QFont> fonts, QString sample, QObject *parent)
    : QObject(parent), m_fonts(std::move(fonts)), m_sample(std::move(sample)) {
    QTimer::singleShot(0, this, &FontWarmUp::loadNext);
}

void FontWarmUp::loadNext() {
    if (m_next >= m_fonts.size())
        return;
    // Shaping the sample loads the font's engine and, for each script, the fallback engine that draws it.
    QFontMetrics(m_fonts.at(m_next)).horizontalAdvance(m_sample);
    ++m_next;
    // Behind whatever else has arrived meanwhile: a waited-for answer is handled before the next font.
    QTimer::singleShot(0, this, &FontWarmUp::loadNext);
}

} // namespace kit
