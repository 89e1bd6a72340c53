/*
 * Fills the function slots of the hooks object with lambdas that ask the profile, match, audio
 * pool and chat code. The sources are looked up when a lambda is called, so connecting them does
 * not need a match or a chat screen to exist yet.
 */
#include "startup/ConnectGroundHooks.h"

#include "chat/ChatRoomScreen.h"
#include "chat/StaticIdentifiers.h"
#include "core/GroundHooks.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "weapons/PoolManager.h"

namespace zv {

void ConnectGroundHooks() {
    GroundHooks& hooks = GroundHooks::Get();
    hooks.voiceLanguage = [] { return PropertiesManager::Language(); };
    hooks.voiceMessagesEnabled = [] { return PropertiesManager::IsVoiceMesagesEnabled(); };
    hooks.russianTranslation = [] { return PropertiesManager::Translation() == StaticIdentifiers::RU_TRANS; };
    // Without a match object the answer is simply false.
    hooks.matchStarted = [] {
        GameManager* match = GameManager::Instance();
        return match && match->IsGameStarted();
    };
    hooks.pooledAudioClip = [] { return PoolManager::Instance().GetPooledAudioClip(); };
    // The result tells the caller whether a chat screen was there to take the line.
    hooks.showRuntimeError = [](const std::string& line) {
        ChatRoomScreen* screen = ChatRoomScreen::Instance();
        if (screen) screen->AddChatMessageToList(line);
        return screen != nullptr;
    };
}

} // namespace zv
