/*
 * Checks the options panel inside the real menu scene. The fixture stores a set of options before
 * the scene loads, the tests then fire the controls by name or call the panel's handlers, and the
 * outcome is read from the controls, from UserSettings and from the uploads the scripted backend
 * records. Uploads run one at a time, so a test that checks several waits for each before the next
 * click. The last test builds a panel by hand to catch it before its first frame.
 */
#include "menu/OptionsPanelController.h"

#include <functional>
#include <string>

#include "MenuSceneTest.h"
#include "backend/BackEndManager.h"
#include "core/GameObjectUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "garage/SwitchuUI.h"
#include "menu/InGameObjectsEditor.h"
#include "startup/StartManager.h"
#include "core/TextForms.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// Must equal the password MenuSceneTest stores for the player, since the enciphered upload fields
// are read back with it.
constexpr const char* kPassword = "rex-pass-123";

// The menu's options panel of a player whose stored options differ from every default.
class OptionsPanelControllerTest : public MenuSceneTest {
protected:
    void BeforeTheMenuLoads() override {
        // The fraction matters: the panel shows 15, so a load that wrote the shown value back
        // would change the stored 15.7 and be noticed.
        UserSettings::CameraRotationSpeed(15.7f);
        UserSettings::CameraSwitchAxisY(true);
        UserSettings::IsGameGraphicsLowQuality(false);
        UserSettings::JoyType(JoyTypeEnum::Digital);
        UserSettings::IsVoiceMesagesEnabled(false);
        UserSettings::IsMusic(false);
        UserSettings::IsAutomaticGunSight(true);
        // SetUp runs after construction, so this virtual call reaches the override of a derived
        // fixture.
        UserSettings::Language(Language());
        backend.Script("UploadSetup.php", FixtureReply::Ok("OK"));
    }
    virtual std::string Language() const { return "female"; }

