#pragma once

#include "app/model/Theme.h"

#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QSize;
class QWidget;

// The controls that recur across screens, made or styled in the theme's look. Screens build their own
// widgets from these instead of writing colours, fonts or style sheets.
class ThemeControls {
public:
    // A plain-text label (server and user texts never render as markup) in that font and text colour.
    static QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent);
    // The same, named and wrapping its text over as many lines as its width needs (a form's note).
    static QLabel *wrappedLabel(const QString &objectName, const QString &text, Theme::TextStyle style,
                                const QColor &color, QWidget *parent);
    static void setTextColor(QWidget *widget, const QColor &color);
    // A picture of the app's image table at that size, centred in its label (named after the image).
    static QLabel *imageView(const QString &imageName, const QSize &size, QWidget *parent);

    // The orange rounded button with a white title (the login button).
    static QPushButton *orangeButton(const QString &title, qreal fontSize, qreal cornerRadius,
                                     QWidget *parent);
    // A filled rounded button of any colour (the orange one above, a gray close button); with a valid
    // `disabledBackground` it takes that colour while disabled. The main button is view/UserButton.
    static void styleFilledButton(QAbstractButton *button, const QColor &background, const QColor &title,
                                  qreal cornerRadius, const QColor &disabledBackground = QColor());
    // A clear button outlined in the theme colour (or another) with a title in it; the title turns light gray
    // while the button is disabled (the send-code button of a field).
    static void styleOutlinedButton(QAbstractButton *button, const QFont &font, qreal cornerRadius,
                                    const QColor &color = Theme::themeColor());
    // Title and image without a box of their own, like the phone's custom buttons.
    static void styleBareButton(QAbstractButton *button, const QFont &font, const QColor &title);
    // An image-only button without a box (close crosses and the like); `topInset` lowers the image by that
    // much from the button's middle.
    static void styleImageButton(QAbstractButton *button, qreal topInset = 0);
    // An image-only button without a box that keeps its image at its right end (a field's trailing arrow).
    static void styleTrailingImageButton(QAbstractButton *button);

    // A thin line in that colour (its owner gives it its height, usually `Theme::separatorHeight`).
    static QWidget *separator(QWidget *parent, const QColor &color = Theme::appBackgroundColor());

    // A box filled with the colour and rounded at every corner; its children keep their own look.
    static void styleRoundedBox(QWidget *box, const QColor &color, qreal cornerRadius);
    // A tab on top of a frame: white, rounded at its top corners, the app's background while selected.
    static void styleTab(QAbstractButton *tab, qreal cornerRadius);
    static void setTabSelected(QAbstractButton *tab, bool selected);
    static bool isTabSelected(const QAbstractButton *tab);
    // One half of a rounded bar cut in two (a "确认"/"取消" pair): rounded at its outer corners only, on the
    // given side (Qt::LeftEdge or Qt::RightEdge), with a white title.
    static void styleBarHalf(QAbstractButton *button, const QColor &background, Qt::Edge side,
                             qreal cornerRadius);
    // A title strip rounded at its top corners only, to sit at the top of a rounded box.
    static void styleTitleBar(QLabel *title, const QColor &background, const QColor &text,
                              qreal cornerRadius);
    // The bar above a picker with its "取消" and "完成" buttons, in the phone's toolbar colours.
    static void styleKeyboardBar(QWidget *bar);
};
