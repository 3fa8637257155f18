#pragma once

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ScrollView.h"

#include <QList>
#include <QPointer>
#include <optional>

// A form's column on the app's background: rows top to bottom in a scroll view, each a gap below the one
// above, placed once with kit::AnchorLayout. The content is as tall as the rows (plus the bottom margin) and
// follows them when a row grows or shrinks; the focused field is scrolled into sight, as the phone's keyboard
// would push the form up.
//
//     auto *form = new FormColumn(view());
//     kit::AnchorLayout::of(view())->place(form).edges(view());
//     form->addRow(m_cardField, 10, TitledField::fieldHeight);   // full width less the side insets
//     form->addRow(m_amountField, 5, TitledField::fieldHeight);
//     form->addCentredRow(m_submitBtn, {245, 45}, 25);
class FormColumn : public kit::ScrollView {
    Q_OBJECT
public:
    static constexpr qreal defaultSideInset = 15;
    static constexpr qreal defaultBottomMargin = 10;
    // Space kept around a field scrolled into sight.
    static constexpr qreal focusMargin = 10;

    explicit FormColumn(QWidget *parent = nullptr);
    ~FormColumn() override;

    // Adds `row` (taken into the column) `gap` below the last row (below the top for the first), across the
    // column less the side insets; without a height it takes its content's height.
    QWidget *addRow(QWidget *row, qreal gap, std::optional<qreal> height = std::nullopt);
    // The same at a fixed size, centred across the column.
    QWidget *addCentredRow(QWidget *row, const QSizeF &size, qreal gap);
    // Centred at a fixed width, as tall as its content.
    QWidget *addCentredRow(QWidget *row, qreal width, qreal gap);
    // A new height for a row (a list of tips that grew); the rows below move and the content follows.
    void setRowHeight(QWidget *row, qreal height);
    QList<QWidget *> rows() const;

    qreal bottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(qreal margin);

    // Scrolls so that `widget` (anywhere in the column) stands in sight with the focus margin around it.
    void showInView(QWidget *widget);
    // Content height from the last row's bottom; called by itself whenever a row moves or resizes.
    void updateContentSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *append(QWidget *row);
    kit::AnchorTarget belowLastRow(qreal gap) const;
    void focusChanged(QWidget *old, QWidget *now);

    QList<QPointer<QWidget>> m_rows;
    qreal m_bottomMargin = defaultBottomMargin;
};
