#include "community/ClanManager.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/StaticIdentifiers.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ClanManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ClanUser::ClanUser(std::string nick, const std::string& roleText)
    : Nick(std::move(nick)), UserFunction(ConvertUtils::StringToInt(roleText)) {}

ClanManager* ClanManager::Instance() { return state.instance.Get(); }

void ClanManager::Awake() { state.instance = this; }

void ClanManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void ClanManager::SendNotificationAllClanUsersWithPrivileges(const std::string& code, const std::string& text,
                                                             const std::string& clanName) {
    HVDebug::Log("SendNotificationAllClanUsersWithPrivileges " + code + " " + clanName + ": " + text);
}

void ClanManager::RemoveLocalUser(const std::string& nick) {
    std::erase_if(Users, [&nick](const ClanUser& user) { return user.Nick == nick; });
    HVDebug::Log("RemoveLocalUser", nick);
}

std::string ClanManager::GetAllUserStringWithoutMe() const {
    const std::string me = platform::Preferences::GetString("pnkn", "");
    std::string members;
    for (const ClanUser& user : Users)
        if (user.Nick != me)
            members += user.Nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + std::to_string(user.UserFunction) +
                       StaticIdentifiers::PLATOON_SEPARATOR;
    return members;
}

void ClanManager::LeftFromClan() {
    HasClan(false);
    ClanNameString.clear();
    ClanShortcutString.clear();
    AllUserString.clear();
    MessageContent.clear();
    Users.clear();
    MyUser.reset();
    HVDebug::Log("LeftFromClan");
    Setup();
}

void ClanManager::AddSystemMessagesWithoutClan(const std::string& text, const std::string& colour, int /*withBlinking*/,
                                               int /*blinkCount*/, float /*blinkDelay*/) {
    MessagesWithoutClan.push_back("<color=" + colour + ">" + text + "</color>");
}

void ClanManager::GetNewClanMessages() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNewClanChatMessage(lastClanMessage);
}

void ClanManager::GetNewClanWarMessages() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNewClanWarChatMessage(lastClanWarMessage);
}

std::string ClanManager::UsersString() const {
    std::string text;
    for (const ClanUser& member : Users)
        text += member.Nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + std::to_string(member.UserFunction) +
                StaticIdentifiers::PLATOON_SEPARATOR;
    return text;
}

} // namespace zv
