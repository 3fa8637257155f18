/*
 * Builds the form's row field: the left title is redrawn as rich text after a red "*", and a
 * right-side arrow label is sized rightViewW wide and the field's full height only while the row
 * is a picker. sizeArrow keeps the arrow's size and visibility in step with the flag before
 * recomputing the right padding, and resizeEvent keeps a shown arrow at the field's height.
 */
#include "BankCardTextField.h"

#include "app/model/Theme.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {
constexpr int arrowSide = 12;
}

BankCardTextField::BankCardTextField(QWidget *parent) : LeftTitleTextField(parent), m_arrowView(new QLabel) {
    setFont(Theme::font(Theme::TextStyle::Body));
    m_arrowView->setObjectName(QStringLiteral("arrowView"));
    m_arrowView->setPixmap(kit::Images::pixmap(QStringLiteral("DownArrowGray"), QSize(arrowSide, arrowSide)));
    m_arrowView->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Presses on the arrow reach the field beneath it.
    m_arrowView->setAttribute(Qt::WA_TransparentForMouseEvents);
    setRightView(m_arrowView);
    sizeArrow();
}

void BankCardTextField::setTitle(const QString &title) {
    setLeftText(title);
    QLabel *label = leftView();
    label->setTextFormat(Qt::RichText);
    // The title is escaped, so markup in it shows as plain text beside the asterisk.
    label->setText(QStringLiteral("<span style=\"color:%1\">*</span>%2")
                       .arg(Theme::red().name(), title.toHtmlEscaped()));
}

void BankCardTextField::setShowArrow(bool show) {
    m_isShowArrow = show;
    sizeArrow();
}

// Without the arrow the right view keeps its place but has no size, so the text runs to the edge.
void BankCardTextField::sizeArrow() {
    m_arrowView->setFixedSize(m_isShowArrow ? QSize(int(rightViewW), height()) : QSize(0, 0));
    m_arrowView->setVisible(m_isShowArrow);
    updatePaddingRight();
}

void BankCardTextField::resizeEvent(QResizeEvent *event) {
    // A hidden arrow stays 0×0; only a shown one follows the new height.
    if (m_isShowArrow)
        m_arrowView->setFixedSize(int(rightViewW), height());
    LeftTitleTextField::resizeEvent(event);
}
