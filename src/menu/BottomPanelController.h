#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A side bar of the main menu on the scene object "BottomPanel": slides in or out through its animator's
// integer "State" (1 shown, 0 hidden).
class BottomPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "BottomPanel";
    static BottomPanelController* Instance();

    bool ShowNow = false;
    // Scene data: the object that blocks input under a window.
    engine::Ref<engine::SceneObject> BlockCollider;
    void ShowBlockCollider();
    void HideBlockCollider();
    // Showing is refused while the vehicle selector is shown.
    void ShowPanel();
    void HidePanel();
    int PlayRequests = 0;
    // Sends the selected vehicle's changed upgrades. A banned account gets the banned label; before
    // the best backup is in, the connecting label waits for the login and the backend presses play
    // again; otherwise GoPlay.
    void OnClickPlayButton();
    // Solo play: the team-play hand-over is reset, the presence room left and the lobby loaded, once.
    void GoPlay();

private:
    bool lobbyRequested_ = false;
};

} // namespace zv
