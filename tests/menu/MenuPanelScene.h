#pragma once

#include <string>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "core/AudioController.h"
#include "core/AudioList.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "menu/TopPanelController.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {

// The real menu scene on a 1000 x 500 screen (swipe thresholds 50 and 25 pixels), the menu shown,
// the login refused quietly so the player is not logged in.
class MenuPanelScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1000, 500);
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("TankUpgrades.php", FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
        menu->ShowMenu();
        RunFrames(1);
    }

    static engine::Animator* AnimatorOf(const std::string& name) {
        engine::SceneObject* object = engine::FindObject(name);
        return object ? object->GetComponent<engine::Animator>() : nullptr;
    }
    static std::string StateOf(const std::string& name) {
        engine::Animator* animator = AnimatorOf(name);
        return animator ? animator->CurrentStateName() : "<missing>";
    }
    // Which side bars are out, as "T B R L" with a dash for a hidden one.
    static std::string Bars() {
        std::string out;
        out += TopPanelController::Instance()->ShowNow ? "T" : "-";
        out += BottomPanelController::Instance()->ShowNow ? "B" : "-";
        out += RightPanelController::Instance()->ShowNow ? "R" : "-";
        out += LeftPanelController::Instance()->ShowNow ? "L" : "-";
        return out;
    }
    static int VoiceLines(const std::string& clipName) {
        int n = 0;
        for (auto& list : AudioController::Instance()->AudioLists)
            if (engine::AudioSource* source = list->MainSource.Get())
                for (auto& shot : source->OneShots()) n += shot.clip && shot.clip->name == clipName ? 1 : 0;
        return n;
    }
    void Back() {
        engine::Input::InjectBackKey();
        RunFrames(2);
    }
    void Touch(engine::TouchPhase phase, engine::Vector2 position) {
        engine::Touch touch;
        touch.phase = phase;
        touch.position = position;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
    }
    void SwipeBy(float dx, float dy) {
        const engine::Vector2 from{500, 250};
        Touch(engine::TouchPhase::Began, from);
        Touch(engine::TouchPhase::Moved, from);
        Touch(engine::TouchPhase::Moved, {from.x + dx / 2, from.y + dy / 2});
        Touch(engine::TouchPhase::Moved, {from.x + dx, from.y + dy});
        Touch(engine::TouchPhase::Ended, {from.x + dx, from.y + dy});
    }
    std::string OpenPanelName() const { return menu->CurrentPanel ? menu->CurrentPanel->PanelName() : ""; }

    BackendFixture backend;
    MenuManager* menu = nullptr;
};

} // namespace zv::test
