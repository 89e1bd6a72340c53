#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class ShowRoomZoom;

// A slide-in view of the main menu on the scene object "ShowroomPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class TankViewerControlleruUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "ShowroomPanel";
    static TankViewerControlleruUI* Instance();

    bool ShowNow = false;
    // Set by the main menu before it asks the viewer to close.
    bool MenuCanBeLoad = false;
    // The back action: leaves the viewer towards the main menu it was opened from.
    void SetPreviousPanel();
    // Catalogue id of the vehicle shown.
    int tankIdInShowRoom = 0;
    // Ignored within 0.833 seconds of the last toggle.
    void PlayAnimation();
    // Shows the viewer, closing the other menu views.
    void ShowPanel(bool From_TankViewer);
    // Buys the shown vehicle for its price in coins. An owned vehicle, an ace (never sold for coins)
    // or too few coins changes nothing.
    void OnClickBuy();

    // Scene data: the showroom's gesture reader; the camera paths hand it the orbit camera.
    engine::Ref<ShowRoomZoom> showRoomZoom;
    // Shows the player's selected vehicle.
    void Setup();
    // Stops the purchase celebration.
    void DeactivateAplaus() { isPlayFireworks = false; }
    bool isPlayFireworks = false;

    // Scene data: the share button, shown while the plain preference "shfbsr" holds 1.
    engine::Ref<engine::SceneObject> shareFBButton;
    void RefreshShareFBButton();

private:
    void SetShown(bool shown);
    double lastToggle_ = -1e9;
};

} // namespace zv
