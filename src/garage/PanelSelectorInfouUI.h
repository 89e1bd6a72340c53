#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The selector info panel of the garage on the scene object "VehicleSelectorInfouUI". What it
// shows of a vehicle comes with the garage's selector; here it keeps which vehicle it was given.
class PanelSelectorInfouUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "VehicleSelectorInfouUI";
    // None when the object is missing.
    static PanelSelectorInfouUI* Instance();

    int ShownTankId = 0;
    // The player's selected vehicle.
    void Setup();
    void Setup(int tankId);

    // Scene data: the browse arrows, each hidden at its end of the garage.
    engine::Ref<engine::SceneObject> arrowsL;
    engine::Ref<engine::SceneObject> arrowsR;
    void ShowArrowsDynamic();
};

} // namespace zv
