#pragma once

#include "app/model/Theme.h"

#include <QAbstractButton>

// One segment of a SegmentBar: a title in the theme's colour while selected and light gray otherwise,
// inside a capsule (selected: filled with the theme colour, the title white) or bare over the bar's
// underline. A feature may derive its own look (an icon over the title) and keep the selection.
class SegmentButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Capsule, Underlined };
    static constexpr int capsuleRadius = 15;
    static inline const QMargins capsuleInsets{10, 5, 10, 5};

    explicit SegmentButton(const QString &title, Style style = Style::Underlined,
                           Theme::TextStyle textStyle = Theme::TextStyle::Callout, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    Style style() const { return m_style; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    QColor titleColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    Style m_style;
    bool m_selected = false;
};
