/*
 * Builds one promotion card: a wrapped title, a remote picture and an arrow button stacked by
 * anchors, plus a details view that is made only when the card is first opened. setItem and
 * arrowBtnClicked both go through prepareHeights, updateHeight and updateDetailVisibility.
 * Together these keep the row height, the loaded document and the open state in step with the
 * shared promotion object. When the details view reports that a document has loaded, the card asks
 * it for the page height once, stores that height in the promotion and tells the delegate to place
 * its rows again.
 */
#include "DiscountsCardView.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/view/HtmlWebView.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "home/view/DiscountsArrowBtn.h"
#include "home/view/DiscountsBodyCellDelegate.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/RemoteImageView.h"

#include <QPushButton>

#include <cmath>

using namespace kit::anchors;

namespace {
constexpr int inset = 10; // of the texts, picture and buttons inside the card
constexpr int imageHeight = 145;
// The arrow sits directly under the picture with no inset, so the closed height counts its height
// once and adds no gap for it.
constexpr int arrowHeight = 35;
constexpr int applyWidth = 150;
constexpr int applyHeight = 35;

// Joins the configured promotion site address and the image path as plain text; a string that
// fails strict parsing gives an empty URL rather than a partly parsed one.
QUrl promoImageUrl(const QString &path) {
    const QUrl url(AppConfig::shared().promoSiteUrl + path, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

DiscountsCardView::DiscountsCardView(DiscountsDetailsViewFactory detailsFactory, QWidget *parent)
    : QWidget(parent), m_detailsFactory(std::move(detailsFactory)), m_titleLbl(new kit::CachedLabel(this)),
      m_imgView(new kit::RemoteImageView(this)), m_arrowBtn(new DiscountsArrowBtn(this)) {
    setObjectName(QStringLiteral("cardView"));
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setTextFormat(Qt::PlainText);
    m_titleLbl->setWordWrap(true);
    m_titleLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLbl->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(m_titleLbl, Theme::black());
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_arrowBtn->setObjectName(QStringLiteral("arrowBtn"));
    connect(m_arrowBtn, &QAbstractButton::clicked, this, &DiscountsCardView::arrowBtnClicked);

    // The title starts at zero height; setItem sets its height constant from the measured text,
    // and the picture and arrow follow it down through their top anchors.
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The title's height follows its text (set with each promotion), so that the list knows it beforehand.
    layout->place(m_titleLbl)
        .top(topOf(this) + inset)
        .left(leftOf(this) + inset)
        .right(rightOf(this) - inset)
        .height(0);
    layout->place(m_imgView)
        .left(leftOf(m_titleLbl))
        .right(rightOf(m_titleLbl))
        .height(imageHeight)
        .top(bottomOf(m_titleLbl) + inset);
    layout->place(m_arrowBtn)
        .left(leftOf(m_imgView))
        .right(rightOf(m_imgView))
        .height(arrowHeight)
        .top(bottomOf(m_imgView));
}

// Titles are wrapped to this width when measured. It comes from the screen rather than the label,
// so heights can be known before any card is laid out.
qreal DiscountsCardView::maxWidth() {
    return screenWidth() - 50;
}

QString DiscountsCardView::titleOf(const DiscountsBodyModel &item) {
    return QStringLiteral("【") + item.promoName + QStringLiteral("】") + item.promoDescription;
}

// Measures the wrapped title in the body font inside a very tall box, so the height is never
// clipped; only the height of the result is used.
qreal DiscountsCardView::titleHeight(const QString &title) {
    const QFontMetrics metrics(Theme::font(Theme::TextStyle::Body));
    return metrics.boundingRect(QRect(0, 0, int(maxWidth()), 100000), Qt::TextWordWrap, title).height();
}

// The closed height is worked out only while headerHeight is zero or less, so it is kept after
// that. For a 40-pixel title it is 10 + 40 + 10 + 145 + 35 + 10 = 250. An open card adds its
// measured page height and bottomHeight, so with wkHeight 300 the row becomes 300 + 250 + 50 =
// 600.
void DiscountsCardView::prepareHeights(DiscountsBodyModel &item) {
    if (item.headerHeight <= 0)
        item.headerHeight =
            inset + titleHeight(titleOf(item)) + inset + imageHeight + arrowHeight + verMargin;
    item.cellHeight = item.isSelected ? item.wkHeight + item.headerHeight + bottomHeight : item.headerHeight;
}

void DiscountsCardView::setBackdrop(const QColor &color) {
    m_titleLbl->setBackdrop(color);
}

// Calls to the delegate go through only while m_delegateObject is non-null. A destroyed delegate,
// or one that is not a QObject, is therefore never called.
void DiscountsCardView::setDelegate(DiscountsBodyCellDelegate *delegate) {
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

bool DiscountsCardView::shows(const QString &promoCmsId) const {
    return m_item && !promoCmsId.isEmpty() && m_item->promoCmsId == promoCmsId;
}

// A null item leaves the card unchanged. A new object carrying the same promotion id keeps the
// details view, so a reload does not tear the page down.
void DiscountsCardView::setItem(const std::shared_ptr<DiscountsBodyModel> &item) {
    if (!item)
        return;
    if (item != m_item && !shows(item->promoCmsId))
        dropDetails(); // the details, and "申请" with them, belonged to another promotion
    m_item = item;
    m_titleLbl->setText(titleOf(*item));
    // This must follow setText, because the height is measured from the label's current text.
    kit::AnchorLayout::of(this)->setConstant(m_titleLbl, kit::Edge::Height, titleHeight(m_titleLbl->text()));
    m_imgView->setImageUrl(promoImageUrl(item->promo_image));
    describeControls();
    // updateHeight runs before updateDetailVisibility because it may create the details view that
    // the visibility step then applies to.
    updateHeight();
    updateDetailVisibility();
}

void DiscountsCardView::describeControls() {
    m_arrowBtn->setAccessibleDescription(m_item->promoName);
    if (m_applyBtn)
        m_applyBtn->setAccessibleDescription(m_item->promoName);
}

// The row height is recomputed for every promotion, but only an open card makes its details view
// and loads a document.
void DiscountsCardView::updateHeight() {
    if (!m_item)
        return;
    prepareHeights(*m_item);
    if (!m_item->isSelected)
        return;
    makeDetailsView();
    const QString document = htmlDocument(m_item->promoDetails);
    // The same document again would only flash and load for nothing.
    if (document == m_loadedDocument)
        return;
    m_loadedDocument = document;
    m_webView->loadDocument(document);
}

void DiscountsCardView::updateDetailVisibility() {
    if (!m_item)
        return;
    m_arrowBtn->setTurned(m_item->isSelected);
    if (m_webView)
        m_webView->setVisible(m_item->isSelected);
}

// A details view is made at most once while it lives: an existing view, or an empty factory,
// leaves everything as it is. The line and the apply button are children of the details view, so
// deleting the view removes them too.
void DiscountsCardView::makeDetailsView() {
    if (m_webView || !m_detailsFactory)
        return;
    m_webView = m_detailsFactory(this);
    m_webView->setObjectName(QStringLiteral("detailsView"));
    m_line = ThemeControls::separator(m_webView, Theme::lightGray());
    m_line->setObjectName(QStringLiteral("line"));
    m_applyBtn = new UserButton(QStringLiteral("申请"), Theme::ButtonShape::Pill, m_webView);
    m_applyBtn->setFont(Theme::font(Theme::TextStyle::Caption));
    m_applyBtn->setEnabled(true);
    m_applyBtn->setObjectName(QStringLiteral("applyBtn"));
    connect(m_applyBtn, &QPushButton::clicked, this, &DiscountsCardView::applyBtnClicked);
    connect(m_webView, &DiscountsDetailsView::didFinish, this, &DiscountsCardView::detailsDidFinish);
    describeControls();

    // The line and the apply button belong to the details, so they show only while the card is open.
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_webView)
        .left(leftOf(m_arrowBtn))
        .right(rightOf(m_arrowBtn))
        .top(bottomOf(m_arrowBtn))
        .bottom(bottomOf(this));
    layout->place(m_line).left(leftOf(m_webView)).right(rightOf(m_webView)).top(topOf(m_webView)).height(1);
    layout->place(m_applyBtn)
        .bottom(bottomOf(m_webView) - inset)
        .height(applyHeight)
        .width(applyWidth)
        .centerX(centerXOf(m_webView));
    // Both are raised so they are drawn over the details view's own content rather than under it.
    m_line->raise();
    m_applyBtn->raise();
}

// m_webView is a QPointer and becomes null once the view is deleted. The raw line and button
// pointers are cleared by hand because they were deleted along with the view as its children.
// Clearing m_loadedDocument makes the next opening load its document again.
void DiscountsCardView::dropDetails() {
    delete m_webView;
    m_line = nullptr;
    m_applyBtn = nullptr;
    m_loadedDocument.clear();
}

// The open state is flipped in the promotion itself, so the list's next heightForRow sees it
// before the delegate places the rows again.
void DiscountsCardView::arrowBtnClicked() {
    if (!m_item)
        return;
    m_item->isSelected = !m_item->isSelected;
    if (!m_item->isSelected)
        dropDetails(); // a closed card keeps no web page alive; opening it again makes a new one
    updateDetailVisibility();
    updateHeight();
    updateDetailVisibility(); // a first opening has just made the details view
    if (m_delegateObject)
        m_delegate->reloadTable();
}

void DiscountsCardView::applyBtnClicked() {
    if (m_delegateObject && m_item)
        m_delegate->applyPromo(*m_item);
}

// Each promotion object is measured only once: a closed card, or one that already has a height,
// asks for nothing. The promotion and the document are captured so that a late answer can be
// checked against what the card shows when the answer arrives.
void DiscountsCardView::detailsDidFinish() {
    if (!m_item || m_item->wkHeight > 0 || !m_item->isSelected)
        return;
    const QPointer<DiscountsCardView> self(this);
    const std::shared_ptr<DiscountsBodyModel> measured = m_item;
    const QString document = m_loadedDocument;
    m_webView->measureHeight([self, measured, document](const QVariant &height) {
        // The answer belongs to the document that was loaded: the card may show another promotion by now, or
        // the same one reloaded (a new object) with other details.
        if (self && (self->m_item == measured || self->shows(measured->promoCmsId)) &&
            self->m_loadedDocument == document)
            self->takeMeasuredHeight(height);
    });
}

// Rejects an invalid, non-numeric, infinite, zero or negative answer, and any answer after the
// first height was taken. An answer of 420, for example, sets wkHeight to 420, and the row height
// is recomputed before the delegate places the rows.
void DiscountsCardView::takeMeasuredHeight(const QVariant &height) {
    const double h = height.toDouble();
    if (!isNumber(height) || !std::isfinite(h) || h <= 0 || m_item->wkHeight > 0)
        return;
    m_item->wkHeight = h;
    prepareHeights(*m_item);
    if (m_delegateObject)
        m_delegate->updateRowHeights();
}
