/*
 * Creates and styles the app's recurring widgets. The factory functions build labels, image views,
 * separators and the orange button, and the style functions write each widget's style sheet from
 * theme colours through the local css() and px() helpers. Each style function replaces the
 * widget's whole style sheet instead of adding to it, so when two of them are applied to one
 * widget, only the last one holds. Tab selection is kept in a dynamic property that only the sheet
 * from styleTab matches, so setTabSelected shows only on a tab that styleTab has already styled.
 */
#include "ThemeControls.h"

#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// A style-sheet colour that keeps the alpha (QColor::name() drops it).
QString css(const QColor &color) {
    // Opaque white gives "rgba(255, 255, 255, 255)". The alpha is the 0–255 integer, which Qt
    // style sheets accept in rgba().
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// QString::number uses its default short form, so 12.5 gives "12.5px" and 8.0 gives "8px".
QString px(qreal points) {
    return QString::number(points) + QStringLiteral("px");
}

// The shared body of the factory buttons: a system font at the given size, a hand cursor, and the
// filled style with a white title. No disabled colour is passed, so the sheet has no :disabled
// rule.
QPushButton *filledButton(const QString &title, qreal fontSize, const QColor &background, qreal cornerRadius,
                          QWidget *parent) {
    auto *button = new QPushButton(title, parent);
    button->setFont(Theme::systemFont(fontSize));
    button->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleFilledButton(button, background, Theme::white(), cornerRadius);
    return button;
}

// A button drawn as its image alone; `extra` adds to its style rule.
void styleBoxlessButton(QAbstractButton *button, const QString &extra) {
    // setFlat exists only on QPushButton, so other button kinds get the style sheet alone.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    // `extra` goes just before the closing brace, so it has to be whole declarations that start
    // with a space, as the callers pass. Declarations that come later, such as padding-top,
    // override the padding: 0 set before them.
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { border: none; background: transparent; padding: 0;%1 }")
            .arg(extra));
}
} // namespace

// The label's object name is set to the image name. The pixmap is fetched at the requested size
// and stays centred if the label is larger.
QLabel *ThemeControls::imageView(const QString &imageName, const QSize &size, QWidget *parent) {
    auto *view = new QLabel(parent);
    view->setObjectName(imageName);
    view->setPixmap(kit::Images::pixmap(imageName, size));
    view->setAlignment(Qt::AlignCenter);
    return view;
}

// With the plain-text format, a string that contains tags is shown literally. The colour goes
// through the palette, so the label is given no style sheet.
QLabel *ThemeControls::label(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// Built through label(), so it is plain text too. It is then named and set to wrap.
QLabel *ThemeControls::wrappedLabel(const QString &objectName, const QString &text, Theme::TextStyle style,
                                    const QColor &color, QWidget *parent) {
    QLabel *wrapped = label(text, Theme::font(style), color, parent);
    wrapped->setObjectName(objectName);
    wrapped->setWordWrap(true);
    return wrapped;
}

// Sets one colour on the three palette roles that labels, editable text and buttons read, so a
// single call colours any of them. A style-sheet color rule on the same widget takes precedence
// over these roles.
void ThemeControls::setTextColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QPushButton *ThemeControls::orangeButton(const QString &title, qreal fontSize, qreal cornerRadius,
                                         QWidget *parent) {
    return filledButton(title, fontSize, Theme::orange(), cornerRadius, parent);
}

// An invalid disabledBackground (the default QColor()) adds no :disabled rule. Passing a valid
// one, as UserButton does with light gray, adds a rule that changes only the fill and keeps the
// title colour. A radius of 17 becomes "border-radius: 17px".
void ThemeControls::styleFilledButton(QAbstractButton *button, const QColor &background, const QColor &title,
                                      qreal cornerRadius, const QColor &disabledBackground) {
    QString sheet = QStringLiteral("QAbstractButton { color: %1; background: %2; border: none; "
                                   "border-radius: %3; }")
                        .arg(css(title), css(background), px(cornerRadius));
    if (disabledBackground.isValid())
        sheet += QStringLiteral("QAbstractButton:disabled { color: %1; background: %2; }")
                     .arg(css(title), css(disabledBackground));
    button->setStyleSheet(sheet);
}

// The %1 placeholder appears twice, so the border and the title share one colour. The :disabled
// rule changes only the title colour, so the border keeps the enabled colour.
void ThemeControls::styleOutlinedButton(QAbstractButton *button, const QFont &font, qreal cornerRadius,
                                        const QColor &color) {
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QAbstractButton { color: %1; background: transparent; "
                                         "border: 1px solid %1; border-radius: %2; }"
                                         "QAbstractButton:disabled { color: %3; }")
                              .arg(css(color), px(cornerRadius), css(Theme::lightGray())));
}

