#pragma once

#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"

// "login": the screen stores "username" and "password"; a success becomes the stored member account.
class LoginBodyViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }

    LoginBodyViewModel() : LoginBodyViewModel(QStringLiteral("login")) {}

    // The account a success reply describes, stamped with the current time; nullopt when `result` is not a
    // complete account.
    static std::optional<UserAccount> accountFromResult(const kit::Json &result);
    // Saves the account; a result that is no account is unusable.
    static RequestOutcome decodeAccount(const kit::Json &result);

protected:
    bool acceptsResult(const kit::Json &result) const override {
        return accountFromResult(result).has_value();
    }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeAccount(result); }

    // For the other endpoints whose success is a member account to store.
    explicit LoginBodyViewModel(const QString &relativeURL)
        : NetworkRequestable(relativeURL, true, RequestMethod::POST) {}
};
