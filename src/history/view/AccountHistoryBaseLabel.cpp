/*
 * Paints the label's text itself instead of using QLabel's painting. The text is wrapped with
 * QTextLayout into at most two centred lines, the lines are cached by text and width, and the
 * block is centred vertically.
 */
#include "AccountHistoryBaseLabel.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"

#include <QPainter>
#include <QTextLayout>

AccountHistoryBaseLabel::AccountHistoryBaseLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(this, Theme::lightGray());
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

QStringList AccountHistoryBaseLabel::shownLines() const {
    // The cache is keyed on both text and width, so a resize alone forces a fresh wrap.
    if (m_linesText != text() || m_linesWidth != width()) {
        m_linesText = text();
        m_linesWidth = width();
        m_lines = wrappedLines();
    }
    return m_lines;
}

namespace {
// Breaking a word anywhere costs the square of its length; two lines of a cell never hold more than this.
constexpr qsizetype maxLaidOutLength = 1000;
} // namespace

// Wraps at word boundaries where there are any, else anywhere (Chinese text has no spaces).
QStringList AccountHistoryBaseLabel::wrappedLines() const {
    QStringList lines;
    // Only the first maxLaidOutLength characters are laid out. The tail of a longer text could
    // only fall inside the ellipsis.
    const QString full = text().left(maxLaidOutLength);
    if (full.isEmpty())
        return lines;
    QTextLayout layout(full, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // A label that is not yet sized has width 0, and the floor of 1 still lets the layout produce
    // lines.
    const int lineWidth = qMax(1, width());
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // The last allowed line takes the whole rest of the text, with whitespace collapsed,
        // elided to the width. With maximumLines 2 this happens on the second line, and nothing
        // after it is laid out.
        if (lines.size() == maximumLines - 1) {
            const QString rest = full.mid(line.textStart()).simplified();
            lines << fontMetrics().elidedText(rest, Qt::ElideRight, lineWidth);
            break;
        }
        // Trimming drops the spaces left at a word break, so centring is not skewed.
        lines << full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void AccountHistoryBaseLabel::paintEvent(QPaintEvent *) {
    const QStringList lines = shownLines();
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().lineSpacing();
    // With integer division, height 40, spacing 16 and two lines give a top of (40 − 32) / 2 = 4.
    const int top = (height() - lineHeight * int(lines.size())) / 2;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(0, top + i * lineHeight, width(), lineHeight), Qt::AlignCenter, lines.at(i));
}