    OptionsPanelController& Panel() {
        OptionsPanelController* panel = OptionsPanelController::Instance();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Fires the button's onClick directly instead of by touch, so the control's place on the
    // screen plays no part. A missing control ends only this helper, and the calling test goes on
    // with a recorded failure.
    void Click(const std::string& name) {
        engine::SceneObject* control = GameObjectUtils::GetChildByName(Panel().GetTransform(), name);
        ASSERT_NE(control, nullptr) << name;
        control->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static float Grey(const engine::Ref<engine::Image>& image) { return image->color.r; }
    // The portrait is a child with its own RawImage, so its tint is checked apart from that of the
    // toggle's image.
    static float PortraitGrey(const engine::Ref<engine::Image>& image) {
        return image->GetTransform().Find("Portrait")->GetGameObject().GetComponent<engine::RawImage>()->color.r;
    }
    // Waits for the next options upload and returns it; any upload before `count` is counted.
    RecordedRequest NextUpload(int count) {
        // An upload still under way takes no second one, so each waits for the last to finish.
        EXPECT_TRUE(RunUntil([&] {
            // The count is a total since the fixture began, not a number of new uploads: callers
            // pass the earlier total plus one.
            return backend.Count("UploadSetup.php") >= count && !BackEndManager::Instance()->isUploadSetup;
        }, 10, 0.0f));
        // Later matches overwrite earlier ones, so the newest upload wins. If none came before the
        // wait ran out, an empty request is returned and the EXPECT above has already failed.
        RecordedRequest last;
        for (const RecordedRequest& r : backend.Requests())
            if (r.endpoint == "UploadSetup.php") last = r;
        return last;
    }
    static std::string Clear(const RecordedRequest& r, const std::string& field) {
        return BackendFixture::Decipher(kPassword, r.Field(field));
    }
};

TEST_F(OptionsPanelControllerTest, EveryControlShowsTheStoredOptionAndLoadingWritesNothing) {
    OptionsPanelController& panel = Panel();
    EXPECT_EQ(panel.senzitivity, 15);
    EXPECT_EQ(panel.senzitivityLabel->GetText(), "15");
    EXPECT_EQ(panel.version->GetText(), "V233");
    EXPECT_TRUE(panel.invertVerticalSwitch->IsOn);
    // This switch shows the inverse of the stored flag: low quality is stored as false, so the
    // switch is on.
    EXPECT_TRUE(panel.graphicsSwitch->IsOn);
    EXPECT_FALSE(panel.joyButtonSwitch->IsOn);
    // Every profile fires with the button now, whatever was stored.
    EXPECT_TRUE(panel.fireButtonSwitch->IsOn);
    EXPECT_FALSE(panel.voiceMessagesSwitch->IsOn);
    EXPECT_FALSE(panel.musicSwitch->IsOn);
    EXPECT_TRUE(panel.autoAimSwitch->IsOn);
    // "female" highlights its announcer and, among the flags, GER: any value but EN and RUS does.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageFEMALEToggle), 1.0f);
    EXPECT_FLOAT_EQ(PortraitGrey(panel.voiceMessagesLanguageFEMALEToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageMALEToggle), 0.5f);
    EXPECT_FLOAT_EQ(PortraitGrey(panel.voiceMessagesLanguageMALEToggle), 0.5f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageGERToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 0.7f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageRUSToggle), 0.7f);

    // Loading again (as after a restored backup) neither writes nor uploads: the next upload is the
    // stepper's, and it is the only one.
    const int before = backend.Count("UploadSetup.php");
    panel.Setup();
    EXPECT_FLOAT_EQ(UserSettings::CameraRotationSpeed(), 15.7f);
    Click("ButtonIncrement");
    // The step starts from the shown whole number, not from the stored one: 15.7 is shown as 15
    // and becomes 16, not 16.7.
    EXPECT_FLOAT_EQ(UserSettings::CameraRotationSpeed(), 16.0f);
    const RecordedRequest upload = NextUpload(before + 1);
    EXPECT_EQ(Clear(upload, "as"), "16");
    // Gives a second, unwanted upload a few frames to turn up before the count is checked.
    RunFrames(5);
    EXPECT_EQ(backend.Count("UploadSetup.php"), before + 1);
    EXPECT_FALSE(log->Contains("ApplyUserSettings"));
}

TEST_F(OptionsPanelControllerTest, EachSwitchFlipsWritesThroughAndUploadsTheNewValue) {
    // Each expected text is the option after a single flip of what the fixture stored: the
    // inverted axis goes from true to "False", and low graphics quality from false to "True". The
    // joystick type is compared as its enum number.
    struct Case {
        const char* control;
        const char* field;  // the upload's field, deciphered unless plain
        bool plain;
        std::function<std::string()> stored;
        const char* expected;
    } cases[] = {
        {"InvertVerticalSwitch", "iva", false, [] { return TextForms::Bool(UserSettings::CameraSwitchAxisY()); }, "False"},
        {"GraphicsSwitch", "gq", false, [] { return TextForms::Bool(UserSettings::IsGameGraphicsLowQuality()); }, "True"},
        {"JoyButtonSwitch", "jb", false, [] { return std::to_string(static_cast<int>(UserSettings::JoyType())); }, "0"},
        {"VoiceMessagesSwitch", "vme", false, [] { return TextForms::Bool(UserSettings::IsVoiceMesagesEnabled()); }, "True"},
        {"MusicSwitch", "mus", false, [] { return TextForms::Bool(UserSettings::IsMusic()); }, "True"},
        {"AutoAimSwitch", "autoaim", true, [] { return TextForms::Bool(UserSettings::IsAutomaticGunSight()); }, "False"},
    };
    // The profile cache already holds every option, as after any earlier read: the upload must
    // still carry the value just chosen.
    (void)PropertiesManager::CameraSwitchAxisY(), (void)PropertiesManager::IsGameGraphicsLowQuality();
    (void)PropertiesManager::JoyType(), (void)PropertiesManager::FireType(), (void)PropertiesManager::IsMusic();
    (void)PropertiesManager::IsVoiceMesagesEnabled(), (void)PropertiesManager::IsAutomaticGunSight();
    // Taken once before the loop and raised by one for each click, so every case must bring an
    // upload of its own.
    int uploads = backend.Count("UploadSetup.php");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Click(c.control);
        EXPECT_EQ(c.stored(), c.expected);
        // The wait also keeps the clicks apart: the next one comes only when this upload has
        // finished, as one still under way would take no second.
        const RecordedRequest upload = NextUpload(++uploads);
        EXPECT_EQ(c.plain ? upload.Field(c.field) : Clear(upload, c.field), c.expected);
    }
    EXPECT_FALSE(log->Contains("ApplyUserSettings"));
    EXPECT_TRUE(log->Contains("OnChangeQualityLow:True"));
}

