#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class TankIconuUI;

// One nation or faction of a comparison strip: its flag and its column of vehicle icons. It keeps
// its own selection, so coming back to the group shows the vehicle last seen there.
class TankIconGroupuUI : public engine::Component {
public:
    std::vector<engine::Ref<TankIconuUI>> tankIcons;
    engine::Ref<engine::SceneObject> flag;
    int selectedTankIndex = 0;

    void ActivateSelectedTankIcon();
    void DeActivateSelectedTankIcon();
    void ShowFlag();
    void HideFlag();
    void DeactivateFlag();
    // 0 when the group has no icon.
    int GetSelectedTankIconId();
    int GetTankIndex() const { return selectedTankIndex; }
    // Through the column, wrapping at its ends; a one-icon group stays.
    void TankIconsMoveUp();
    void TankIconsMoveDown();

private:
    // The selected icon, or none for an empty column (said once in the log).
    TankIconuUI* Selected();
    void Move(int step);
    bool emptyLogged_ = false;
};

} // namespace zv