// Clears the fill and the border but keeps the given title colour. Flat is set the same way as in
// styleBoxlessButton.
void ThemeControls::styleBareButton(QAbstractButton *button, const QFont &font, const QColor &title) {
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { color: %1; background: transparent; border: none; }")
            .arg(css(title)));
}

// A topInset of zero or less adds nothing. A positive inset becomes a padding-top that follows
// padding: 0 in the same rule; for example, 4 gives " padding-top: 4px;".
void ThemeControls::styleImageButton(QAbstractButton *button, qreal topInset) {
    styleBoxlessButton(button,
                       topInset > 0 ? QStringLiteral(" padding-top: %1;").arg(px(topInset)) : QString());
}

// The text-align: right declaration is what keeps the image at the button's right end.
void ThemeControls::styleTrailingImageButton(QAbstractButton *button) {
    styleBoxlessButton(button, QStringLiteral(" text-align: right;"));
}

// Only the colour is set here. The line has no size until its owner places it.
QWidget *ThemeControls::separator(QWidget *parent, const QColor &color) {
    auto *line = new QWidget(parent);
    kit::ViewStyle::setBackgroundColor(line, color);
    return line;
}

void ThemeControls::styleRoundedBox(QWidget *box, const QColor &color, qreal cornerRadius) {
    // Only the box itself carries the property, so its children keep their own backgrounds.
    box->setProperty("themeRoundedBox", true);
    // WA_StyledBackground lets the box paint the rule's fill and rounded corners even when it is a
    // QWidget subclass.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("[themeRoundedBox=\"true\"] { background: %1; border-radius: %2; }")
                           .arg(css(color), px(cornerRadius)));
}

// Both top radii use %4. The selected state changes only the fill, and only through the
// themeTabSelected property that setTabSelected writes.
void ThemeControls::styleTab(QAbstractButton *tab, qreal cornerRadius) {
    tab->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; "
                                      "border-top-left-radius: %4; border-top-right-radius: %4; }"
                                      "QAbstractButton[themeTabSelected=\"true\"] { background: %3; }")
                           .arg(css(Theme::white()), css(Theme::black()), css(Theme::appBackgroundColor()),
                                px(cornerRadius)));
}

// This has a visible effect only on a tab whose sheet comes from styleTab.
void ThemeControls::setTabSelected(QAbstractButton *tab, bool selected) {
    tab->setProperty("themeTabSelected", selected);
    // The style sheet reads the property only when the widget is polished again.
    tab->style()->unpolish(tab);
    tab->style()->polish(tab);
}

// A tab that was never passed to setTabSelected has no such property, which reads as false.
bool ThemeControls::isTabSelected(const QAbstractButton *tab) {
    return tab->property("themeTabSelected").toBool();
}

// Any side other than Qt::LeftEdge counts as right. Qt::LeftEdge with a radius of 8 gives an 8px
// border-top-left-radius and border-bottom-left-radius, and leaves the inner corners square.
void ThemeControls::styleBarHalf(QAbstractButton *button, const QColor &background, Qt::Edge side,
                                 qreal cornerRadius) {
    const QString outer = side == Qt::LeftEdge ? QStringLiteral("left") : QStringLiteral("right");
    button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; "
                                         "border-top-%3-radius: %4; border-bottom-%3-radius: %4; }")
                              .arg(css(background), css(Theme::white()), outer, px(cornerRadius)));
}

// Only the top corners are rounded, so the strip matches a rounded box at its top and stays square
// where it meets the content below.
void ThemeControls::styleTitleBar(QLabel *title, const QColor &background, const QColor &text,
                                  qreal cornerRadius) {
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-top-left-radius: %3; "
                                        "border-top-right-radius: %3; }")
                             .arg(css(text), css(background), px(cornerRadius)));
}

// The first selector is the bar's own class name, read from its meta-object, so the background and
// top rule go to the bar. The QPushButton rule styles every push button inside it.
// WA_StyledBackground makes the bar paint that background.
void ThemeControls::styleKeyboardBar(QWidget *bar) {
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("%1 { background: %2; border-top: 1px solid %3; }"
                                      "QPushButton { border: none; padding: 0 12px; color: %4; }")
                           .arg(QString::fromLatin1(bar->metaObject()->className()),
                                css(Theme::toolbarColor()), css(Theme::toolbarRuleColor()),
                                css(Theme::toolbarTintColor())));
}
