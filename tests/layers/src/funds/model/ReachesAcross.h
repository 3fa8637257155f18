// Never built: a model of one feature that reaches into two others, which the domain check must refuse, while
// what app and its own feature hold passes.
#pragma once

#include "app/model/DiscountsBodyModel.h"
#include "funds/model/BankCardBodyModel.h"
#include "home/model/HomeBannerModel.h"
#include "member/viewmodel/LoginBodyViewModel.h"
