#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "home/model/MenuBodyModel.h"

// The side menu's entries in display order, from the app's "MenuBodyModel" resource.
class MenuBodyViewModel : public LocalListViewModel<MenuBodyModel> {
public:
    MenuBodyViewModel() : LocalListViewModel(QStringLiteral("MenuBodyModel")) {}
};
