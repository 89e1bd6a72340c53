#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputScript.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameStats.h"
#include "match/PlayerStats.h"
#include "match_hud/GuiUtils.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/ShellFixture.h"

namespace zv::test {

// Script lines whose frame numbers count from the next frame (0); "a-b" ranges too. Installed as
// the program's --input-script option installs a script.
inline void Script(const std::vector<std::string>& lines) {
    const long long base = engine::Time::FrameCount();
    std::string text;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string frames;
        in >> frames;
        const auto dash = frames.find('-');
        std::string rest;
        std::getline(in, rest);
        if (dash == std::string::npos)
            text += std::to_string(base + std::stoll(frames));
        else
            text += std::to_string(base + std::stoll(frames.substr(0, dash))) + "-" +
                    std::to_string(base + std::stoll(frames.substr(dash + 1)));
        text += rest + "\n";
    }
    auto script = engine::InputScript::Parse(text, "test script");
    ASSERT_TRUE(script.has_value()) << text;
    script->Install();
}
inline std::string Touch(const std::string& frames, int finger, const char* phase, engine::Vector2 at) {
    return frames + " touch " + std::to_string(finger) + " " + phase + " " + std::to_string(at.x) + " " +
           std::to_string(at.y);
}
inline std::string Touch(int frame, int finger, const char* phase, engine::Vector2 at) {
    return Touch(std::to_string(frame), finger, phase, at);
}
// The screen centre of a widget.
inline engine::Vector2 CentreOf(const engine::SceneObject& obj) {
    return GuiUtils::GetScreenRect(*obj.GetComponent<engine::RectTransform>()).center();
}
template <class T>
inline engine::Vector2 CentreOf(const T& component) {
    return CentreOf(component.GetGameObject());
}

// The real offline test map with its HUD, the own vehicle and the bot.
class TestMapHudFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        const int loaded =
            engine::SceneManager::AddSceneLoaded([this](engine::Scene&, engine::LoadSceneMode) { BeforeTheFirstFrame(); });
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(2);
        engine::SceneManager::RemoveSceneLoaded(loaded);
        own = engine::FindObject("010102_Spybuggy")->GetComponent<VehicleController>();
        bot = engine::FindObject("010103_Kruger")->GetComponent<VehicleController>();
        ASSERT_TRUE(own && bot && own->isSetupReady && bot->isSetupReady);
    }

    // The scene is built and none of its components has started.
    virtual void BeforeTheFirstFrame() {}
    // The map's assisted aiming switched off, for what the plain aim modes do.
    static void PlainAiming() {
        AssistedAimingController* assisted = AssistedAimingController::Instance();
        ASSERT_NE(assisted, nullptr);
        assisted->_UseAssistedAiming = false;
    }

    // Seconds for the turret's quarter turn, and a second more for the barrel to settle: the
    // turret turns 400 / WeaponRotationSpeedInSecs degrees a second unless the camera aims by itself.
    static double TurretComesRound(const VehicleController& v) {
        return 90.0 * v.WeaponRotationSpeedInSecs / 400.0 + 1.0;
    }

    // The match statistics count the own vehicle's shots once it has a player id of its own.
    void CountOwnShots() {
        if (own->PlayerId() < 1) own->PlayerId(1);
        GameStats::Instance().RegisterPlayer(own);
    }
    int OwnShots() const { return GameStats::Instance().GetPlayerStats(own->PlayerId()).Shots(); }

    VehicleController* own = nullptr;
    VehicleController* bot = nullptr;
};

} // namespace zv::test
