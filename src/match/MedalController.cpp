#include "match/MedalController.h"

namespace zv {

void MedalController::Setup() {
    for (auto& item : Items)
        if (MedalItem* medal = item.Get()) medal->Load();
}

} // namespace zv