TEST_F(OptionsPanelControllerTest, MusicSwitchStartsTheMenuMusicAtOnce) {
    ASSERT_NE(StartManager::Instance(), nullptr);
    // The fixture stored music as off, so silence here shows that the first click is what starts
    // it.
    EXPECT_FALSE(StartManager::Instance()->music->IsPlaying());
    Click("MusicSwitch");
    EXPECT_TRUE(StartManager::Instance()->music->IsPlaying());
    Click("MusicSwitch");
    EXPECT_FALSE(StartManager::Instance()->music->IsPlaying());
}

TEST_F(OptionsPanelControllerTest, StepperKeepsWithinOneToAHundred) {
    OptionsPanelController& panel = Panel();
    // Two cases start on a limit and two start one step away from it.
    struct Case {
        float stored;
        const char* control;
        int shown;
    } cases[] = {{100, "ButtonIncrement", 100}, {1, "ButtonDecrement", 1}, {99, "ButtonIncrement", 100}, {2, "ButtonDecrement", 1}};
    for (const Case& c : cases) {
        UserSettings::CameraRotationSpeed(c.stored);
        // Drops the cached profile values, so that Setup takes up the speed just stored and not
        // the one of the previous case.
        PropertiesManager::ResetCache();
        panel.Setup();
        Click(c.control);
        // The second click tests the limit: from 99 the first reaches 100 and this one must leave
        // it there, and likewise from 2 down to 1.
        Click(c.control);
        EXPECT_EQ(panel.senzitivityLabel->GetText(), std::to_string(c.shown));
        EXPECT_FLOAT_EQ(UserSettings::CameraRotationSpeed(), c.stored == 100 || c.stored == 1 ? c.stored : c.shown);
    }
}

// The two groups dim differently: an unchosen flag goes to 0.7, an unchosen announcer to 0.5. Both
// groups write the same Language option, so the last click decides it.
TEST_F(OptionsPanelControllerTest, FlagsAndAnnouncersChooseTheVoiceAndPlayItsSample) {
    OptionsPanelController& panel = Panel();
    Click("FlagEN");
    EXPECT_EQ(UserSettings::Language(), "EN");
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageRUSToggle), 0.7f);
    // GER was lit on loading because "female" is neither EN nor RUS; choosing a flag now dims it.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageGERToggle), 0.7f);
    EXPECT_TRUE(panel.voiceMessagesLanguageENToggle->GetGameObject().GetComponent<engine::AudioSource>()->IsPlaying());
    // The announcers keep their colours when a flag is chosen, and the flags when an announcer is.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageFEMALEToggle), 1.0f);
    Click("Male");
    EXPECT_EQ(UserSettings::Language(), "male");
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageMALEToggle), 1.0f);
    EXPECT_FLOAT_EQ(PortraitGrey(panel.voiceMessagesLanguageMALEToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageFEMALEToggle), 0.5f);
    EXPECT_FLOAT_EQ(PortraitGrey(panel.voiceMessagesLanguageFEMALEToggle), 0.5f);
    // EN stays lit although the stored language is now "male", so a lit flag does not prove that
    // its language is the stored one.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 1.0f);
    EXPECT_TRUE(panel.voiceMessagesLanguageMALEToggle->GetGameObject().GetComponent<engine::AudioSource>()->IsPlaying());
    Click("FlagGER");
    // The flag is named GER, but the value stored for it is "DE".
    EXPECT_EQ(UserSettings::Language(), "DE");
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageGERToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 0.7f);
}

