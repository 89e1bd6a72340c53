#pragma once

#include <set>
#include <string>

#include "../menu/MenuPanelScene.h"
#include "garage/Garage.h"
#include "garage/GarageManager.h"
#include "garage/GaragePaths.h"
#include "menu/PanelSelectorInfouUI.h"
#include "garage/PathsManager.h"
#include "garage/TankId.h"
#include "engine/presentation/Graphic.h"
#include "platform/CameraPathAnimator.h"
#include "vehicles/TankManager.h"

namespace zv::test {

// The real menu scene with its 3D garage, the menu shown.
class GarageSceneTest : public MenuPanelScene {
protected:
    void SetUp() override {
        MenuPanelScene::SetUp();
        if (HasFatalFailure()) return;
        garage = GarageManager::Instance();
        ASSERT_NE(garage, nullptr);
        paths = garage->pathsManager.Get();
        ASSERT_NE(paths, nullptr);
    }

    Garage* GarageOf(GarageEnum id) const {
        for (auto& ref : garage->garages)
            if (Garage* g = ref.Get(); g && g->garageId == id) return g;
        return nullptr;
    }
    // The slots of a garage that hold a model now.
    static std::set<int> Alive(const Garage& g) {
        std::set<int> out;
        for (int i = 0; i < g.SlotCount(); ++i)
            if (TankId* marker = g.MarkerAt(i); marker && marker->tank) out.insert(i);
        return out;
    }
    static std::set<int> Range(int from, int to) {
        std::set<int> out;
        for (int i = from; i <= to; ++i) out.insert(i);
        return out;
    }
    // Which kinds of path are active: "M", "S", "G" for main menu, showroom and garage set.
    std::string ActiveKinds() const {
        std::string out;
        if (paths->mainMenuPath && paths->mainMenuPath->GetGameObject().ActiveSelf()) out += "M";
        if (paths->showRoomPath && paths->showRoomPath->GetGameObject().ActiveSelf()) out += "S";
        if (paths->tankSelectorPaths && paths->tankSelectorPaths->GetGameObject().ActiveSelf()) out += "G";
        return out;
    }
    // Lets a camera move between two slots finish.
    void FinishCameraMove() {
        ASSERT_TRUE(RunUntil([&] { return !paths->IsPlayOtherPath(); }, 10));
    }
    // The vehicle the selector info panel describes, by its name label.
    static std::string ShownName() { return PanelSelectorInfouUI::Instance()->tankNameLabel->GetText(); }
    static std::string NameOf(int tankId) { return TankManager::Instance().ResolveNameById(tankId); }
    engine::Vector3 CameraPosition() const { return paths->mainCamera->Position(); }

    GarageManager* garage = nullptr;
    PathsManager* paths = nullptr;
};

} // namespace zv::test
