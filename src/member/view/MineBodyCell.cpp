#include "MineBodyCell.h"

#include "MineItemBtn.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QAccessibleWidget>

using namespace kit::anchors;

namespace {
// The row only holds the entry buttons, which are the controls: as a group it has no press of its own.
QAccessibleInterface *rowFactory(const QString &className, QObject *object) {
    if (className != QLatin1String(MineBodyCell::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
}
} // namespace

MineBodyCell::MineBodyCell(QWidget *parent) : RoundedCardCell(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(rowFactory), true);
    Q_UNUSED(factoryInstalled)
    card()->setObjectName(QStringLiteral("mineBodyCard"));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(contentView());
    // Equal gaps at both ends and between the buttons: gap = (card width - 3 x 50) / 4.
    const qreal side = MineItemBtn::side;
    for (int i = 0; i < btnCount; ++i) {
        auto *button = new MineItemBtn(card());
        button->setObjectName(QStringLiteral("mineItemBtn%1").arg(i));
        connect(button, &MineItemBtn::clicked, this, [this, i] { btnClickedWithBtn(i); });
        const qreal share = qreal(i + 1) / (btnCount + 1);
        layout->place(button)
            .left(widthOf(card()) * share + (i * side - share * btnCount * side))
            .size(QSizeF(side, side))
            .centerY(heightOf(card()) * 0.5);
        m_buttons.append(button);
    }
}

void MineBodyCell::setItems(std::optional<QList<MineBodyModel>> items) {
    m_items = std::move(items);
    updateButtons();
}

void MineBodyCell::updateButtons() {
    const QList<MineBodyModel> entries = m_items.value_or(QList<MineBodyModel>());
    for (int i = 0; i < btnCount; ++i) {
        MineItemBtn *button = m_buttons.at(i);
        const bool shown = i < entries.size();
        // Named by the entry's icon, so that an entry is found by what it is rather than where it sits.
        button->setObjectName(shown && !entries.at(i).img.isEmpty() ? entries.at(i).img
                                                                    : QStringLiteral("mineItemBtn%1").arg(i));
        button->setText(shown ? entries.at(i).title : QString());
        button->setIcon(shown ? QIcon(kit::Images::pixmap(entries.at(i).img, QSize(30, 30))) : QIcon());
        // A slot without an entry draws nothing; hidden, it takes no tap or focus and no screen reader finds
        // it.
        button->setVisible(shown);
    }
}

void MineBodyCell::btnClickedWithBtn(int index) {
    if (!m_items || index >= m_items->size() || !itemClickedHandler)
        return;
    itemClickedHandler(m_items->at(index));
}
