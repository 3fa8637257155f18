/*
 * Maps each key of one inbox message's JSON object to a string member that carries the same
 * spelling. The list of pairs is built once, on the first call, and every later call shares it.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// One inbox message.
struct PersonalInfoBodyModel {
    QString recepient;
    QString date;
    QString message_type;
    QString status;
    QString deleted_at;
    QString messageId;
    QString session;
    QString subject;
    QString deleted;
    QString adminId;
    QString playerId;
    QString admin_unread;
    QString sender;
    QString detail;
    QString deleted_by;
    QString player_unread;
    QString message;
    QString flag;
    QString messageDetailsId;
    // recepient and recipient are two separate keys held in two separate members, and each one is
    // filled only from its own key.
    QString recipient;

    // Twenty pairs, one for each member and listed in the same order; a member missing from this
    // list would never be filled from the reply.
    static const QList<kit::JsonField<PersonalInfoBodyModel>> &jsonFields() {
        using M = PersonalInfoBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("recepient", &M::recepient),
            kit::field("date", &M::date),
            kit::field("message_type", &M::message_type),
            kit::field("status", &M::status),
            kit::field("deleted_at", &M::deleted_at),
            kit::field("messageId", &M::messageId),
            kit::field("session", &M::session),
            kit::field("subject", &M::subject),
            kit::field("deleted", &M::deleted),
            kit::field("adminId", &M::adminId),
            kit::field("playerId", &M::playerId),
            kit::field("admin_unread", &M::admin_unread),
            kit::field("sender", &M::sender),
            kit::field("detail", &M::detail),
            kit::field("deleted_by", &M::deleted_by),
            kit::field("player_unread", &M::player_unread),
            kit::field("message", &M::message),
            kit::field("flag", &M::flag),
            kit::field("messageDetailsId", &M::messageDetailsId),
            kit::field("recipient", &M::recipient),
        };
        return fields;
    }
};
