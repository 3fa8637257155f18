#pragma once

#include "app/viewmodel/LocalRequestable.h"
#include "platform/core/JsonMapper.h"

#include <QList>

// Holder of a resource that is an array of objects, each mapped into a `Model` (a plain struct with
// jsonFields(), or a std::shared_ptr of one when screens share the rows). A subclass only names its file:
//
//   class MenuBodyViewModel : public LocalListViewModel<MenuBodyModel> {
//   public:
//       MenuBodyViewModel() : LocalListViewModel(QStringLiteral("MenuBodyModel")) {}
//   };
template <class Model> class LocalListViewModel : public LocalRequestable<QList<Model>> {
public:
    explicit LocalListViewModel(const QString &fileName, FollowUpWhen when = FollowUpWhen::AfterEveryOutcome)
        : LocalRequestable<QList<Model>>(fileName, {}, when) {}

protected:
    bool convert(const QByteArray &bytes) override {
        const std::optional<QJsonValue> parsed = kit::Json::parseFragment(bytes);
        std::optional<QList<Model>> list;
        if (parsed)
            list = kit::listFromJson<Model>(kit::Json(*parsed));
        if (!list) {
            LocalBundle::reportWrongShape(this->fileName);
            return false;
        }
        this->modelData = std::move(*list);
        return true;
    }
};

// Holder of a resource that is an array of sections, each an array of objects.
template <class Model> class LocalSectionsViewModel : public LocalRequestable<QList<QList<Model>>> {
public:
    explicit LocalSectionsViewModel(const QString &fileName,
                                    FollowUpWhen when = FollowUpWhen::AfterEveryOutcome)
        : LocalRequestable<QList<QList<Model>>>(fileName, {}, when) {}

protected:
    bool convert(const QByteArray &bytes) override {
        std::optional<QList<QList<Model>>> sections = parseSections(bytes);
        if (!sections) {
            LocalBundle::reportWrongShape(this->fileName);
            return false;
        }
        this->modelData = std::move(*sections);
        return true;
    }

private:
    static std::optional<QList<QList<Model>>> parseSections(const QByteArray &bytes) {
        const std::optional<QJsonValue> parsed = kit::Json::parseFragment(bytes);
        if (!parsed || !parsed->isArray())
            return std::nullopt;
        QList<QList<Model>> sections;
        for (const QJsonValue &section : parsed->toArray()) {
            std::optional<QList<Model>> rows = kit::listFromJson<Model>(kit::Json(section));
            if (!rows)
                return std::nullopt;
            sections.append(std::move(*rows));
        }
        return sections;
    }
};
