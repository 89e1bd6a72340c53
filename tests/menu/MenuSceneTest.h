#pragma once

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {

// The real menu scene of a returning player whose login was refused quietly, played by touch.
class MenuSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BeforeTheMenuLoads();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("TankUpgrades.php", FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
    }

    // For a fixture that needs the screen or the profile set before the scene comes up.
    virtual void BeforeTheMenuLoads() {}

    // The centre of a control's rectangle on the virtual screen.
    static engine::Vector2 CentreOf(engine::SceneObject& control) {
        auto corners = control.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Touch(engine::Vector2 at, engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = 0;
        t.position = at;
        t.phase = phase;
        engine::Input::InjectTouch(t);
        RunFrames(1);
    }
    // Pressed, held for the given seconds, released where it was pressed.
    void Tap(engine::SceneObject& control, double heldSeconds = 0.0) {
        const engine::Vector2 at = CentreOf(control);
        Touch(at, engine::TouchPhase::Began);
        for (double held = 0; held < heldSeconds; held += 1.0 / 60.0) Touch(at, engine::TouchPhase::Stationary);
        Touch(at, engine::TouchPhase::Ended);
    }

    BackendFixture backend;
};

} // namespace zv::test
