// Never built: a screen of one feature that uses another feature's field and view model, which the screens'
// check must refuse, while app's field and its own feature's view model pass.
#pragma once

#include "app/view/ForgetPwdTextField.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "member/view/ForgetPwdTextField.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"
