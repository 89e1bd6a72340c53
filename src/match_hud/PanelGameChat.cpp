/*
 * Runs the quick chat: a command is put on the local board and sent over the network, and two
 * controls switch the chat's objects on and off. Each switch shows a short note held in
 * CurrentMessage, which Update hides once MessageVisibleDelay has passed since LastAction. The
 * registered panel lives in file-level state that an engine reset clears.
 */
#include "match_hud/PanelGameChat.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "match_hud/AutoAimSwitcher.h"
#include "match_hud/ChatBoardManager.h"
#include "netmatch/GameNetManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelGameChat> instance;
};
State state;
// The comma expression installs the hook during static initialisation, so no panel has to exist
// for the state to be reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

float Now() { return engine::Time::TimeSinceStart(); }
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
} // namespace

PanelGameChat* PanelGameChat::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PanelGameChat* found = object ? object->GetComponent<PanelGameChat>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void PanelGameChat::Awake() { state.instance = this; }

void PanelGameChat::OnDestroy() {
    // Compared first, so that destroying an older panel does not unregister a newer one.
    if (state.instance.Get() == this) state.instance = {};
}

bool PanelGameChat::IsChatEnabled() const { return Shown(chatOn); }

std::string PanelGameChat::ConvertChatMessageToString(int enumInt) {
    // Numbers outside 0 to 6 give an empty string instead of reading past the table.
    if (enumInt < 0 || enumInt >= static_cast<int>(messages.size())) return {};
    return messages[static_cast<size_t>(enumInt)];
}

int PanelGameChat::MyPlayerId() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetMyPlayerId() : 0;
}

void PanelGameChat::OnClickCommandsButton() { ToggleVisibility(chatButtons.Get()); }

void PanelGameChat::SendCommand(MessagesEnum command) {
    StartRoutine(LockFire());
    DeActivate(chatButtons.Get());
    AddChatMessage(static_cast<int>(command));
}

void PanelGameChat::AddChatMessage(int messageEnum) {
    if (ChatBoardManager* board = ChatBoardManager::Instance()) board->AddLocalChatMessage(MyPlayerId(), messageEnum);
    if (GameNetManager* net = GameNetManager::Instance()) net->CallRPC_SendChatCommand(messageEnum);
}

engine::Routine PanelGameChat::LockFire() {
    isLockFire = true;
    co_await engine::WaitSeconds(timeToLockFire);
    isLockFire = false;
}

// The notes share their spot with the aim mode switch's messages: the one shown goes first.
void PanelGameChat::SwapNote(engine::SceneObject* note) {
    if (AutoAimSwitcher* aim = AutoAimController.Get(); aim && aim->CurrentMessage) {
        DeActivate(aim->CurrentMessage.Get());
        aim->CurrentMessage = {};
    }
    if (CurrentMessage) DeActivate(CurrentMessage.Get());
    CurrentMessage = note;
}

// SwapNote must run first, since it sets the CurrentMessage activated below. LastAction starts the
// time after which Update hides the note.
void PanelGameChat::OnClickChatOffButton() {
    SwapNote(OnMessage.Get());
    TurnChatOff();
    Activate(CurrentMessage.Get());
    LastAction = Now();
}

void PanelGameChat::OnClickChatOnButton() {
    SwapNote(OffMessage.Get());
    TurnChatOn();
    Activate(CurrentMessage.Get());
    LastAction = Now();
}

// Named after the control that was clicked, not the result: it shows chatOn and the board, so
// IsChatEnabled is true afterwards. TurnChatOn is the reverse.
void PanelGameChat::TurnChatOff() {
    Activate(chatOn.Get());
    DeActivate(chatOff.Get());
    Activate(chatBoard.Get());
    GameManager* gm = GameManager::Instance();
    VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
    // The command button appears only for a living own vehicle in a started match; otherwise its
    // state is left alone.
    if (own && !own->IsDestroyed() && gm->IsGameStarted()) Activate(chatButton.Get());
}

void PanelGameChat::TurnChatOn() {
    if (ChatBoardManager* board = ChatBoardManager::Instance()) board->ClearMessagesOnBoard();
    DeActivate(chatOn.Get());
    Activate(chatOff.Get());
    DeActivate(chatBoard.Get());
    DeActivate(chatButton.Get());
    DeActivate(chatButtons.Get());
}

void PanelGameChat::Update() {
    if (CurrentMessage && CurrentMessage->ActiveSelf() && Now() - LastAction >= MessageVisibleDelay) {
        DeActivate(CurrentMessage.Get());
        CurrentMessage = {};
    }
}

// Each call outside a pause counts as one message, so ask once per message. Calls at 0, 1 and 2 s
// return false, false, true, and refusal lasts until 17 s, where counting restarts at 1.
bool PanelGameChat::IsMessagesTimeOut() {
    const float now = Now();
    if (isMessagesTimeOut) {
        if (now - timeStartTimeOut < DelayToReactivateTimeOutedChat) return true;
        isMessagesTimeOut = false;
        counterMessagesToTimeOut = 0;
    }
    ++counterMessagesToTimeOut;
    if (counterMessagesToTimeOut == 1) {
        firstMessageTime = now;
        return false;
    }
    if (counterMessagesToTimeOut < MaxMessagesToTimeOut) return false;
    // A third message at 6 s is too late to count as a burst: it passes and the count returns to
    // 0, so the next message opens the new period.
    if (now - firstMessageTime > TimeOutPeriod) {
        counterMessagesToTimeOut = 0;
        return false;
    }
    isMessagesTimeOut = true;
    timeStartTimeOut = now;
    return true;
}

} // namespace zv
