// Never built: a screen of one feature that uses another feature's field and view models, which the screens'
// check must refuse however the include is written, while app's field and its own feature's view model pass.
#pragma once

#include "app/view/ForgetPwdTextField.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "member/view/ForgetPwdTextField.h"
#include "profile/../funds/viewmodel/BankCardAreaViewModel.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"
#include <funds/viewmodel/TransferBodyViewModel.h>
