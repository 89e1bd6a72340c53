/*
 * Loads the bot-host menu scene with chosen command-line arguments, works its inputs and checks
 * the choices it leaves for the lobby: vehicle, nick, aggressivity, region and era. Those choices
 * are read back through static members of MenuAiManager and AppManager, so they outlast the menu
 * object and a value from an earlier step stays until something writes it again. The other half is
 * when the menu leaves for the lobby: at once for a known vehicle, on the play button, or by
 * itself after a minute.
 */
#include "bots/MenuAiManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "platform/realtime/RealtimeClient.h"
#include "profile/PropertiesManager.h"
#include "support/EngineTest.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

// The bot-host menu scene as the program enters it; the bot lobby is an empty scene here, so that
// only its loading is seen.
class MenuAiManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneRegistry::Register(AppConstant::SceneLobbyAI(), [](engine::Scene&) {});
        engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
    }
    // The arguments must be set before the scene loads, because the menu acts on them as it
    // starts. It suits only arguments that keep the menu open, since the menu object is looked up
    // two frames later.
    MenuAiManager& EnterMenu(std::vector<std::string> args) {
        engine::Application::SetCommandLineArgs(std::move(args));
        engine::SceneManager::LoadScene(AppConstant::SceneMenuAI());
        RunFrames(2);
        MenuAiManager* menu = engine::FindObjectOfType<MenuAiManager>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    bool LobbyLoaded() const { return std::find(loaded.begin(), loaded.end(), "SceneLobbyAI") != loaded.end(); }
    std::vector<std::string> loaded;
};

// The scene is loaded by hand here because the menu leaves at once, and EnterMenu expects to find
// it still open. Entry 0 of the arguments is the program, entry 1 the vehicle.
TEST_F(MenuAiManagerTest, AKnownVehicleAsArgumentOneGoesToTheLobbyAtOnce) {
    engine::Application::SetCommandLineArgs({"zelvantor", "10306"});
    engine::SceneManager::LoadScene(AppConstant::SceneMenuAI());
    RunFrames(3);
    EXPECT_TRUE(LobbyLoaded());
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 10306);
    EXPECT_TRUE(MenuAiManager::IsActiveAI());
}

TEST_F(MenuAiManagerTest, ABadOrMissingArgumentWaitsAMinuteThenStartsWithTheSelectedVehicle) {
    // The five lists are no argument, a number with a letter after it, an id no vehicle has, a
    // number too large for a 32-bit int, and an empty text. Each must be treated like a missing
    // one.
    for (std::vector<std::string> args : {std::vector<std::string>{"zelvantor"}, {"zelvantor", "10306x"},
                                          {"zelvantor", "55555"}, {"zelvantor", "99999999999"}, {"zelvantor", ""}}) {
        SCOPED_TRACE(args.size() > 1 ? args[1] : "(none)");
        // The lobby scene loaded in the round before would otherwise still count.
        loaded.clear();
        EnterMenu(args);
        // The minute is closed in from both sides: nothing at 59.5 s, the lobby by 60.5 s.
        RunFor(59.5);
        EXPECT_FALSE(LobbyLoaded());
        RunFor(1.0);
        EXPECT_TRUE(LobbyLoaded());
        EXPECT_EQ(MenuAiManager::SelectedTankId(), 10101);
    }
}

TEST_F(MenuAiManagerTest, CreatingTheMenuMakesTheDeviceAnUnattendedHost) {
    // Switched on first, so that finding it off below shows that the menu did it.
    PropertiesManager::IsVoiceMesagesEnabled(true);
    MenuAiManager& menu = EnterMenu({"zelvantor"});
    EXPECT_TRUE(MenuAiManager::IsActiveAI());
    EXPECT_TRUE(PropertiesManager::IsGameGraphicsLowQuality());
    EXPECT_FALSE(PropertiesManager::IsVoiceMesagesEnabled());
    EXPECT_EQ(PropertiesManager::JoyType(), JoyTypeEnum::Digital);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_NE(MenuAiManager::PlayerName(), "");
    EXPECT_NE(MenuAiManager::PlayerName(), "Robotank");
    EXPECT_EQ(menu.inputNick->GetText(), MenuAiManager::PlayerName());

    // Nothing turns the mode off again.
    MenuAiManager::IsActiveAI(false);
    EXPECT_TRUE(MenuAiManager::IsActiveAI());

    // Switching the toggle is enough to run the menu's handler: on gives half volume, off gives
    // silence again.
    menu.toggleAudio->IsOn(true);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.5f);
    menu.toggleAudio->IsOn(false);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);

    menu.inputNick->SetText("Operator");
    // Invoked by hand, as the end of typing would do it; the nick is taken over from this event.
    menu.inputNick->onEndEdit.Invoke("Operator");
    EXPECT_EQ(MenuAiManager::PlayerName(), "Operator");
}

