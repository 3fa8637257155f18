#pragma once

#include "app/model/Theme.h"
#include "app/view/SegmentButton.h"
#include "platform/core/KeptChoice.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <functional>

// The one bar of segments (categories, types, tabs of a list): capsules or titles over an underline, side
// by side or stacked, scrolling when they do not fit. One segment is selected; a press on a segment (tap,
// Space, a screen reader's press) selects it, scrolls it into sight and calls the press action with its
// index.
//
//     m_typeBar = new SegmentBar(SegmentBar::underlined(), view());
//     m_typeBar->setTitles({u"全部"_s, u"存款"_s, u"取款"_s}, 0);
//     m_typeBar->setPressed([this](int index) { typeChosen(index); });
class SegmentBar : public kit::ScrollView {
    Q_OBJECT
public:
    struct Look {
        SegmentButton::Style style = SegmentButton::Style::Underlined;
        Theme::TextStyle textStyle = Theme::TextStyle::Callout;
        Qt::Orientation orientation = Qt::Horizontal;
        qreal thickness = 44;     // the bar's height (its width when stacked)
        qreal leading = 0;        // before the first segment
        qreal spacing = 0;        // between two segments
        qreal trailing = 0;       // after the last segment
        qreal titlePadding = 0;   // on each side of a title
        qreal minimumLength = 0;  // a segment's least width (height when stacked)
        bool fillsLength = false; // segments share the bar's whole length equally
        qreal segmentLength = 0;  // a fixed length for each segment, when set
        qreal underlineWidth = 0; // 0: the segment's width
        qreal underlineHeight = 3;
        bool centresSelected = true;        // the selected segment scrolls to the middle where the bar allows
        QColor background = Theme::white(); // invalid: the scroll view's own
    };
    // The capsule bar (promotion categories) and the underlined one (game types, announcement categories).
    static Look capsules();
    static Look underlined();

    explicit SegmentBar(const Look &look = underlined(), QWidget *parent = nullptr);

    const Look &look() const { return m_look; }
    // One segment per title; `selected` out of range selects nothing.
    void setTitles(const QStringList &titles, int selected = 0);
    // Segments of a feature's own look (taken over by the bar), selected as the titles are.
    void setSegments(const QList<SegmentButton *> &segments, int selected = 0);
    // Segments for the items of a list that can come again, each under its item's own key (an id, never a
    // place): the selection stays on `selectedKey` wherever that item now stands, and goes to the first
    // segment when it is gone, which is handed back for the screen to tell. A segment whose key and title
    // stay keeps its widget, and with it the keyboard focus; `make` makes the segment of item `index` for the
    // others (a plain title when unset).
    using MakeSegment = std::function<SegmentButton *(int index)>;
    std::optional<kit::KeptChoice::Replaced> setKeyedSegments(const QStringList &keys,
                                                              const QStringList &titles,
                                                              const QString &selectedKey,
                                                              const MakeSegment &make = {});
    // Object names "<prefix><index>" for the segments made from now on.
    void setSegmentNamePrefix(const QString &prefix) { m_namePrefix = prefix; }

    QList<SegmentButton *> segments() const;
    SegmentButton *segment(int index) const;
    int count() const { return int(m_segments.size()); }
    int selectedIndex() const;
    // The key of a keyed segment (empty for segments set without keys).
    QString keyAt(int index) const { return m_keys.value(index); }
    QString selectedKey() const { return keyAt(selectedIndex()); }
    // Selects without calling the press action; -1 clears the selection.
    void setSelectedIndex(int index, bool animated = false);
    void setPressed(std::function<void(int index)> pressed) { m_pressed = std::move(pressed); }
    // The rule under the selected segment of an underlined bar (hidden while nothing is selected).
    QWidget *underline() const { return m_underline; }

    // The offset that centres a segment whose middle is at `centre` in content `length` long, in a bar
    // `visible` long, kept within the content.
    static qreal centredOffset(qreal centre, qreal length, qreal visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearSegments();
    void discard(SegmentButton *segment);
    void adopt(SegmentButton *segment, int index, const QString &key = {});
    void layoutSegments();
    qreal lengthOf(SegmentButton *segment) const;
    void pressSegment(SegmentButton *segment);
    void markSelected(int index);
    void scrollToSelected(bool animated);
    void placeUnderline();

    Look m_look;
    QList<QPointer<SegmentButton>> m_segments;
    QStringList m_keys;       // beside m_segments
    kit::KeptChoice m_choice; // over the keyed segments
    // Where each segment starts and how long it is, before snapping to pixels: the underline centres on it.
    QList<std::pair<qreal, qreal>> m_extents;
    QPointer<SegmentButton> m_selected;
    QPointer<SegmentButton> m_pressing;
    QWidget *m_underline = nullptr;
    QString m_namePrefix = QStringLiteral("segment");
    std::function<void(int)> m_pressed;
};
