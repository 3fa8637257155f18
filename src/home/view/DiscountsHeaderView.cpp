#include "DiscountsHeaderView.h"

#include "app/model/Theme.h"
#include "home/view/DiscountsHeaderBtn.h"

DiscountsHeaderView::DiscountsHeaderView(QWidget *parent) : kit::ScrollView(parent) {
    setObjectName(QStringLiteral("discountsHeaderView"));
    setBackgroundColor(Theme::white());
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setFixedHeight(int(barHeight));
    setContentSize(QSizeF(margin, barHeight));
}

QList<DiscountsHeaderBtn *> DiscountsHeaderView::buttons() const {
    return contentView()->findChildren<DiscountsHeaderBtn *>(QString(), Qt::FindDirectChildrenOnly);
}

int DiscountsHeaderView::selectedIndex() const {
    const QList<DiscountsHeaderBtn *> all = buttons();
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i)->isSelected())
            return i;
    return -1;
}

void DiscountsHeaderView::setSections(const QList<DiscountsBodySectionModel> &sections, int selected) {
    m_sections = sections;
    // The old buttons go at once, so that a test or a screen reader never meets a left-over one.
    qDeleteAll(buttons());
    m_preBtn = nullptr;
    for (int i = 0; i < sections.size(); ++i) {
        auto *button = new DiscountsHeaderBtn(sections.at(i).name, contentView());
        button->setObjectName(QStringLiteral("discountsHeaderBtn%1").arg(i));
        const QSize size = button->sizeHint();
        const qreal left = m_preBtn ? m_preBtn->x() + m_preBtn->width() + margin : margin;
        button->setGeometry(int(left), int((barHeight - size.height()) / 2), size.width(), size.height());
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
        button->show();
        m_preBtn = button;
    }
    const qreal width = m_preBtn ? m_preBtn->x() + m_preBtn->width() + margin : margin;
    setContentSize(QSizeF(width, barHeight));
    const QList<DiscountsHeaderBtn *> all = buttons();
    if (selected >= 0 && selected < all.size()) {
        markButton(all.at(selected));
        scrollToButton(all.at(selected), false);
    } else {
        setContentOffset(QPointF(0, 0));
    }
}

void DiscountsHeaderView::btnClickedWithBtn(DiscountsHeaderBtn *button) {
    markButton(button);
    scrollToButton(button, true);
    if (m_clickedHandler)
        m_clickedHandler(int(buttons().indexOf(button)));
}

void DiscountsHeaderView::markButton(DiscountsHeaderBtn *button) {
    for (DiscountsHeaderBtn *each : buttons())
        each->setSelected(each == button);
}

void DiscountsHeaderView::scrollToButton(DiscountsHeaderBtn *button, bool animated) {
    const qreal centre = QRectF(button->geometry()).center().x();
    const qreal x = centredOffset(centre, contentSize().width(), viewport()->width());
    setContentOffset(QPointF(x, 0), animated);
}

qreal DiscountsHeaderView::centredOffset(qreal centre, qreal contentWidth, qreal width) {
    qreal x = 0;
    if (centre < width / 2)
        x = 0;
    else if (contentWidth < centre + width / 2)
        x = contentWidth - width;
    else
        x = centre - width / 2;
    return qBound<qreal>(0, x, qMax<qreal>(0, contentWidth - width));
}
