#pragma once

#include "app/view/RefreshCollectionController.h"
#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "platform/core/KeptChoice.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class ChoiceNotice;
class GameBodyViewModel;
class GameHeaderView;

// The games of one platform, one game type at a time: a sideways bar of the types over square tiles, three
// to a row. A tile opens its game, logged in through the login-with-token address. The bar marks the type
// whose games the grid holds or is loading: a type tapped during a load is loaded when that load ends, and a
// type whose load failed gives the mark back to the games shown.
class GameController : public RefreshCollectionController {
    Q_OBJECT
public:
    using Category = HomeGamesPlatformViewModel::Category;
    struct Platform {
        qint64 id = 0;
        qint64 slotDefaultIdx = 0; // index into categories of the game type chosen
    };
    static constexpr qreal columns = 3;
    static constexpr qreal margin = 10;

    explicit GameController(QObject *parent = nullptr);
    ~GameController() override;

    QList<Category> categories() const { return m_categories; }
    // The chosen type stays chosen by its key when the list comes again; when it is gone, the first type is,
    // and the member is told.
    void setCategories(const QList<Category> &categories);
    // The platform, with the chosen type's place in the types as they stand now.
    Platform platform() const;
    void setPlatform(const Platform &platform);

    // Tiles are square: the screen's width less four margins, in three.
    static qreal itemW();
    const GameBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }

    void loadData() override;

    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;
    QString keyForItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;
    QWidget *viewForSupplementaryElement(kit::CollectionView *collectionView, const QString &kind,
                                         const kit::IndexPath &indexPath) override;
    void didSelectItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString chosenType() const;
    // Chooses the type with this key, when the list has it.
    bool choose(const QString &type);
    void markChoice();
    void typeClicked(const QString &type);
    void loadEnded(const QString &type, const RequestOutcome &outcome);

    QList<Category> m_categories;
    Platform m_platform;
    kit::KeptChoice m_type;
    // Says when the type shown took the place of one that left, and holds the tiles for a moment.
    ChoiceNotice *m_typeNotice = nullptr;
    std::shared_ptr<GameBodyViewModel> m_bodyViewModel;
    // The type whose games the grid holds; none before the first load that succeeded.
    std::optional<QString> m_shownType;
    QPointer<GameHeaderView> m_header;
};
