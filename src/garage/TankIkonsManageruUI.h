#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class TankIconGroupuUI;

// The comparison strip of one era: its nation or faction groups side by side, one of them shown.
class TankIkonsManageruUI : public engine::Component {
public:
    std::vector<engine::Ref<TankIconGroupuUI>> tankIconGroup;
    int selectedCountryIndex = 0;

    // The selected group's selected model and flag.
    void Setup();
    // 0 when there is no group or the group has no icon.
    int GetSelectedTankIconId();
    int GetSelectedTankIndex();
    void DeActivateSelectedTankIcon();
    void HideFlag();
    void DeactivateFlag();
    // Left goes to the next group, right to the one before, wrapping at the ends.
    void TankIconsMoveLeft();
    void TankIconsMoveRight();
    void TankIconsMoveUp();
    void TankIconsMoveDown();

private:
    // The selected group, or none for a strip without groups (said once in the log).
    TankIconGroupuUI* Selected();
    void Move(int step);
    bool emptyLogged_ = false;
};

} // namespace zv
