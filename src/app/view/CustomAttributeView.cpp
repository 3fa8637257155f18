/*
 * Draws a run of styled text spans, each a CustomAttributeAction, and makes the spans that have
 * handlers touchable and reachable by keyboard. addAction collects the actions. At the first show,
 * buildText writes them into a QTextDocument one after another and records where each span sits.
 * layoutText then wraps the text to the width, places it by alignment and gives each action the
 * rectangles it covers. A press or key activation finds an action by these rectangles or by the
 * focused link index, runs its handler and paints a highlight that a one-second timer removes,
 * oldest first.
 */
#include "CustomAttributeView.h"

#include "CustomAttributeViewAccessible.h"
#include "app/model/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

CustomAttributeView::CustomAttributeView(QWidget *parent) : QWidget(parent) {
    CustomAttributeViewAccessible::installFactory();
    setObjectName(QStringLiteral("customAttributeView"));
    m_document.setDocumentMargin(0);
    QTextOption option = m_document.defaultTextOption();
    // Lines may break anywhere, so a long word wraps instead of running past the width.
    option.setWrapMode(QTextOption::WrapAnywhere);
    m_document.setDefaultTextOption(option);
}

CustomAttributeView *CustomAttributeView::centredLine(const QString &objectName, Theme::TextStyle style,
                                                      QWidget *parent) {
    auto *line = new CustomAttributeView(parent);
    line->setObjectName(objectName);
    line->setFont(Theme::font(style));
    line->setTextAlignment(Qt::AlignHCenter);
    return line;
}

void CustomAttributeView::addSpan(const QString &title, const QColor &color, bool underlined,
                                  CustomAttributeAction::Handler handler) {
    QTextCharFormat look;
    if (color.isValid())
        look.setForeground(color);
    if (underlined)
        look.setFontUnderline(true);
    // The highlight colour of such a span is Theme::clear().
    addAction(std::make_shared<CustomAttributeAction>(title, look, Theme::clear(), std::move(handler)));
}

void CustomAttributeView::addAction(const std::shared_ptr<CustomAttributeAction> &action) {
    // A null title is refused. An empty but non-null title is kept and adds a span of no length.
    if (!action || action->title.isNull())
        return;
    m_totalStr += action->title;
    m_actions.append(action);
    // The accessible name is all the text added so far.
    setAccessibleName(m_totalStr);
    if (action->handler)
        setFocusPolicy(Qt::TabFocus); // reachable without a pointer
}

void CustomAttributeView::setTextAlignment(Qt::Alignment alignment) {
    // Only the horizontal bits count: AlignHCenter | AlignVCenter keeps AlignHCenter.
    m_horAlignment = alignment & Qt::AlignHorizontal_Mask;
    if (m_isLoaded)
        layoutText();
}

QList<int> CustomAttributeView::selectedTags() const {
    QList<int> tags;
    for (const Highlight &highlight : m_highlights)
        tags.append(highlight.tag);
    return tags;
}

QFont CustomAttributeView::attributedFont() const {
    // WA_SetFont is set only when a font was given to this widget itself, as centredLine does;
    // otherwise the Callout style is used.
    if (testAttribute(Qt::WA_SetFont))
        return font();
    return Theme::font(Theme::TextStyle::Callout);
}

QColor CustomAttributeView::textColor() const {
    return m_textColor.value_or(Theme::black());
}

void CustomAttributeView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_isLoaded)
        buildText();
}

// Each span is styled at its own place in the text, so a title that occurs twice answers where it is touched.
void CustomAttributeView::buildText() {
    // Runs once, using the actions added up to this point.
    m_isLoaded = true;
    m_document.setDefaultFont(attributedFont());
    QTextCharFormat base;
    base.setFont(attributedFont());
    base.setForeground(textColor());
    QTextCursor cursor(&m_document);
    for (int i = 0; i < m_actions.size(); ++i) {
        CustomAttributeAction &action = *m_actions.at(i);
        // The base look comes first, and the action's attributes then override only what they set,
        // such as the colour.
        QTextCharFormat format = base;
        if (action.attributes)
            format.merge(*action.attributes);
        const int start = cursor.position();
        cursor.insertText(action.title, format); // plain text: titles may come from the server
        // Exactly one span per action, at the same index; layoutText and rectsFor depend on this.
        m_spans.append({start, cursor.position() - start});
        // selectedTags reports these tags, the index plus incremental.
        action.tag = i + incremental;
    }
    layoutText();
}

void CustomAttributeView::layoutText() {
    // The text wraps at the full width, and idealWidth then gives its widest line.
    m_document.setTextWidth(width());
    const qreal textWidth = qMin<qreal>(m_document.idealWidth(), width());
    // For example, with a width of 300 and text 200 wide, the inset is 50 when centred, 100 when
    // aligned right, and 0 otherwise.
    if (m_horAlignment & Qt::AlignHCenter)
        m_leftInset = (width() - textWidth) * 0.5;
    else if (m_horAlignment & Qt::AlignRight)
        m_leftInset = width() - textWidth;
    else
        m_leftInset = 0;
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions.at(i)->rects = rectsFor(m_spans.at(i));
    // The widget's height follows the wrapped text, rounded up.
    const int textHeight = qCeil(m_document.size().height());
    if (height() != textHeight)
        setFixedHeight(textHeight);
    updateGeometry();
    update();
}

