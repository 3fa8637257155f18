#pragma once

#include <QColor>
#include <QFont>

// The app's look in one place: its colours, fonts and recurring measures. Screens and widgets take every
// colour and font from here (the controls that recur are made in view/ThemeControls), so that fifty screens
// cannot drift apart. Nothing here needs widgets; colours and fonts are plain values.
class Theme {
public:
    // The text styles of the screens, named for what they set: every label, field and button takes one.
    enum class TextStyle {
        Caption,      // 11: tips under a field, small print on a card
        Footnote,     // 12.5: the lines of links under a form
        Body,         // 13: field text, row details, most labels
        Callout,      // 15: row titles, buttons, section headers, the keyboard bar
        Emphasis,     // 15 bold: a figure or title that stands out in a row
        Subheading,   // 16 bold: a card's heading
        Headline,     // 17: a white field's text, a screen's single line
        HeadlineBold, // 17 bold: a result page's heading
        Title,        // 21 bold: the member's name, large totals
        LargeTitle,   // 23 bold: the amount of a result page
    };
    static QFont font(TextStyle style);
    static qreal pointSize(TextStyle style);

    // Colours, named as the screens' drawings name them.
    static QColor themeColor();         // the brand blue: red 9, green 46, blue 130
    static QColor appBackgroundColor(); // the grouped-table background behind the app's screens
    static QColor orange();
    static QColor amber(); // a chosen quick amount
    static QColor quickAmountBackground();
    static QColor lightGray(); // a third of the way from white to black
    static QColor gray();      // half way
    static QColor red();       // limits, a done state ("已验证"), the mark of a required field
    static QColor green();     // what went through: a tick, a changed password
    static QColor white();
    static QColor black();
    static QColor clear();
    // Black at that opacity (0 to 1): the dimmed backdrop of a box, the wait overlay's bezel, the floating
    // back button.
    static QColor dimming(qreal alpha);
    // White at that opacity: thin rules over dark artwork.
    static QColor whiteAlpha(qreal alpha);
    // An opaque colour drawn at random: the placeholder behind a game tile's picture.
    static QColor randomColor();
    // The login screen's dark input fields.
    static QColor loginFieldColor();
    // The bar above a picker: the phone's toolbar background, its top rule and its button tint.
    static QColor toolbarColor();
    static QColor toolbarRuleColor();
    static QColor toolbarTintColor();
    // The mark around the control that has the keyboard focus (the kit draws its own with the same colour).
    static QColor focusMark();
    // The tints of the wallet-app pay types' icons on the deposit tab.
    static QColor alipayTint();
    static QColor qqPayTint();

    // Fonts: the system font at a size in points (one point is one pixel on this screen).
    static QFont systemFont(qreal size);
    static QFont boldSystemFont(qreal size);

    // Measures that recur across screens, in points.
    static constexpr qreal margin = 15;         // side margin of rows and small buttons, and the gap beside a
                                                // row's picture
    static constexpr qreal rowSpacing = 15;     // the gap between a row and the one stacked below it
    static constexpr qreal boxCornerRadius = 5; // white boxes and white fields
    static constexpr qreal loginFieldHeight = 50;
    static constexpr qreal loginFieldCornerRadius = 22;
    static constexpr qreal separatorHeight = 1;

    // The corners of the main button (view/UserButton): a screen names its shape, never a radius.
    enum class ButtonShape {
        Form,  // 20: the wide button under a form, and a page's single action
        Soft,  // 15: a button beside another (submit and close) or under a tall form
        Tight, // 10: the retry button of a page that failed to load
        Pill,  // half its height: round ends, whatever its height
    };
    static qreal buttonCornerRadius(ButtonShape shape, qreal height);
};
