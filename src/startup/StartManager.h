#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"

namespace zv {

class UserSettings;

// Starts the main menu on its scene object "Manager": on the first menu entry of the process it
// counts the start, resolves a first start ever, logs in and initialises the gun controller; the
// chat connection's first join (or failure) then runs the news, voice-language and era steps.
// Every later entry (after a match) skips the login, sets the menu up again, resumes a platoon or
// a brigade-war chat, uploads what the match left pending and may show one post-battle message.
class StartManager : public engine::Component {
public:
    static constexpr const char* WindowVoiceOverLangSelectionPath = "DynaUI/Windows/WindowVoiceOverLngSel";

    // The component made last, else the one on the scene object "Manager", else none.
    static StartManager* Instance();

    // Scene data; the ambient source may be absent.
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> musicAmbient;
    engine::Ref<engine::SceneObject> panelSelectVoiceLanguage;
    UserSettings* userSettings = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoLogin();
    void DoLoginFromSec(float sec);
    void ShowNewsPanel();
    void ShowPanelEra();
    void ActivateVoiceSelectorFromSec(float sec);
    void RefreshMusic();
    void RefreshMusicWithDelay(float delay);
    // The account panel hands over the new account's credentials: the current profile is backed up
    // under the current account before they replace it.
    void ChangeUser(const std::string& nick, const std::string& password, const std::string& mail);
    void SetBlaster();
    void SetBlasterFirst();

    // The post-battle message, chosen by the player's total battles.
    engine::Routine ShowMessageAfterBattleForSecond(float sec);
    void ShowMessageAfterBattle();
    bool IsShowMessageAfterBattle();
    // Low quality unless the last match ran above 20 frames a second.
    void SetGraphicQuality();

    // Platoon and clan resumption after a team match.
    engine::Routine PostCanDooCheck();
    engine::Routine PostSetPlatoon();
    engine::Routine PostPasteMessage();
    engine::Routine PostSetClanWindow();

private:
    void ColdStart();
    void ReEntry();
    void ResumePlatoon();
    void ResumeBrigadeWarChat();
    void UploadPending();
    engine::Routine DoLoginAfter(float sec);
    engine::Routine ActivateVoiceSelectorAfter(float sec);
    engine::Routine RefreshMusicAfter(float delay);
};

} // namespace zv
