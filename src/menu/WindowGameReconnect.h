#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "menu/Panel.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// Shown while a lost match connection is rejoined; tells when the match is gone.
class WindowGameReconnect : public Panel {
public:
    // The window made last; none before any or after its scene ended.
    static WindowGameReconnect* Instance();

    float DeactivateDelay = 0.2f;
    engine::Ref<engine::SceneObject> labelReconnecting;
    engine::Ref<engine::SceneObject> labelGameDoesNotExist;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GameDoesNotExist();
    void FailedToConnectToRoomService();
    void DisconnectedFromRoomService();
    void OnClickQuitButton();

private:
    WindowButtonDelay buttons_;
};

} // namespace zv
