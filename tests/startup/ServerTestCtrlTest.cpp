/*
 * Checks the load test driver and the panel that sets it up. Starting an action wipes the
 * preferences, LoginResult then spreads the operations over the time left, and the last cycle
 * leads to the next action with a new account. An action lasts 20 s divided by the intensity. All
 * this works only in a development build, so most tests switch that on first.
 */
#include "startup/ServerTestCtrl.h"
#include "startup/EditTestParametersController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "platform/Preferences.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::SceneObject;
using engine::Text;
using platform::Preferences;

class ServerTestCtrlTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& manager = SceneObject::Create("Manager");
        ctrl = &manager.AddComponent<ServerTestCtrl>();
        ctrl->timeForActionLabel = Label("TimeForAction");
        ctrl->actualActionLabel = Label("ActualAction");
        ctrl->actualCyclusLabel = Label("ActualCyclus");
        ctrl->delayLabel = Label("Delay");
        ctrl->messageLabel = Label("Message");
        Preferences::SetString("pnkn", "Tester");
    }
    Text* Label(const std::string& name) { return &SceneObject::Create(name).AddComponent<Text>(); }
    void AddOperations() {
        for (const char* name : {"Ping", "Pong"})
            ctrl->functions.push_back({name, [this, name] {
                                           calls.push_back(std::string(name) + "@" +
                                                           std::to_string(engine::Time::TimeSinceStart()));
                                       }});
    }
    // Quarter-second frames keep the clock's ticks and the game time exact.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 4), 0.25f); }
    // Both totals are fixed at 2, so this fits only the two operations above run with two cycles.
    std::string Line(const char* op, int i, int cyclus, int action) {
        return std::string(op) + "<color=#008080ff> Function (" + std::to_string(i) + "/2),Cyclus (" +
               std::to_string(cyclus) + "/2), Action (" + std::to_string(action) + ")</color>\n";
    }

    ServerTestCtrl* ctrl = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ServerTestCtrlTest, ReleaseBuildNeverWipesPreferencesNorRunsTheLoadTest) {
    ASSERT_FALSE(engine::Application::IsDevelopmentBuild());
    AddOperations();
    ctrl->StartTest();
    ctrl->SetIntensity(2, 2);
    EXPECT_FALSE(ctrl->UseTest);
    ctrl->UseTest = true;  // even forced on, neither path reaches the preferences or the operations
    ctrl->DoAction();
    ctrl->LoginResult("OK");
    // Longer than a whole action of 20 s, so an operation that was scheduled after all would have
    // run by now.
    RunSeconds(30);
    EXPECT_EQ(Preferences::GetString("pnkn"), "Tester");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ctrl->actualActionLabel->GetText(), "");
    EXPECT_EQ(ctrl->Actions, 1);
    EXPECT_EQ(ctrl->ActualCyclus, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "ServerTestCtrl: the load test runs only in a development build"));
}

