#pragma once

#include "home/model/GameBodyModel.h"
#include "platform/ui/CachedLabel.h"
#include "platform/ui/CollectionViewCell.h"

#include <QColor>
#include <optional>

namespace kit {
class RemoteImageView;
}

// One tile of the game grid: the game's picture over its name. Until a picture arrives the tile shows a
// colour of its own, drawn once for the tile.
class GameBodyCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit GameBodyCell(QWidget *parent = nullptr);

    const std::optional<GameBodyModel> &item() const { return m_item; }
    // A game with a usable picture address is shown; anything else leaves the tile as it is.
    void setItem(const std::optional<GameBodyModel> &item);

    kit::RemoteImageView *imgView() const { return m_imgView; }
    kit::CachedLabel *lbl() const { return m_lbl; }
    QColor placeholderColor() const { return m_placeholderColor; }
    // The plain colour the tile is shown on: its name is drawn onto it once instead of on every paint.
    void setBackdrop(const QColor &color) { m_lbl->setBackdrop(color); }

    // A recycled tile starts as a new one: colour only, so that a game without a picture never shows the
    // picture and name of the game the tile showed before.
    void prepareForReuse() override;

private:
    kit::RemoteImageView *m_imgView = nullptr;
    kit::CachedLabel *m_lbl = nullptr;
    QColor m_placeholderColor;
    std::optional<GameBodyModel> m_item;
};
