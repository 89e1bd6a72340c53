#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

class TapPointer;
class TapPointerCashIndicator;
class TapPointerIndicator;

// The menu's guided hints, on the scene object "Manager": a hand on one control at a time; a tap
// on it pays coins once per profile and moves the hand along its chain.
class TapPointerController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";
    // The cached instance, else the component of the scene object "Manager"; none without it.
    static TapPointerController* Instance();

    // Scene data.
    int SceneLevel = 1;
    std::vector<engine::Ref<TapPointer>> Pointers;
    engine::Ref<engine::SceneObject> TapPointerPrefab;
    engine::Ref<engine::SceneObject> CashPointerParent;
    int Price = 250;
    int VisibleProbabilityInPercent = 100;

    engine::Ref<engine::SceneObject> PointerInstance;
    engine::Ref<engine::SceneObject> CashPointer;
    engine::Ref<TapPointerCashIndicator> cash_indicator_script;
    int pointer_Type = 0;
    bool EmitterShown = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowTapPointer();
    void CheckBackPointer();
    void DestroyAll();
    void AddPrice();
    void CreatePointer(TapPointerIndicator& position);
    void DestroyPointer(bool paid);
    // Clears the hint's bit; true only when a bit that was set got cleared, the one time it pays.
    bool SaveTapPointer(int iterator);
    // True when hint g of this scene level is done, or its bit lies outside the profile value.
    bool CheckPointerPositions(int g);
    void ShowEmitter();
    void HideEmitter();
    void SetEmitterActiveOnChild(engine::SceneObject& object, bool on);

    // The bits of the scene levels below this one.
    int SceneOffset() const;

private:
    engine::Routine PostDestroyPointer(engine::Ref<engine::SceneObject> copy, float seconds);
};

} // namespace zv
