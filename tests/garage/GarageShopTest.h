#pragma once

#include <string>

#include "GarageSceneTest.h"
#include "backend/BackEndManager.h"
#include "engine/presentation/Audio.h"
#include "garage/TankUpgrades.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/TankViewerControlleruUI.h"
#include "profile/UserManager.h"

namespace zv::test {

// The real menu scene with the backend client ready, so that purchases are reported to the
// backend fixture. The player owns the starting vehicle only; the first faction garage holds
// 10101 ... 10110 in slot order.
class GarageShopTest : public GarageSceneTest {
protected:
    static constexpr int kStarter = 10101;
    void SetUp() override {
        GarageSceneTest::SetUp();
        if (HasFatalFailure()) return;
        backend.Script("PurchaseTank.php", FixtureReply::Ok("OK"));
        BackEndManager::IsReady(true);
        for (int id = kStarter; id < kStarter + 10; ++id) TankUpgrades::DeleteTankPurchase(id);
        TankUpgrades(kStarter).PurchaseTestTank();
        // Past the viewer's first toggle guard of the process.
        RunFor(1.0);
        info = PanelSelectorInfouUI::Instance();
        viewer = TankViewerControlleruUI::Instance();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(viewer, nullptr);
    }
    static int Price(int tankId) { return TankUpgrades(tankId).TankPriceCoins(); }
    // How often the menu's own sound of that clip played.
    static int MenuSounds(const std::string& clipName) {
        engine::SceneObject* camera = engine::FindObject("2DCamera");
        auto* source = camera ? camera->GetComponent<engine::AudioSource>() : nullptr;
        int n = 0;
        if (source)
            for (auto& shot : source->OneShots()) n += shot.clip && shot.clip->name == clipName ? 1 : 0;
        return n;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
    // A swipe that starts clear of the tap area on the vehicle.
    void SwipeAside(float dx, float dy) {
        const engine::Vector2 from{500, 420};
        Touch(from, engine::TouchPhase::Began);
        Touch(from, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Ended);
    }
    // The garage holding the vehicle, with it selected and described.
    void ShowInGarage(int tankId) {
        garage->SetGarageByTankId(tankId);
        garage->SetTank();
    }
    // Opens the first faction garage on a vehicle, with the selector info panel.
    void OpenGarageAt(int tankId) {
        ShowInGarage(tankId);
        menu->ShowPanelSelectorInfo();
        info->ShowArrowsDynamic();
        FinishCameraMove();
        // The panel's controls take touches from the frame after it came in.
        RunFrames(1);
        ASSERT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    }

    PanelSelectorInfouUI* info = nullptr;
    TankViewerControlleruUI* viewer = nullptr;
};

} // namespace zv::test
