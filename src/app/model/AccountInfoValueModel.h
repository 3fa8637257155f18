/*
 * Holds the member's profile as plain strings that the JSON mapper fills through the list that
 * jsonFields returns. Each entry in that list pairs a JSON key with the member it sets.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The member's profile as the platform reports it.
struct AccountInfoValueModel {
    QString address;
    QString birthdate;
    QString contactNumber;
    QString username;
    QString email;
    QString firstName;
    QString imAccount;
    QString imAccount2;

    // The list is built once, on the first call, as a function-local static and is then returned
    // by reference. Each JSON key here matches its member's name exactly.
    static const QList<kit::JsonField<AccountInfoValueModel>> &jsonFields() {
        using M = AccountInfoValueModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("address", &M::address),
            kit::field("birthdate", &M::birthdate),
            kit::field("contactNumber", &M::contactNumber),
            kit::field("username", &M::username),
            kit::field("email", &M::email),
            kit::field("firstName", &M::firstName),
            kit::field("imAccount", &M::imAccount),
            kit::field("imAccount2", &M::imAccount2),
        };
        return fields;
    }
};
