#include "SelectableTitleBtn.h"

#include "app/model/Theme.h"

#include <QPainter>

SelectableTitleBtn::SelectableTitleBtn(const QString &title, qreal fontSize, QWidget *parent)
    : QAbstractButton(parent) {
    // A lone "&" in a server's name is text, not a shortcut mark.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setAccessibleName(title);
    setFont(Theme::systemFont(fontSize));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SelectableTitleBtn::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QColor SelectableTitleBtn::titleColor() const {
    return m_selected ? Theme::themeColor() : Theme::lightGray();
}

QSize SelectableTitleBtn::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

void SelectableTitleBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(titleColor());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
