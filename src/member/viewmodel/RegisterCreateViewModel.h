#pragma once

#include "member/viewmodel/LoginBodyViewModel.h"

// "smsRegCreatePlayer": the screen stores the eight registration pairs; a success is stored like a login.
class RegisterCreateViewModel : public LoginBodyViewModel {
public:
    RegisterCreateViewModel() : LoginBodyViewModel(QStringLiteral("smsRegCreatePlayer")) {}
    bool changesServerState() const override { return true; }
};
