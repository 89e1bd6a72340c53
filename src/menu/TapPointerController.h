#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The help pointers of the main menu, on the scene object "Manager".
class TapPointerController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";
    // The cached instance, else the component of the scene object "Manager"; none without it.
    static TapPointerController* Instance();

    // How many times the pointers were put up again.
    int ShowCount = 0;
    // The pointer on show and the coins pointer, when there are; the pointer chains come with the
    // menu's help.
    engine::Ref<engine::SceneObject> CashPointer;
    engine::Ref<engine::SceneObject> PointerInstance;

    void Awake() override;
    void OnDestroy() override;

    // Removes the pointers on show and puts one up; the pointer chains come with the menu's help.
    void ShowTapPointer();
    // A panel that allows it closed: a chain waiting on the back control takes it as tapped.
    int BackPointerChecks = 0;
    void CheckBackPointer() { ++BackPointerChecks; }
};

} // namespace zv
