/*
 * Sets up each listed medal, skipping references that resolve to nothing.
 */
#include "match/MedalController.h"

namespace zv {

void MedalController::Setup() {
    for (auto& item : MedalItems)
        if (MedalItem* medal = item.Get()) medal->Setup();
}

} // namespace zv
