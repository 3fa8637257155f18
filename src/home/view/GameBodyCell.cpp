/*
 * Lays out a grid tile with the game's picture over the top 60 percent of the tile and a wrapped,
 * centred name below it. The tile is filled only from games whose picture address parses as an
 * http or https URL with a host. The placeholder colour is picked once when the tile is made, so a
 * recycled tile keeps the same colour.
 */
#include "GameBodyCell.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/RemoteImageView.h"

using namespace kit::anchors;

namespace {
constexpr qreal labelInset = 5;
constexpr qreal imageShare = 0.6;

bool isPictureAddress(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}
} // namespace

GameBodyCell::GameBodyCell(QWidget *parent)
    : kit::CollectionViewCell(parent), m_placeholderColor(Theme::randomColor()) {
    setObjectName(QStringLiteral("gameBodyCell"));
    QWidget *content = contentView();
    m_imgView = new kit::RemoteImageView(content);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setContentMode(kit::RemoteImageView::ContentMode::ScaleAspectFill);
    m_imgView->setPlaceholderColor(m_placeholderColor);
    m_lbl = new kit::CachedLabel(content);
    m_lbl->setFont(Theme::font(Theme::TextStyle::Callout));
    ThemeControls::setTextColor(m_lbl, Theme::black());
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lbl->setWordWrap(true);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_imgView)
        .top(topOf(content))
        .left(leftOf(content))
        .right(rightOf(content))
        .height(heightOf(content) * imageShare);
    layout->place(m_lbl)
        .left(leftOf(content) + labelInset)
        .right(rightOf(content) - labelInset)
        .top(bottomOf(m_imgView) + labelInset);
}

// A missing game or an unusable address returns before any field changes, so the tile keeps what
// it showed; only prepareForReuse clears it.
void GameBodyCell::setItem(const std::optional<GameBodyModel> &item) {
    if (!item || !isPictureAddress(item->imageURL))
        return;
    m_item = item;
    m_imgView->setImageUrl(QUrl(item->imageURL));
    m_lbl->setText(item->gameName);
    setAccessibleName(item->gameName);
}

void GameBodyCell::prepareForReuse() {
    m_item.reset();
    m_imgView->setImage(QImage());
    m_lbl->clear();
    setAccessibleName(QString());
}
