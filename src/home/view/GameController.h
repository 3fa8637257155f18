#pragma once

#include "app/view/RefreshCollectionController.h"
#include "home/viewmodel/HomeGamesPlatformViewModel.h"

#include <QList>

// The games of one platform, one game type at a time.
class GameController : public RefreshCollectionController {
    Q_OBJECT
public:
    using Category = HomeGamesPlatformViewModel::Category;
    struct Platform {
        qint64 id = 0;
        qint64 slotDefaultIdx = 0; // index into categories of the game type shown
    };

    explicit GameController(QObject *parent = nullptr);

    QList<Category> categories() const { return m_categories; }
    void setCategories(const QList<Category> &categories) { m_categories = categories; }
    Platform platform() const { return m_platform; }
    void setPlatform(const Platform &platform) { m_platform = platform; }

private:
    QList<Category> m_categories;
    Platform m_platform;
};
