#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
class Text;
} // namespace zv::engine

namespace zv {

class SwitchuUI;
class UserSettings;

// The options panel of the main menu. It loads the persisted settings directly; a change is written
// through the profile cache, so the upload and the match, which read the cache, see the new value. A
// change is uploaded from the menu and applied to the running match in a match, never both.
class OptionsPanelController : public engine::Component {
public:
    // The component on the scene object "OptionsPanel", or none when absent.
    static OptionsPanelController* Instance();

    // Scene data. The invert, voice, music and auto-aim switches and the version text are optional.
    engine::Ref<SwitchuUI> invertVerticalSwitch, graphicsSwitch, joyButtonSwitch, fireButtonSwitch,
        voiceMessagesSwitch, musicSwitch, autoAimSwitch;
    // Each image's object carries an audio source with a sample of that voice.
    engine::Ref<engine::Image> voiceMessagesLanguageENToggle, voiceMessagesLanguageRUSToggle,
        voiceMessagesLanguageGERToggle, voiceMessagesLanguageFEMALEToggle, voiceMessagesLanguageMALEToggle;
    engine::Ref<engine::Text> senzitivityLabel, version;

    UserSettings* userSettings = nullptr;
    int senzitivity = 50;
    bool isSetUserValues = false;
    // Noted by the stepper's press handlers; this panel does not repeat while a button is held.
    float pressTime = 0;

    void Start() override { Setup(); }

    // Loads every control from the store; writes and applies nothing.
    void Setup();
    // Highlights the language images from the stored language and changes nothing else.
    void SetLanguageFirst();

    void OnChangeCamVerticalAxis();
    void OnChangeQualityLow();
    void OnChangeJoyType();
    void OnChangeFireType();
    void OnChangeVoiceMessagesEnabled();
    void OnChangeMusic();
    void OnChangeAutoAim();

    void OnClickIncrementButton();
    void OnClickDecrementButton();
    void OnChangeCamSensitivity();
    void OnPressIncrementButton();
    void OnPressDecrementButton();
    void OnReleaseIncrementButton();
    void OnReleaseDecrementButton();

    void OnClickUKFlag();
    void OnClickRUFlag();
    void OnClickGERFlag();
    void OnClickFemale();
    void OnClickMale();
    // The two-way flag toggle: "RUS" becomes "EN", anything else "RUS".
    void OnChangeVoiceMessagesLanguage();

    void OnClickEditor();
    void ApplyChanges() { ApplyOptions(); }
    // Uploads the stored options out of a match, applies them to the running match in one.
    static void ApplyOptions();

    // Shared with the options window, which highlights the same flags by the same rule.
    static constexpr float kChosen = 1.0f, kFlagDimmed = 0.7f, kAnnouncerDimmed = 0.5f;
    static void SetGrey(engine::Image* image, float level);
    // An announcer image and the raw images of its direct children take the same colour.
    static void SetChildColor(engine::Image* image, float level);
    static void PlaySample(engine::Image* image);
    // The flag rule: EN or RUS by name, GER for any other value.
    static void HighlightFlags(const std::string& language, engine::Image* en, engine::Image* rus, engine::Image* ger);

private:
    void ShowSensitivity();
    void ChooseFlag(const std::string& language, engine::Image* chosen, engine::Image* other1, engine::Image* other2);
    void ChooseAnnouncer(const std::string& language, engine::Image* chosen, engine::Image* other);
};

} // namespace zv
