#include "chat/RequestController.h"

#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<RequestController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

RequestController* RequestController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    RequestController* found = object ? object->GetComponent<RequestController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void RequestController::Awake() { state.instance = this; }

void RequestController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void RequestController::SendCheckPlatoon(const std::string& nick) {
    std::string signal = platform::Preferences::GetString("pnkn", "") + PlatoonSeparator + nick;
    HVDebug::Log("SendCheckPlatoon " + signal);
    SentCheckPlatoon.push_back(signal);
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendCheckPlatoon(signal);
}

void RequestController::PasteSystemMessage(const std::string& text, const std::string& colour) {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
    if (!area) {
        HVDebug::LogWarning("No chat panel for the system line: " + text);
        return;
    }
    area->AddSystemMessage(text, colour);
}

void RequestController::SendILeftFromApp() {
    ++LeftFromAppSent;
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendILeftFromApp(platform::Preferences::GetString("pnkn", ""));
}

void RequestController::SendRefreshClan(const std::string& members) {
    SentRefreshClan.push_back(members);
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendRefreshClanUsers(members);
    HVDebug::Log("SendRefreshClan", members);
}

void RequestController::SendILeaveFromClan(const std::string& clanName) {
    SentILeaveFromClan.push_back(platform::Preferences::GetString("pnkn", "") + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR +
                                 clanName);
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendILeaveFromClan(SentILeaveFromClan.back());
    HVDebug::Log("SendILeaveFromClan", clanName);
}

void RequestController::RecievePrivateMessage(const std::string& text) {
    PrivateMessages.push_back(text);
    const std::string separator = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    const std::size_t first = text.find(separator);
    const std::size_t second = first == std::string::npos ? first : text.find(separator, first + separator.size());
    if (second == std::string::npos) {
        HVDebug::LogWarning("Private line without sender, receiver and text: not filed");
        return;
    }
    const std::string sender = text.substr(0, first);
    const std::string receiver = text.substr(first + separator.size(), second - first - separator.size());
    const std::string message = text.substr(second + separator.size());
    if (StringUtils::Trim(receiver) != platform::Preferences::GetString("pnkn", "") || !UserRelations::CheckBlacklist(sender))
        return;
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (!conversations || !conversations->UserExist(sender)) return;
    conversations->AddMessage(sender, message, false);
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->GetPrivateMessage(sender);
}

void RequestController::MyFriendHasLeftFromApp(const std::string& text) {
    HandedSignals.push_back({"MyFriendHasLeftFromApp", text});
    const std::string nick = StringUtils::Trim(text);
    if (nick.empty()) return;
    if (UserRelations* relations = UserRelations::Instance(); relations && !relations->HasLeftApplication(nick))
        relations->leftUsers.push_back(nick);
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* list = panel ? panel->GetActualListInActualPanel() : nullptr;
    if (!list || list->TypeOfList != ListType::FriendList) return;
    for (UserInfo* row : list->GetUsers())
        if (StringUtils::Trim(row->UserName()) == nick) row->SetAsLeft();
}
void RequestController::RecievePlatoonRequest(const std::string& text) { PlatoonRequests.push_back(text); }
void RequestController::RecievePrivateRequest(const std::string& text) { PrivateRequests.push_back(text); }
void RequestController::AcceptUserClanRequest(const std::string& nick) { AcceptedClanRequests.push_back(nick); }
void RequestController::RejectUserClanRequest(const std::string& nick) { RejectedClanRequests.push_back(nick); }
void RequestController::UserAddedToBrigadeBattle(const std::string& text) { RosterAdditions.push_back(text); }
void RequestController::UserDeletedFromBrigadeBattle(const std::string& text) { RosterDeletions.push_back(text); }

void RequestController::SendDismissClan() {
    ++DismissClanSent;
    HVDebug::Log("SendDismissClan");
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendDismissClan();
}

} // namespace zv
