#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class SceneObject;
class Text;
}

namespace zv {

// The flag's visual: only the counting ring, only the flag standing in its portal, or only the
// flag as carried.
enum class FlagType { Deduct = 0, Portal = 1, Tank = 2 };

// What a running count decides when it ends.
enum class DeductType { Deliviered = 0, Captured = 1 };

// One flag of a capture-the-flag map: its three visuals and the count shown on its ring.
class CtfFlag : public engine::Component {
public:
    engine::Ref<engine::Text> LeftSideFlag;
    engine::Ref<engine::Text> RightSideFlag;
    engine::Ref<engine::SceneObject> Flag;
    engine::Ref<engine::SceneObject> Ring;
    engine::Ref<engine::SceneObject> FlagInTank;
    float actualFill = 0;
    bool IsActiveCount = false;
    // The red flag: the one of the other side.
    bool IsEnemyFlag = false;
    float startTime = 0;
    float timeDelay = 0;
    DeductType deductType = DeductType::Deliviered;

    void StartCount(float timeCount, DeductType type);
    // Tank and Portal end a running count.
    void SetFlag(FlagType type);
    void DisableAllFlag();
    FlagType GetFlagType() const;
    // Shows the whole seconds left of the running count, two digits.
    void SetFill(float value);
    void StopCount();
    void RestartCount();

    void Start() override;
    void Update() override;

private:
    void EndCount();
};

} // namespace zv
