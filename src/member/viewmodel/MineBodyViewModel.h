#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "member/model/MineBodyModel.h"

// The member centre's entries, row by row, from the app's "MineBodyModel" resource.
class MineBodyViewModel : public LocalSectionsViewModel<MineBodyModel> {
public:
    MineBodyViewModel() : LocalSectionsViewModel(QStringLiteral("MineBodyModel")) {}
};
