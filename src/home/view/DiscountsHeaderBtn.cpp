#include "DiscountsHeaderBtn.h"

#include "app/model/Theme.h"

#include <QPainter>

namespace {
constexpr int cornerRadius = 15;
const QMargins contentInsets(10, 5, 10, 5);
} // namespace

DiscountsHeaderBtn::DiscountsHeaderBtn(const QString &title, QWidget *parent) : QAbstractButton(parent) {
    // A lone "&" in a server's category name is text, not a shortcut mark.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setFont(Theme::systemFont(15));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
}

void DiscountsHeaderBtn::setSelected(bool selected) {
    m_selected = selected;
    update();
}

QSize DiscountsHeaderBtn::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text()).grownBy(contentInsets);
}

void DiscountsHeaderBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::themeColor());
        const qreal radius = qMin<qreal>(cornerRadius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    painter.setPen(m_selected ? Theme::white() : Theme::lightGray());
    painter.drawText(rect().marginsRemoved(contentInsets), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