TEST_F(ServerTestCtrlTest, LoadTestSpreadsOperationsOverTheActionAndStartsTheNextAccount) {
    engine::Application::SetDevelopmentBuild(true);
    AddOperations();
    ctrl->SetIntensity(2, 2);
    EXPECT_EQ(ctrl->timeForActionLabel->GetText(), "Time for one action: 10s (20s / 2)");
    EXPECT_EQ(ctrl->actualActionLabel->GetText(), "Actual action: 1");
    EXPECT_EQ(ctrl->actualCyclusLabel->GetText(), "Actual cyclus: 1");
    EXPECT_FALSE(Preferences::HasKey("pnkn"));

    // The account took 4 s: the other 6 s are spread over 2 operations in 2 cycles.
    RunSeconds(4);
    ctrl->LoginResult("OK");
    EXPECT_FLOAT_EQ(ctrl->CorrectDelayForBasicAction, 6);
    // The 6 s are shared by 2 operations in 2 cycles, which makes 1.5 s each. The first call is
    // due at 4 + 1.5 = 5.5 s, so at 5.25 s there is none yet; the others follow at 7, 8.5 and 10
    // s.
    RunSeconds(1.25f);
    EXPECT_TRUE(calls.empty());
    // Put back so that the wipe at the start of the second action can be seen at the end.
    Preferences::SetString("pnkn", "Tester");
    RunSeconds(4.75f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping@5.500000", "Pong@7.000000", "Ping@8.500000", "Pong@10.000000"}));
    EXPECT_EQ(ctrl->delayLabel->GetText(), "Delay between operations: 1.5s");
    EXPECT_EQ(ctrl->messageLabel->GetText(),
              Line("Ping", 1, 1, 1) + Line("Pong", 2, 1, 1) + Line("Ping", 1, 2, 1) + Line("Pong", 2, 2, 1));

    // After the last cycle the next action makes the next account.
    EXPECT_EQ(ctrl->actualActionLabel->GetText(), "Actual action: 2");
    EXPECT_EQ(ctrl->actualCyclusLabel->GetText(), "Actual cyclus: 1");
    EXPECT_FALSE(Preferences::HasKey("pnkn"));
}

TEST_F(ServerTestCtrlTest, StoppingBetweenOperationsResetsTheCounters) {
    engine::Application::SetDevelopmentBuild(true);
    AddOperations();
    ctrl->WithText = false;
    ctrl->StartTest();
    ctrl->LoginResult("OK");  // 20 s over 2 operations in 4 cycles: 2.5 s apart
    RunSeconds(2.5f);
    EXPECT_EQ(calls.size(), 1u);
    ctrl->StopTest();
    // The second operation was due at 5 s. This wait reaches that moment, so a call still pending
    // after the stop would show up.
    RunSeconds(2.5f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(ctrl->ActualCyclus, 0);
    EXPECT_EQ(ctrl->Actions, 1);
    EXPECT_EQ(ctrl->messageLabel->GetText(), "");
}

TEST_F(ServerTestCtrlTest, EmptyOperationListWaitsOutTheActionWithoutDividingByZero) {
    engine::Application::SetDevelopmentBuild(true);
    ctrl->StartTest();
    RunSeconds(5);
    ctrl->LoginResult("OK");
    // Brings the total to 19.75 s, just short of the 20 s of the action. The half second after it
    // crosses that mark, and the next action begins.
    RunSeconds(14.75f);
    EXPECT_EQ(ctrl->actualActionLabel->GetText(), "Actual action: 1");
    RunSeconds(0.5f);
    EXPECT_EQ(ctrl->actualActionLabel->GetText(), "Actual action: 2");
    EXPECT_EQ(ctrl->delayLabel->GetText(), "");
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "ServerTestCtrl: no test operations; next action after the action's time"));
}

TEST_F(ServerTestCtrlTest, PanelReadsIntensityAndCycleCountWithFallbacks) {
    engine::Application::SetDevelopmentBuild(true);
    auto& panelObject = SceneObject::Create("Panel");
    auto& panel = panelObject.AddComponent<EditTestParametersController>();
    panel.intensityInput = &SceneObject::Create("Intensity").AddComponent<engine::InputField>();
    panel.cyclusInput = &SceneObject::Create("Cyclus").AddComponent<engine::InputField>();
    struct Case {
        const char* intensity;
        const char* cyclus;
        float expectedIntensity;
        int expectedCyclus;
    };
    // Each field falls back on its own, intensity to 1 and cycles to 4. In the last row NaN gives
    // 1 while the 2 beside it is kept. Spaces around a number are accepted, and zero or negative
    // values are not.
    const Case cases[] = {
        {" 2.5 ", " 3 ", 2.5f, 3},
        {"abc", "", 1, 4},
        {"", "x7", 1, 4},
        {"0", "0", 1, 4},     // would make every delay infinite
        {"-2", "-1", 1, 4},
        {"NaN", "2", 1, 2},
    };
    // The rows run one after another on the same controller without a stop in between, so applying
    // new values must also work while a test is on.
    for (const auto& c : cases) {
        panel.intensityInput->SetText(c.intensity);
        panel.cyclusInput->SetText(c.cyclus);
        panel.ApplyTest();
        EXPECT_FLOAT_EQ(ctrl->Intensity, c.expectedIntensity) << c.intensity;
        EXPECT_EQ(ctrl->Cyclus, c.expectedCyclus) << c.cyclus;
        EXPECT_TRUE(ctrl->UseTest);
        EXPECT_TRUE(std::isfinite(ctrl->CorrectDelay));
    }
    panel.StopTest();
    EXPECT_FALSE(ctrl->UseTest);
    EXPECT_EQ(ServerTestCtrl::Instance(), ctrl);
}

} // namespace
} // namespace zv
