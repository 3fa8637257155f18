#include "DiscountsBodyCell.h"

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
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace kit::anchors;

namespace {
constexpr int inset = 10; // of the texts, picture and buttons inside the card
constexpr int imageHeight = 145;
constexpr int arrowHeight = 35;
constexpr int applyWidth = 150;
constexpr int applyHeight = 35;
constexpr qreal cornerRadius = Theme::boxCornerRadius;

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

// The card sits inside the row: 15 points in from both sides, 10 below the row's top.
DiscountsBodyCell::DiscountsBodyCell(DiscountsDetailsViewFactory detailsFactory, QWidget *parent)
    : InsetCardCell(QMargins(int(horMargin), int(verMargin), int(horMargin), 0), parent),
      m_detailsFactory(std::move(detailsFactory)), m_titleLbl(new QLabel(contentView())),
      m_imgView(new kit::RemoteImageView(contentView())), m_arrowBtn(new DiscountsArrowBtn(contentView())) {
    setCardColor(Theme::white(), cornerRadius);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setTextFormat(Qt::PlainText);
    m_titleLbl->setWordWrap(true);
    m_titleLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLbl->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(m_titleLbl, Theme::black());
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_arrowBtn->setObjectName(QStringLiteral("arrowBtn"));
    connect(m_arrowBtn, &QAbstractButton::clicked, this, &DiscountsBodyCell::arrowBtnClicked);

    QWidget *card = contentView();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(card);
    // The title's height follows its text (set with each promotion), so that the list knows it beforehand.
    layout->place(m_titleLbl)
        .top(topOf(card) + inset)
        .left(leftOf(card) + inset)
        .right(rightOf(card) - inset)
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

qreal DiscountsBodyCell::maxWidth() {
    return screenWidth() - 50;
}

QString DiscountsBodyCell::titleOf(const DiscountsBodyModel &item) {
    return QStringLiteral("【") + item.promoName + QStringLiteral("】") + item.promoDescription;
}

qreal DiscountsBodyCell::titleHeight(const QString &title) {
    const QFontMetrics metrics(Theme::font(Theme::TextStyle::Body));
    return metrics.boundingRect(QRect(0, 0, int(maxWidth()), 100000), Qt::TextWordWrap, title).height();
}

void DiscountsBodyCell::prepareHeights(DiscountsBodyModel &item) {
    if (item.headerHeight <= 0)
        item.headerHeight =
            inset + titleHeight(titleOf(item)) + inset + imageHeight + arrowHeight + verMargin;
    item.cellHeight = item.isSelected ? item.wkHeight + item.headerHeight + bottomHeight : item.headerHeight;
}

void DiscountsBodyCell::setDelegate(DiscountsBodyCellDelegate *delegate) {
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void DiscountsBodyCell::setItem(const std::shared_ptr<DiscountsBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    m_titleLbl->setText(titleOf(*item));
    kit::AnchorLayout::of(contentView())
        ->setConstant(m_titleLbl, kit::Edge::Height, titleHeight(m_titleLbl->text()));
    m_imgView->setImageUrl(promoImageUrl(item->promo_image));
    describeControls();
    updateHeight();
    updateDetailVisibility();
}

void DiscountsBodyCell::describeControls() {
    m_arrowBtn->setAccessibleDescription(m_item->promoName);
    if (m_applyBtn)
        m_applyBtn->setAccessibleDescription(m_item->promoName);
}

void DiscountsBodyCell::updateHeight() {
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

void DiscountsBodyCell::updateDetailVisibility() {
    if (!m_item)
        return;
    m_arrowBtn->setTurned(m_item->isSelected);
    if (m_webView)
        m_webView->setVisible(m_item->isSelected);
}

void DiscountsBodyCell::makeDetailsView() {
    if (m_webView || !m_detailsFactory)
        return;
    m_webView = m_detailsFactory(contentView());
    m_webView->setObjectName(QStringLiteral("detailsView"));
    m_line = ThemeControls::separator(m_webView, Theme::lightGray());
    m_line->setObjectName(QStringLiteral("line"));
    m_applyBtn = new UserButton(QStringLiteral("申请"), Theme::ButtonShape::Pill, m_webView);
    m_applyBtn->setFont(Theme::font(Theme::TextStyle::Caption));
    m_applyBtn->setEnabled(true);
    m_applyBtn->setObjectName(QStringLiteral("applyBtn"));
    connect(m_applyBtn, &QPushButton::clicked, this, &DiscountsBodyCell::applyBtnClicked);
    connect(m_webView, &DiscountsDetailsView::didFinish, this, &DiscountsBodyCell::detailsDidFinish);
    describeControls();

    // The line and the apply button belong to the details, so they show only while the card is open.
    kit::AnchorLayout *layout = kit::AnchorLayout::of(contentView());
    layout->place(m_webView)
        .left(leftOf(m_arrowBtn))
        .right(rightOf(m_arrowBtn))
        .top(bottomOf(m_arrowBtn))
        .bottom(bottomOf(contentView()));
    layout->place(m_line).left(leftOf(m_webView)).right(rightOf(m_webView)).top(topOf(m_webView)).height(1);
    layout->place(m_applyBtn)
        .bottom(bottomOf(m_webView) - inset)
        .height(applyHeight)
        .width(applyWidth)
        .centerX(centerXOf(m_webView));
    m_line->raise();
    m_applyBtn->raise();
}

void DiscountsBodyCell::dropDetails() {
    delete m_webView;
    m_line = nullptr;
    m_applyBtn = nullptr;
    m_loadedDocument.clear();
}

void DiscountsBodyCell::prepareForReuse() {
    kit::TableViewCell::prepareForReuse();
    dropDetails();
}

void DiscountsBodyCell::arrowBtnClicked() {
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

void DiscountsBodyCell::applyBtnClicked() {
    if (m_delegateObject && m_item)
        m_delegate->applyPromo(m_item->promoCmsId);
}

void DiscountsBodyCell::detailsDidFinish() {
    if (!m_item || m_item->wkHeight > 0 || !m_item->isSelected)
        return;
    const QPointer<DiscountsBodyCell> self(this);
    const std::shared_ptr<DiscountsBodyModel> measured = m_item;
    m_webView->measureHeight([self, measured](const QVariant &height) {
        // The answer belongs to the promotion that was loaded; the cell may show another one by now.
        if (self && self->m_item == measured)
            self->takeMeasuredHeight(height);
    });
}

void DiscountsBodyCell::takeMeasuredHeight(const QVariant &height) {
    const double h = height.toDouble();
    if (!isNumber(height) || !std::isfinite(h) || h <= 0 || m_item->wkHeight > 0)
        return;
    m_item->wkHeight = h;
    prepareHeights(*m_item);
    if (m_delegateObject)
        m_delegate->updateRowHeights();
}
