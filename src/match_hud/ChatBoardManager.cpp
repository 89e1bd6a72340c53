#include "match_hud/ChatBoardManager.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match_hud/ChatSecurity.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/PanelGameChat.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatBoardManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ChatBoardManager* ChatBoardManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    ChatBoardManager* found = object ? object->GetComponent<ChatBoardManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// Registers itself directly, so later lookups need no search by name. The line count is taken here
// because scrolling and hiding both use it as their bound.
void ChatBoardManager::Awake() {
    state.instance = this;
    maxLines = static_cast<int>(chatMessages.size());
    ChatSecurity::Instance().StartMatch();
    ClearMessagesOnBoard();
}

void ChatBoardManager::OnDestroy() {
    // A board that is destroyed after another one registered must leave that registration alone.
    if (state.instance.Get() == this) state.instance = {};
}

bool ChatBoardManager::IsActive() const { return GetGameObject().ActiveInHierarchy(); }

std::string ChatBoardManager::LineText(int line) const {
    if (line < 0 || line >= static_cast<int>(chatMessages.size()) || !chatMessages[static_cast<size_t>(line)]) return {};
    return chatMessages[static_cast<size_t>(line)]->GetText();
}

void ChatBoardManager::AddRemoteChatMessage(int playerId, int msgInt) {
    ChatSecurity& security = ChatSecurity::Instance();
    if (security.IsPlayerBanned(playerId)) return;
    // Counting comes before the board and team checks, so commands sent while the chat is off, and
    // those of enemies, count towards the mute as well.
    security.RegisterNextChatCall(playerId);
    if (!IsActive()) return;
    GameManager* gm = GameManager::Instance();
    VehicleController* sender = gm ? gm->GetTankControllerByPlayerId(playerId) : nullptr;
    if (sender && !sender->IsEnemy()) AddLocalChatMessage(playerId, msgInt);
}

void ChatBoardManager::AddLocalChatMessage(int playerId, int msgInt) {
    const std::string command = PanelGameChat::ConvertChatMessageToString(msgInt);
    // An unknown command ends here, before the map icon blinks or any line moves.
    if (!IsActive() || command.empty()) return;
    if (NguiMiniMap* map = NguiMiniMap::Instance()) map->BlinkingIconByPlayerId(playerId);
    ScrollLines();
    GameManager* gm = GameManager::Instance();
    // The own line names the own vehicle's driver: offline every vehicle has player id 0, and the
    // lookup by id would find whichever joined first.
    VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
    const std::string nick = own && own->PlayerId() == playerId ? own->NickName()
                             : gm                                ? gm->GetNickNameByPlayerId(playerId)
                                                                 : std::string();
    // A nickname is shown as text: its markup must not style the board.
    const std::string text = nick.empty() ? command : "<b>" + StringUtils::NeutralizeMarkup(nick) + "</b>: " + command;
    AddChatMessage(text, messageBasicColor, true);
}

void ChatBoardManager::AddLocalInfoMessage(const std::string& message, const std::string& color, bool with_audio) {
    if (!IsActive()) return;
    ScrollLines();
    AddChatMessage(message, color, with_audio);
}

void ChatBoardManager::ScrollLines() {
    for (int i = maxLines - 1; i >= 1; --i) {
        engine::Text* to = i < static_cast<int>(chatMessages.size()) ? chatMessages[static_cast<size_t>(i)].Get() : nullptr;
        if (to) to->SetText(LineText(i - 1));
    }
}

void ChatBoardManager::AddChatMessage(const std::string& message, const std::string& color, bool with_audio) {
    // The message goes in as it is, so its markup takes effect; the bold nickname depends on that.
    // Text from players has to be neutralized by the caller.
    if (!chatMessages.empty() && chatMessages[0]) chatMessages[0]->SetText("<color=#" + color + ">" + message + "</color>");
    // A sound still playing is left to finish, so a burst of messages does not restart it.
    if (with_audio && sound && !sound->IsPlaying()) sound->Play();
    StartRoutine(HideLine(static_cast<float>(secondsToHide)));
    ++counterLine;
}

// The line that empties is the oldest one still waiting, so lines vanish oldest first; when more
// were written within the wait than the board holds, the extra waits only count down.
engine::Routine ChatBoardManager::HideLine(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // With three lines and five messages in quick succession the counter is 5: the first two waits
    // only lower it to 3, and the third empties index 2, the bottom line.
    if (counterLine > 0 && counterLine <= maxLines)
        if (engine::Text* line = chatMessages[static_cast<size_t>(counterLine - 1)].Get()) line->SetText("");
    if (counterLine > 0) --counterLine;
}

void ChatBoardManager::ClearMessagesOnBoard() {
    for (auto& line : chatMessages)
        if (line) line->SetText("");
}

} // namespace zv
