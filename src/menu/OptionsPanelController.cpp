/*
 * Fills the option controls from the stored settings and turns each tap into a stored change. The
 * handlers share one path: update the control, write the value through PropertiesManager, then
 * call ApplyChanges, which reads what was just written. Setup has to run first, because the switch
 * and sensitivity handlers write nothing until it has set isSetUserValues. The language images do
 * not wait for that flag; they all write the same single language setting.
 */
#include "menu/OptionsPanelController.h"

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/TextForms.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "garage/SwitchuUI.h"
#include "match/GameManager.h"
#include "menu/InGameObjectsEditor.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "startup/StartManager.h"

namespace zv {

// Searches the scene on each call and caches nothing, so no pointer to a destroyed panel is kept
// here.
OptionsPanelController* OptionsPanelController::Instance() {
    engine::SceneObject* panel = engine::FindObject("OptionsPanel");
    return panel ? panel->GetComponent<OptionsPanelController>() : nullptr;
}

// Replaces the whole colour, alpha included: level 0.7 gives (0.7, 0.7, 0.7, 1), whatever tint or
// transparency the image had.
void OptionsPanelController::SetGrey(engine::Image* image, float level) {
    if (image) image->color = engine::Color(level, level, level, 1.0f);
}

void OptionsPanelController::SetChildColor(engine::Image* image, float level) {
    if (!image) return;
    SetGrey(image, level);
    for (engine::Transform* child : image->GetGameObject().GetTransform().Children()) {
        if (auto* raw = child->GetGameObject().GetComponent<engine::RawImage>())
            raw->color = engine::Color(level, level, level, 1.0f);
    }
}

void OptionsPanelController::PlaySample(engine::Image* image) {
    if (!image) return;
    if (auto* source = image->GetGameObject().GetComponent<engine::AudioSource>()) source->Play();
}

// Works on the full set only: if one flag image is absent, none is recoloured. With "DE" the third
// flag gets 1.0 and the other two 0.7; "female" and "male" give the same result, since neither
// matches a name tested here.
void OptionsPanelController::HighlightFlags(const std::string& language, engine::Image* en, engine::Image* rus,
                                            engine::Image* ger) {
    if (!en || !rus || !ger) return;
    SetGrey(en, language == "EN" ? kChosen : kFlagDimmed);
    SetGrey(rus, language == "RUS" ? kChosen : kFlagDimmed);
    SetGrey(ger, language != "EN" && language != "RUS" ? kChosen : kFlagDimmed);
}

// Both image sets are drawn from one stored language. For "EN", "RUS" or "DE" neither announcer
// branch runs, so those two images keep the colours they have. Absent flag images do not stop the
// announcer part, because HighlightFlags returns on its own.
void OptionsPanelController::SetLanguageFirst() {
    const std::string language = UserSettings::Language();
    HighlightFlags(language, voiceMessagesLanguageENToggle.Get(), voiceMessagesLanguageRUSToggle.Get(),
                   voiceMessagesLanguageGERToggle.Get());
    engine::Image* female = voiceMessagesLanguageFEMALEToggle.Get();
    engine::Image* male = voiceMessagesLanguageMALEToggle.Get();
    if (!female || !male) return;
    if (language == "female") {
        SetChildColor(female, kChosen);
        SetChildColor(male, kAnnouncerDimmed);
    } else if (language == "male") {
        SetChildColor(male, kChosen);
        SetChildColor(female, kAnnouncerDimmed);
    }
}

void OptionsPanelController::ShowSensitivity() {
    if (senzitivityLabel) senzitivityLabel->SetText(std::to_string(senzitivity));
}

void OptionsPanelController::Setup() {
    if (!userSettings) userSettings = &UserSettings::Instance();
    if (version) version->SetText("V" + std::to_string(AppConstant::VersionCode));
    // The store holds a float while the stepper counts whole numbers, so a fraction is dropped:
    // 49.9 becomes 49. The value is not clamped here.
    senzitivity = engine::Mathf::TruncateToInt(UserSettings::CameraRotationSpeed());
    ShowSensitivity();
    if (invertVerticalSwitch) invertVerticalSwitch->SetState(UserSettings::CameraSwitchAxisY());
    // The switch means high quality but the store keeps a low quality flag, so the value is
    // inverted here and again in OnChangeQualityLow. The two inversions must stay paired: stored
    // false shows as on, and switching off stores true.
    if (graphicsSwitch) graphicsSwitch->SetState(!UserSettings::IsGameGraphicsLowQuality());
    // Each type other than Digital shows as on, whereas the handler writes just Analog or Digital.
    if (joyButtonSwitch) joyButtonSwitch->SetState(UserSettings::JoyType() != JoyTypeEnum::Digital);
    // Tested the other way round from the joystick: Button alone shows as on, and another value
    // shows as off.
    if (fireButtonSwitch) fireButtonSwitch->SetState(UserSettings::FireType() == FireTypeEnum::Button);
    if (voiceMessagesSwitch) voiceMessagesSwitch->SetState(UserSettings::IsVoiceMesagesEnabled());
    if (musicSwitch) musicSwitch->SetState(UserSettings::IsMusic());
    if (autoAimSwitch) autoAimSwitch->SetState(UserSettings::IsAutomaticGunSight());
    SetLanguageFirst();
    // Set last, so during the first load a switch handler would return before writing anything.
    isSetUserValues = true;
}

// The switch handles the tap first and its IsOn is stored afterwards; reading IsOn earlier would
// store the state from before the tap. The other switch handlers keep the same order, and each
// does nothing when its switch is absent.
void OptionsPanelController::OnChangeCamVerticalAxis() {
    HVDebug::Log("OnChangeCamVerticalAxis");
    if (!isSetUserValues || !invertVerticalSwitch) return;
    invertVerticalSwitch->OnClickOnSwitch();
    PropertiesManager::CameraSwitchAxisY(invertVerticalSwitch->IsOn);
    ApplyChanges();
}

void OptionsPanelController::OnChangeQualityLow() {
    if (!isSetUserValues || !graphicsSwitch) return;
    graphicsSwitch->OnClickOnSwitch();
    PropertiesManager::IsGameGraphicsLowQuality(!graphicsSwitch->IsOn);
    HVDebug::Log("OnChangeQualityLow:" + TextForms::Bool(UserSettings::IsGameGraphicsLowQuality()));
    ApplyChanges();
}

void OptionsPanelController::OnChangeJoyType() {
    if (!isSetUserValues || !joyButtonSwitch) return;
    joyButtonSwitch->OnClickOnSwitch();
    PropertiesManager::JoyType(joyButtonSwitch->IsOn ? JoyTypeEnum::Analog : JoyTypeEnum::Digital);
    ApplyChanges();
}

void OptionsPanelController::OnChangeFireType() {
    if (!isSetUserValues || !fireButtonSwitch) return;
    fireButtonSwitch->OnClickOnSwitch();
    PropertiesManager::FireType(fireButtonSwitch->IsOn ? FireTypeEnum::Button : FireTypeEnum::Tap);
    ApplyChanges();
}

void OptionsPanelController::OnChangeVoiceMessagesEnabled() {
    HVDebug::Log("OnChangeVoiceMessagesEnabled");
    if (!isSetUserValues || !voiceMessagesSwitch) return;
    voiceMessagesSwitch->OnClickOnSwitch();
    PropertiesManager::IsVoiceMesagesEnabled(voiceMessagesSwitch->IsOn);
    ApplyChanges();
}

void OptionsPanelController::OnChangeMusic() {
    HVDebug::Log("OnChangeMusic");
    if (!isSetUserValues || !musicSwitch) return;
    musicSwitch->OnClickOnSwitch();
    PropertiesManager::IsMusic(musicSwitch->IsOn);
    ApplyChanges();
    // Comes after the write, so the music is refreshed with the new setting already in place.
    if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
}

void OptionsPanelController::OnChangeAutoAim() {
    HVDebug::Log("OnChangeAutoAim");
    if (!isSetUserValues || !autoAimSwitch) return;
    autoAimSwitch->OnClickOnSwitch();
    PropertiesManager::IsAutomaticGunSight(autoAimSwitch->IsOn);
    ApplyChanges();
}

// The last step up is from 99 to 100, and at 100 the call returns. Together with the lower stop at
// 1 this keeps stepping within 1 to 100. A loaded value outside that range is not corrected at
// once: 150 can only be stepped down, and 0 only up.
void OptionsPanelController::OnClickIncrementButton() {
    if (senzitivity > 99) return;
    ++senzitivity;
    ShowSensitivity();
    OnChangeCamSensitivity();
}

void OptionsPanelController::OnClickDecrementButton() {
    if (senzitivity <= 1) return;
    --senzitivity;
    ShowSensitivity();
    OnChangeCamSensitivity();
}

// The number and its label have already changed when the steppers call this; before Setup has run,
// the new number is not stored.
void OptionsPanelController::OnChangeCamSensitivity() {
    HVDebug::Log("OnChangeCamSensitivity");
    if (!isSetUserValues) return;
    PropertiesManager::CameraRotationSpeed(static_cast<float>(senzitivity));
    ApplyChanges();
}

void OptionsPanelController::OnPressIncrementButton() { pressTime = engine::Time::TimeSinceStart(); }
void OptionsPanelController::OnPressDecrementButton() { pressTime = engine::Time::TimeSinceStart(); }
// Both buttons share pressTime, so releasing either one clears it.
void OptionsPanelController::OnReleaseIncrementButton() { pressTime = 0; }
void OptionsPanelController::OnReleaseDecrementButton() { pressTime = 0; }

// Images may be null, as SetGrey and PlaySample skip them; the language is stored and applied
// regardless. The write must stay ahead of ApplyChanges, or the old language would be uploaded or
// applied.
void OptionsPanelController::ChooseFlag(const std::string& language, engine::Image* chosen, engine::Image* other1,
                                        engine::Image* other2) {
    HVDebug::Log("OnChangeVoiceMessagesLanguage");
    PropertiesManager::Language(language);
    SetGrey(chosen, kChosen);
    SetGrey(other1, kFlagDimmed);
    SetGrey(other2, kFlagDimmed);
    PlaySample(chosen);
    ApplyChanges();
}

// Writes the same setting as the flags, so choosing an announcer replaces a stored "RUS" with
// "female" or "male". The unchosen announcer drops to 0.5, not the 0.7 used for flags, and its
// child images follow.
void OptionsPanelController::ChooseAnnouncer(const std::string& language, engine::Image* chosen,
                                             engine::Image* other) {
    HVDebug::Log("OnChangeVoiceMessagesLanguage");
    PropertiesManager::Language(language);
    SetChildColor(chosen, kChosen);
    SetChildColor(other, kAnnouncerDimmed);
    PlaySample(chosen);
    ApplyChanges();
}

void OptionsPanelController::OnClickUKFlag() {
    ChooseFlag("EN", voiceMessagesLanguageENToggle.Get(), voiceMessagesLanguageRUSToggle.Get(),
               voiceMessagesLanguageGERToggle.Get());
}
void OptionsPanelController::OnClickRUFlag() {
    ChooseFlag("RUS", voiceMessagesLanguageRUSToggle.Get(), voiceMessagesLanguageENToggle.Get(),
               voiceMessagesLanguageGERToggle.Get());
}
void OptionsPanelController::OnClickGERFlag() {
    // HighlightFlags never compares with "DE"; it lights this flag because the value is neither
    // "EN" nor "RUS".
    ChooseFlag("DE", voiceMessagesLanguageGERToggle.Get(), voiceMessagesLanguageENToggle.Get(),
               voiceMessagesLanguageRUSToggle.Get());
}
void OptionsPanelController::OnClickFemale() {
    ChooseAnnouncer("female", voiceMessagesLanguageFEMALEToggle.Get(), voiceMessagesLanguageMALEToggle.Get());
}
void OptionsPanelController::OnClickMale() {
    ChooseAnnouncer("male", voiceMessagesLanguageMALEToggle.Get(), voiceMessagesLanguageFEMALEToggle.Get());
}

void OptionsPanelController::OnChangeVoiceMessagesLanguage() {
    // The GER flag is left as it is: this toggle only ever moves between the other two.
    if (UserSettings::Language() == "RUS")
        ChooseFlag("EN", voiceMessagesLanguageENToggle.Get(), voiceMessagesLanguageRUSToggle.Get(), nullptr);
    else
        ChooseFlag("RUS", voiceMessagesLanguageRUSToggle.Get(), voiceMessagesLanguageENToggle.Get(), nullptr);
}

void OptionsPanelController::OnClickEditor() {
    if (InGameObjectsEditor* editor = InGameObjectsEditor::Instance()) editor->Show();
}

// Static, so it can run without a panel instance. In a match without a GameManager it does nothing
// and does not fall back to the upload; the stored values stay as written.
void OptionsPanelController::ApplyOptions() {
    if (!AppManager::IsInGame()) {
        if (BackEndManager* backend = BackEndManager::Instance()) backend->UploadSetup();
    } else if (GameManager* game = GameManager::Instance()) {
        game->ApplyUserSettings();
    }
}

} // namespace zv
