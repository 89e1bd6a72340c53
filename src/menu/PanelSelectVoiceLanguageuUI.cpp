/*
 * Turns a tap on one of the voice buttons into a stored profile choice and moves the menu start-up
 * on. The click handlers all go through Select, which writes the choice, plays a sample, closes
 * the window and then asks StartManager for the next panel. The menu's back button is switched off
 * in Awake and comes back on in Hide.
 */
#include "menu/PanelSelectVoiceLanguageuUI.h"

#include "core/AudioController.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Audio.h"
#include "menu/MenuManager.h"
#include "menu/OptionsPanelController.h"
#include "profile/PropertiesManager.h"
#include "startup/StartManager.h"

namespace zv {

void PanelSelectVoiceLanguageuUI::Awake() {
    if (MenuManager* menu = MenuManager::Instance()) menu->EnableBackButton = false;
}

void PanelSelectVoiceLanguageuUI::OnClickSelectFemale() { Select("female", true); }
void PanelSelectVoiceLanguageuUI::OnClickSelectMale() { Select("male", true); }
void PanelSelectVoiceLanguageuUI::OnClickSelectEnglish() { Select("EN", false); }
void PanelSelectVoiceLanguageuUI::OnClickSelectRussian() { Select("RUS", false); }
void PanelSelectVoiceLanguageuUI::OnClickSelectGermany() { Select("DE", false); }

void PanelSelectVoiceLanguageuUI::Select(const std::string& language, bool thankYou) {
    // Stored before any sound starts, so the answer already comes from the new voice.
    PropertiesManager::IsSelectVoiceLanguage(true);
    PropertiesManager::Language(language);
    // The male and female voices answer through the announcer, the other three through a clip on
    // the 2D camera.
    if (thankYou)
        PlayThankYou();
    else
        PlayAudio();
    Hide();
    if (StartManager* start = StartManager::Instance()) start->ShowPanelEra();
}

void PanelSelectVoiceLanguageuUI::PlayThankYou() {
    // Also marks the menu's first start, which the PlayAudio path does not do.
    if (MenuManager* menu = MenuManager::Instance()) menu->FirstStart = true;
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayThankYou();
}

void PanelSelectVoiceLanguageuUI::PlayAudio() {
    engine::SceneObject* camera = engine::FindObject("2DCamera");
    engine::AudioSource* source = camera ? camera->GetComponent<engine::AudioSource>() : nullptr;
    // Without the camera or its audio source the sample is skipped, and Select still closes the
    // window and goes on.
    if (!source) return;
    const std::string language = PropertiesManager::Language();
    // The code is used twice, as folder and as file suffix: "DE" gives
    // Audio/Voiceover_messages/DE/intank/Letsgo_DE.
    source->PlayOneShot(engine::Resources::LoadAsset<engine::AudioClip>("Audio/Voiceover_messages/" + language +
                                                                         "/intank/Letsgo_" + language));
}

void PanelSelectVoiceLanguageuUI::Hide() {
    if (OptionsPanelController* options = OptionsPanelController::Instance()) options->SetLanguageFirst();
    if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
    GetGameObject().SetActive(false);
    if (MenuManager* menu = MenuManager::Instance()) menu->EnableBackButton = true;
}

} // namespace zv