// The whole text must be digits with at most a minus in front. Anything else gives 100, shows the
// label and logs the error line. The value itself is not limited to a range, as -5 is kept.
TEST_F(MenuAiManagerTest, AggressivityTextsAreStrictDecimalIntegers) {
    MenuAiManager& menu = EnterMenu({"zelvantor"});
    struct Case {
        const char* text;
        int expected;
        bool error;
    };
    // 2147483648 is one more than the largest 32-bit int, so it counts as an error and is neither
    // cut down nor wrapped round to a negative number.
    const Case cases[] = {{"80", 80, false}, {"-5", -5, false}, {"8x", 100, true},  {"", 100, true},
                          {" 80", 100, true}, {"2147483648", 100, true}, {"+80", 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Hidden before each case, or a label shown by an earlier error would hide that this case
        // did not show it.
        menu.aggressivity2Label->GetGameObject().SetActive(false);
        // Set without notice so that the handler runs once, by the direct call below, after the
        // log has been cleared.
        menu.inputAggressivity2->SetTextWithoutNotify(c.text);
        log->Clear();
        menu.OnAggressivity2Change();
        EXPECT_EQ(MenuAiManager::SelectedAggressivity2(), c.expected);
        EXPECT_EQ(menu.aggressivity2Label->GetGameObject().ActiveSelf(), c.error);
        const std::string line = c.error ? "Input error Aggressivity 2 is 100"
                                         : "Aggressivity 2 is " + std::to_string(c.expected) + " %";
        EXPECT_TRUE(log->Contains(line));
    }
    // Each input writes its own group only.
    menu.inputAggressivity0->SetTextWithoutNotify("40");
    menu.OnAggressivity0Change();
    EXPECT_EQ(MenuAiManager::SelectedAggressivity0(), 40);
    // 90 and 100 are the values these groups hold without any input; 40 went to group 0 alone.
    EXPECT_EQ(MenuAiManager::SelectedAggressivity1(), 90);
    EXPECT_EQ(MenuAiManager::SelectedAggressivity3(), 100);
}

// Both kinds of bad input fall back to 10101 but differ in the label: a number that is no vehicle
// says so there, while a text that is no number leaves the label as it was.
TEST_F(MenuAiManagerTest, VehicleChoicesFallBackToTheStartingVehicle) {
    MenuAiManager& menu = EnterMenu({"zelvantor"});
    menu.inputTankId->SetTextWithoutNotify("10306");
    menu.OnTankIdChange();
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 10306);
    EXPECT_EQ(menu.tankNameLabel->GetText(), TankManager::Instance().ResolveNameById(10306));

    menu.inputTankId->SetTextWithoutNotify("55555");
    menu.OnTankIdChange();
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 10101);
    EXPECT_EQ(menu.tankNameLabel->GetText(), "Tank Id not found");

    // A marker text, so that an untouched label can be told from one written again.
    menu.tankNameLabel->SetText("kept");
    menu.inputTankId->SetTextWithoutNotify("abc");
    menu.OnTankIdChange();
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 10101);
    EXPECT_EQ(menu.tankNameLabel->GetText(), "kept");

    // The input still holds "abc", so the one-vehicle choice is switched on and the label asks for
    // an id. With a valid id in the input the same call selects that vehicle.
    menu.OnSelectOnlyOneTankValueChanged();
    EXPECT_EQ(menu.tankNameLabel->GetText(), "Enter Tank Id");
    EXPECT_TRUE(MenuAiManager::IsOnlyOneTankSelected());
    menu.inputTankId->SetTextWithoutNotify("10306");
    menu.OnSelectOnlyOneTankValueChanged();
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 10306);

    // The selector's choice ends the one-vehicle choice and sets the era by the vehicle.
    TankManager::Instance().Register(std::make_unique<Tank>(20101));
    auto* selector = engine::FindObject("MenuAICanvas/selectTank")->GetComponent<MenuAiSelector>();
    selector->options.push_back({"modern", 20101});
    // The new option was added at the end, so its index is the size less one; with three options
    // it would be 2.
    ASSERT_TRUE(selector->Select(static_cast<int>(selector->options.size()) - 1));
    EXPECT_EQ(MenuAiManager::SelectedTankId(), 20101);
    EXPECT_FALSE(MenuAiManager::IsOnlyOneTankSelected());
    EXPECT_EQ(AppManager::era(), EnumEra::modernEra);
    menu.OnSelectTankValueChanged(10101);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
}

TEST_F(MenuAiManagerTest, RegionIndexesPickTheirRegionAndAnyOtherEurope) {
    MenuAiManager& menu = EnterMenu({"zelvantor"});
    using platform::RealtimeRegion;
    struct Case {
        int index;
        RealtimeRegion region;
        const char* name;
    };
    // Indexes 2 to 5 have a region each. Index 1, an index past the end and -1 all give Europe.
    const Case cases[] = {{2, RealtimeRegion::Asia, "Asia"},     {3, RealtimeRegion::Australia, "Australia"},
                          {4, RealtimeRegion::Japan, "Japan"},   {5, RealtimeRegion::USA, "USA"},
                          {1, RealtimeRegion::Europe, "Europe"}, {6, RealtimeRegion::Europe, "Europe"},
                          {-1, RealtimeRegion::Europe, "Europe"}};
    for (const Case& c : cases) {
        // No case expects Korea, so any expected region found afterwards was written by this call
        // and is not left from the case before.
        AppManager::aiNetRegion(RealtimeRegion::Korea);
        log->Clear();
        menu.OnSelectRegionValueChanged(c.index);
        EXPECT_EQ(AppManager::aiNetRegion(), c.region) << c.index;
        EXPECT_TRUE(log->Contains(std::string("OnSelectRegionValueChanged ") + c.name)) << c.index;
    }
}

// The button is pressed long before the minute is over, and 61 more seconds take the test past the
// moment of the automatic start. A single load shows that this start does not follow once the menu
// has been left.
TEST_F(MenuAiManagerTest, ThePlayButtonLeavesAndTheAutoStartDoesNotLoadASecondTime) {
    MenuAiManager& menu = EnterMenu({"zelvantor"});
    menu.OnClickPlayButton();
    RunFrames(1);
    EXPECT_TRUE(LobbyLoaded());
    EXPECT_TRUE(log->Contains("OnClickPlayButton"));
    RunFor(61);
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "SceneLobbyAI"), 1);
}

} // namespace
} // namespace zv::test
