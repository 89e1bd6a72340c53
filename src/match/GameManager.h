#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class PlayerCamera;

// The match manager of the current match scene. The match rules come with it later; here is what
// the match's sound service reads.
class GameManager : public engine::Component {
public:
    // The registered manager, else the component on the scene object "GameManager", else none.
    static GameManager* Instance();

    // True once the battle has started; never cleared in that scene.
    bool isGameStarted = false;
    bool IsGameStarted() const { return isGameStarted; }

    engine::Ref<PlayerCamera> playerCamera;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