TEST_F(OptionsPanelControllerTest, EditorButtonOpensTheHudLayoutEditor) {
    InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
    ASSERT_NE(editor, nullptr);
    // Checked first, so that the click is known to be what opens the editor.
    EXPECT_FALSE(editor->ShowNow);
    Click("ButtonEditor");
    EXPECT_TRUE(editor->ShowNow);
}

// Overriding Language is enough, because the base hook stores whatever it returns before the scene
// loads.
class OptionsPanelGermanTest : public OptionsPanelControllerTest {
protected:
    std::string Language() const override { return "DE"; }
};

// From a language that is neither of its two, the toggle goes to RUS first, and from RUS to EN.
TEST_F(OptionsPanelGermanTest, TwoWayToggleMovesBetweenRussianAndEnglishAndLeavesGermanAlone) {
    OptionsPanelController& panel = Panel();
    panel.OnChangeVoiceMessagesLanguage();
    EXPECT_EQ(UserSettings::Language(), "RUS");
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageRUSToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 0.7f);
    // Two flags are lit at this point: the toggle repaints only RUS and EN, so GER keeps the
    // highlight it got on loading.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageGERToggle), 1.0f);
    // Announcers are not touched by a stored flag language.
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageFEMALEToggle), 1.0f);
    panel.OnChangeVoiceMessagesLanguage();
    EXPECT_EQ(UserSettings::Language(), "EN");
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageENToggle), 1.0f);
    EXPECT_FLOAT_EQ(Grey(panel.voiceMessagesLanguageRUSToggle), 0.7f);
    EXPECT_TRUE(panel.voiceMessagesLanguageENToggle->GetGameObject().GetComponent<engine::AudioSource>()->IsPlaying());
}

// A panel whose first frame has not come yet: its switches wait, its flags and label do not.
TEST_F(OptionsPanelControllerTest, BeforeLoadingSwitchesDoNothingWhileFlagsAndTheLabelFollow) {
    // No frame runs from here until NextUpload, so the calls in between reach a panel that has not
    // loaded. Only the switch and the label that are checked get wired up.
    engine::SceneObject& object = engine::SceneObject::Create("LatePanel");
    auto& late = object.AddComponent<OptionsPanelController>();
    auto& music = engine::SceneObject::Create("LateMusic").AddComponent<SwitchuUI>();
    late.musicSwitch = &music;
    late.senzitivityLabel = &engine::SceneObject::Create("LateLabel").AddComponent<engine::Text>();
    late.OnChangeMusic();
    // A working switch would have turned on and stored true, as the stored value is false.
    EXPECT_FALSE(music.IsOn);
    EXPECT_FALSE(UserSettings::IsMusic());
    late.OnClickIncrementButton();
    // The label counts from the panel's own starting value, 50 going by this result, and not from
    // the stored 15.7, which the click leaves as it was.
    EXPECT_EQ(late.senzitivityLabel->GetText(), "51");
    EXPECT_FLOAT_EQ(UserSettings::CameraRotationSpeed(), 15.7f);
    const int before = backend.Count("UploadSetup.php");
    late.OnClickRUFlag();
    EXPECT_EQ(UserSettings::Language(), "RUS");
    // The returned request is not needed: the wait inside fails the test if choosing the flag
    // brought no upload.
    NextUpload(before + 1);
}

} // namespace
} // namespace zv::test