QList<QRectF> CustomAttributeView::rectsFor(const Span &span) const {
    QList<QRectF> rects;
    const int end = span.start + span.length;
    for (QTextBlock block = m_document.findBlock(span.start); block.isValid() && block.position() < end;
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        // Adds the same inset that paintEvent translates by, so the hit areas match the drawn
        // text.
        const QPointF origin = layout->position() + QPointF(m_leftInset, 0);
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const int lineStart = block.position() + line.textStart();
            const int from = qMax(span.start, lineStart);
            const int to = qMin(end, lineStart + line.textLength());
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(from - block.position());
            const qreal x2 = line.cursorToX(to - block.position());
            const QRectF rect(origin.x() + x1, origin.y() + line.y(), x2 - x1, line.height());
            if (rect.width() > 0 && rect.height() > 0)
                rects.append(rect);
        }
    }
    return rects;
}

QSize CustomAttributeView::sizeHint() const {
    // Reflects the width of the last layout, since idealWidth depends on setTextWidth.
    return {qCeil(m_document.idealWidth()), qCeil(m_document.size().height())};
}

void CustomAttributeView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_isLoaded)
        layoutText();
}

void CustomAttributeView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Highlights are filled before the text is drawn, so they sit behind it.
    for (const Highlight &highlight : m_highlights)
        for (const QRectF &rect : highlight.rects)
            painter.fillRect(rect, highlight.color);
    // The range check matters because m_focusedLink is -1 after a backtab into a view with no
    // links.
    if (hasFocus() && m_focusedLink >= 0 && m_focusedLink < links().size()) {
        painter.setPen(QPen(textColor(), 1, Qt::DotLine));
        for (const QRectF &rect : links().at(m_focusedLink)->rects)
            painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.translate(m_leftInset, 0);
    m_document.drawContents(&painter);
}

std::shared_ptr<CustomAttributeAction> CustomAttributeView::actionAt(const QPointF &point) const {
    // When rects overlap, the first action in the order added wins.
    for (const auto &action : m_actions)
        for (const QRectF &rect : action->rects)
            if (rect.contains(point))
                return action;
    return nullptr;
}

QList<std::shared_ptr<CustomAttributeAction>> CustomAttributeView::links() const {
    QList<std::shared_ptr<CustomAttributeAction>> links;
    // Links are the actions that have a handler; m_focusedLink indexes this list, not m_actions.
    for (const auto &action : m_actions)
        if (action->handler)
            links.append(action);
    return links;
}

void CustomAttributeView::mousePressEvent(QMouseEvent *event) {
    // The handler runs before the highlight is added.
    if (const std::shared_ptr<CustomAttributeAction> action = actionAt(event->position())) {
        if (action->handler)
            action->handler(action.get());
        highlight(*action);
    }
}

void CustomAttributeView::mouseReleaseEvent(QMouseEvent *) {
    // Each release schedules one removal a second later, so highlights go in the order they came.
    QTimer::singleShot(1000, this, &CustomAttributeView::removeOldestHighlight);
}

void CustomAttributeView::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // A backtab enters at the last link; any other reason enters at the first.
    m_focusedLink = event->reason() == Qt::BacktabFocusReason ? int(links().size()) - 1 : 0;
    update();
}

void CustomAttributeView::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

bool CustomAttributeView::focusNextPrevChild(bool next) {
    const int target = m_focusedLink + (next ? 1 : -1);
    // Without focus, or at either end, Tab leaves the view as usual. Otherwise it moves between
    // links and the view keeps the focus.
    if (!hasFocus() || target < 0 || target >= links().size())
        return QWidget::focusNextPrevChild(next);
    m_focusedLink = target;
    update();
    return true;
}

void CustomAttributeView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Only Return, Enter or Space on a focused link in range activates it; every other key goes to
    // QWidget.
    if (!activates || m_focusedLink < 0 || m_focusedLink >= links().size()) {
        QWidget::keyPressEvent(event);
        return;
    }
    activate(links().at(m_focusedLink));
}

void CustomAttributeView::activate(const std::shared_ptr<CustomAttributeAction> &action) {
    // Only actions that belong to this view are run.
    if (!action || !m_actions.contains(action))
        return;
    QPointer<CustomAttributeView> self(this); // the handler may close the screen that holds the view
    if (action->handler)
        action->handler(action.get());
    if (!self)
        return;
    highlight(*action);
    QTimer::singleShot(1000, this, &CustomAttributeView::removeOldestHighlight);
}

void CustomAttributeView::highlight(const CustomAttributeAction &action) {
    // The rects are copied now, so a later layout does not move this highlight.
    m_highlights.append({action.tag, action.rects, action.selectedColor.value_or(Theme::clear())});
    update();
}

void CustomAttributeView::removeOldestHighlight() {
    if (m_highlights.isEmpty())
        return;
    m_highlights.removeFirst();
    update();
}
