/*
 * Keeps the lobby's music in step with the switch and the stored setting; the audio source belongs
 * to the lobby, so without a living lobby nothing plays.
 */
#include "netmatch/LobbySounduUI.h"

#include "engine/presentation/Audio.h"
#include "garage/SwitchImage.h"
#include "netmatch/LobbyManageruUI.h"
#include "profile/PropertiesManager.h"

namespace zv {

void LobbySounduUI::Start() {
    const bool on = PropertiesManager::IsLobbySound();
    if (SwitchImage* s = soundSwitch.Get()) s->SetState(on);
    if (on) ApplyMusic(true);
}

void LobbySounduUI::OnClickSoundSwitch() {
    SwitchImage* s = soundSwitch.Get();
    if (!s) return;
    // The switch flips first, because its new state is what gets stored and applied.
    s->OnClickOnSwitch();
    PropertiesManager::IsLobbySound(s->IsOn);
    ApplyMusic(s->IsOn);
}

void LobbySounduUI::ApplyMusic(bool on) {
    LobbyManageruUI* lobby = LobbyManageruUI::Instance();
    engine::AudioSource* music = lobby ? lobby->music.Get() : nullptr;
    if (!music) return;
    if (on) music->Play();
    else music->Stop();
}

} // namespace zv
