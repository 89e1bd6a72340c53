#pragma once

#include <string>

#include "VehicleFixture.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightuUI.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TrackController.h"

namespace zv::test {

// The test map's ground with joined vehicles: the own one and others of either team, each set up
// through the network hand-over the way a match sets them up.
class MatchVehicleFixture : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        // Digital control: the body never turns toward the aim point by itself.
        PropertiesManager::JoyType(JoyTypeEnum::Digital);
    }

    VehicleController& Join(int row, engine::Vector3 at, bool mine, bool enemy, TankSettings stats = Stats()) {
        return Join(Place(row, at), mine, enemy, false, stats);
    }
    // A vehicle of any template: the own one, a bot of this device or another player's copy.
    VehicleController& Join(const std::string& prefabPath, engine::Vector3 at, bool mine, bool enemy, bool bot) {
        engine::SceneObject* obj = content::PlaceVehicle(prefabPath, at);
        EXPECT_NE(obj, nullptr);
        return Join(*obj, mine, enemy, bot, Stats());
    }
    // A bot of this device of the catalogue's kind, with that kind's current stats and limits.
    VehicleController& JoinBot(engine::SceneObject& obj, int kind) {
        return Join(obj, false, false, true, TankManager::Instance().GetCurrentTankSettingsById(kind), kind);
    }
    VehicleController& Join(engine::SceneObject& obj, bool mine, bool enemy, bool bot, TankSettings stats,
                            int kind = 10101) {
        auto* v = obj.GetComponent<VehicleController>();
        v->isTeamA = enemy ? !Gm().isMyTankInTeamA : Gm().isMyTankInTeamA;
        // Player ids count from 1, as places in a starting list do; only those get a record.
        v->PlayerId(++joinedPlayers);
        obj.GetComponent<TankNetwork>()->Setup(mine);
        v->SetupSettings(kind, mine, stats, bot);
        Gm().OnTankJoinedTheGame(v);
        if (mine) Gm().SetupMyTank(v);
        RunFrames(1);
        // An offline vehicle takes its player id when it starts, after it joined here.
        GameStats::Instance().RegisterPlayer(v);
        EXPECT_TRUE(v->isSetupReady);
        return *v;
    }
    VehicleController& Own(engine::Vector3 at = {50, 0, 50}) { return Join(0, at, true, false); }

    int joinedPlayers = 0;
    static GameManager& Gm() { return *GameManager::Instance(); }
    static GameGuiManager& Gui() { return *GameGuiManager::Instance(); }
    static PlayerCamera& Cam() { return *Gm().playerCamera; }
    // The HUD's gun sight sits in the middle of the screen; the reticle indicator is put on it and
    // the camera looks at the point from where it stands, following nothing so that no orbit
    // moves it.
    static void AimCameraAt(engine::Vector3 point) {
        Cam().Target(nullptr);
        const engine::Vector3 centre = Gui().ResolveGunSightScreenPointForRaycast();
        EXPECT_NEAR(centre.x, engine::Screen::Width() / 2.0f, 1e-3);
        EXPECT_NEAR(centre.y, engine::Screen::Height() / 2.0f, 1e-3);
        Gui().SetGunSighIndicatorToPosition(centre);
        Cam().GetTransform().LookAt(point);
    }
    static engine::Vector3 LockPoint(const VehicleController& v) { return v.TargetLockPoint->Position(); }
};

} // namespace zv::test
