/*
 * Shows one card row: the key label on the left sized to its text, the copy button pinned on the
 * right, a tail-elided value between them, and a separator along the bottom. setItem and setValue
 * both store into m_item and call render. render refreshes the labels and the copy button's
 * accessible name, then re-resolves the anchors because the key's new width moves where the value
 * starts. The copy button copies the stored full value, not the elided text.
 */
#include "ManualConfirmBankInfoView.h"

#include "app/model/Theme.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/web/Pasteboard.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal copyBtnSide = 20;
constexpr qreal valueGap = 15;

// A label that shows its text cut at the tail to its width; the whole text stays its accessible name.
class TailLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString &text) {
        m_fullText = text;
        setAccessibleName(text);
        showElided();
    }
    QSize sizeHint() const override {
        // The hint is the full text's width, so a layout sees the room the whole value wants. The
        // minimum width of 0 lets the label shrink and elide.
        return {fontMetrics().horizontalAdvance(m_fullText), fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::resizeEvent(event);
        // The cut depends on the width, so each resize elides the full text again.
        showElided();
    }

private:
    void showElided() { setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, width())); }
    QString m_fullText;
};
} // namespace

ManualConfirmBankInfoView::ManualConfirmBankInfoView(const QString &key, QWidget *parent) : QWidget(parent) {
    build();
    // A new row shows its key with an empty value.
    setItem({key, QString()});
}

void ManualConfirmBankInfoView::build() {
    m_keyLbl = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::black(), this);
    // The Fixed horizontal policy keeps the key at its text width, which adjustSize in render
    // sets.
    m_keyLbl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_copyBtn = new QPushButton(this);
    m_copyBtn->setIcon(kit::Images::icon(QStringLiteral("DepositManualConfirmCopy")));
    m_copyBtn->setIconSize(QSize(copyBtnSide, copyBtnSide));
    m_copyBtn->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleImageButton(m_copyBtn);
    connect(m_copyBtn, &QPushButton::clicked, this, &ManualConfirmBankInfoView::copyBtnClicked);
    auto *value = new TailLabel(this);
    // PlainText shows a value as written, never as markup.
    value->setTextFormat(Qt::PlainText);
    value->setFont(Theme::font(Theme::TextStyle::Caption));
    ThemeControls::setTextColor(value, Theme::lightGray());
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_valueLbl = value;
    m_line = ThemeControls::separator(this);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_keyLbl).left(leftOf(this)).centerY(centerYOf(this));
    layout->place(m_copyBtn).right(rightOf(this)).centerY(centerYOf(this)).size({copyBtnSide, copyBtnSide});
    layout->place(m_valueLbl)
        .left(rightOf(m_keyLbl) + valueGap)
        .right(leftOf(m_copyBtn))
        .centerY(centerYOf(this));
    layout->place(m_line)
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this))
        .height(Theme::separatorHeight);
}

void ManualConfirmBankInfoView::setItem(const Item &item) {
    m_item = item;
    render();
}

void ManualConfirmBankInfoView::setValue(const QString &value) {
    m_item.value = value;
    render();
}

void ManualConfirmBankInfoView::render() {
    m_keyLbl->setText(m_item.key);
    // adjustSize comes before resolve, so the value's left anchor uses the new key width.
    m_keyLbl->adjustSize();
    static_cast<TailLabel *>(m_valueLbl)->setFullText(m_item.value);
    m_copyBtn->setAccessibleName(QStringLiteral("复制") + m_item.key);
    kit::AnchorLayout::of(this)->resolve();
}

void ManualConfirmBankInfoView::copyBtnClicked() {
    kit::Pasteboard::general().setString(m_item.value);
    // show may return null; hideAfter is only called on a toast that exists.
    if (ProgressHUD *toast =
            ProgressHUD::show(QStringLiteral("已复制到剪切板"), QStringLiteral("ProgressSuccess")))
        toast->hideAfter(2.0);
}
