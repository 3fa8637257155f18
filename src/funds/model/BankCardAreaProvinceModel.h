#pragma once

#include "platform/core/JsonMapper.h"

// The bank area tree of the add-card form: provinces, their cities, the cities' districts.

struct BankCardAreaDistrictModel {
    QString name;
    QString value;  // the district's code
    QString parent; // the code of its city

    static const QList<kit::JsonField<BankCardAreaDistrictModel>> &jsonFields() {
        using M = BankCardAreaDistrictModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("name", &M::name),
            kit::field("value", &M::value),
            kit::field("parent", &M::parent),
        };
        return fields;
    }
};

struct BankCardAreaCityModel {
    QString name;  // shown and sent
    QString value; // the city's code
    QList<BankCardAreaDistrictModel> children;

    static const QList<kit::JsonField<BankCardAreaCityModel>> &jsonFields() {
        using M = BankCardAreaCityModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("name", &M::name),
            kit::field("value", &M::value),
            kit::field("children", &M::children),
        };
        return fields;
    }
};

struct BankCardAreaProvinceModel {
    QString name;  // shown and sent
    QString value; // the province's code, which finds its cities
    QList<BankCardAreaCityModel> children;

    static const QList<kit::JsonField<BankCardAreaProvinceModel>> &jsonFields() {
        using M = BankCardAreaProvinceModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("name", &M::name),
            kit::field("value", &M::value),
            kit::field("children", &M::children),
        };
        return fields;
    }
};
