#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv {

// Marks where a scene's modal windows live: the component on the scene object "GameGui". The
// window manager makes the options, game menu, exit and connection windows under
// `WindowParentObject`, and makes none of them in a scene without "GameGui".
class GameWindowParentController : public engine::Component {
public:
    static constexpr const char* ObjectName = "GameGui";

    // The cached instance; when none, the component on "GameGui" (none without that object).
    static GameWindowParentController* Instance();

    // Scene data: the parent of the windows.
    engine::Ref<engine::Transform> WindowParentObject;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
