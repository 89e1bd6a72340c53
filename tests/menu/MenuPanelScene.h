/*
 * Extends the menu fixture with a menu that is already shown and with helpers for panel tests.
 * Some drive the scene by back key or swipe, running frames as they go; the others read what came
 * of it: animator states, the side bars that are out, voice clips and the open panel. The base
 * SetUp must have loaded the scene before the menu singleton is fetched.
 */
#pragma once

#include <string>

#include "MenuSceneTest.h"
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
class MenuPanelScene : public MenuSceneTest {
protected:
    // The base SetUp calls this hook before it loads the scene, so the menu comes up at this size.
    void BeforeTheMenuLoads() override { engine::Screen::SetResolution(1000, 500); }
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function; without this check the
        // setup would go on with a scene that did not come up.
        if (HasFatalFailure()) return;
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
        // A missing object or animator gives a text no state matches, so the comparison fails
        // readably instead of dereferencing null.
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
        // Sums over the main sources of the audio lists; a list without a source and a shot
        // without a clip add nothing.
        for (auto& list : AudioController::Instance()->AudioLists)
            if (engine::AudioSource* source = list->MainSource.Get())
                for (auto& shot : source->OneShots()) n += shot.clip && shot.clip->name == clipName ? 1 : 0;
        return n;
    }
    void Back() {
        engine::Input::InjectBackKey();
        RunFrames(2);
    }
    // Each touch takes a frame. SwipeBy(60, 0) from the default point visits x = 500, 500, 530,
    // 560 and 560, so the finger is already at its end point when it lifts.
    void SwipeBy(float dx, float dy, engine::Vector2 from = {500, 250}) {
        Touch(from, engine::TouchPhase::Began);
        Touch(from, engine::TouchPhase::Moved);
        Touch({from.x + dx / 2, from.y + dy / 2}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Ended);
    }
    std::string OpenPanelName() const { return menu->CurrentPanel ? menu->CurrentPanel->PanelName() : ""; }

    MenuManager* menu = nullptr;
};

} // namespace zv::test
