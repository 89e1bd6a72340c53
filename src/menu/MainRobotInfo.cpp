#include "menu/MainRobotInfo.h"

#include "core/StringUtils.h"
#include "menu/TierInfouUI.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

// Reads the selected vehicle's id once and looks up both labels from it, so tier and name belong
// to the same vehicle; a missing label is skipped.
void MainRobotInfo::Setup() {
    const int tankId = PropertiesManager::SelectedTankId();
    TankManager& catalogue = TankManager::Instance();
    if (engine::Text* tier = Tier.Get())
        tier->SetText(StringUtils::Trim(TierInfouUI::ConvertToRomeNumber(catalogue.ResolveTierById(tankId))));
    if (engine::Text* name = RobotName.Get()) name->SetText(StringUtils::Trim(catalogue.ResolveNameById(tankId)));
}

} // namespace zv
