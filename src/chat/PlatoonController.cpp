/*
 * Runs the two-player ready handshake and keeps the platoon chat. READY states arrive through
 * SetPlatoonReady, which updates one of two flags and hands over to SetPlatoonPlay, where both
 * flags together decide the Play button, the system lines and the lookup of the partner's member.
 * Chat lines go through AddMessage, which stores them first and then tells the inbox counter, the
 * platoon tab or the tab's marker. ResetPlatoonInfo takes all of this back and reconnects the
 * chat.
 */
#include "chat/PlatoonController.h"

#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PlatoonController> instance;
};
State state;
// The initialiser exists for its side effect: it registers a hook that empties the stored instance
// on an engine reset, so no reference outlives the scene it came from.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PlatoonController* PlatoonController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PlatoonController* found = object ? object->GetComponent<PlatoonController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// Overwrites whatever was stored, so the component that woke last is the one Instance returns.
void PlatoonController::Awake() { state.instance = this; }

void PlatoonController::Start() {
    if (btnPlay) btnPlay->SetActive(false);
    Indicator();
}

void PlatoonController::OnDestroy() {
    // A newer component may have taken the place already; its reference must survive the end of
    // the older one.
    if (state.instance.Get() == this) state.instance = {};
}

engine::Animator* PlatoonController::Indicator() {
    if (!ReadyIndicator && ReadyButtonIndicator) ReadyIndicator = ReadyButtonIndicator->GetComponent<engine::Animator>();
    // The button is checked again although the animator is cached, so a cached animator is not
    // handed out once the button's reference is empty.
    return ReadyButtonIndicator ? ReadyIndicator.Get() : nullptr;
}

void PlatoonController::SetIndicator(int value) {
    if (engine::Animator* animator = Indicator()) animator->SetInteger(STATE_NAME, value);
}

void PlatoonController::PlayReadyIndicator() { SetIndicator(PLAY); }
void PlatoonController::SetReadyIndicator() { SetIndicator(READY); }
void PlatoonController::SetNotReadyIndicator() {
    HVDebug::Log("NOT READY");
    SetIndicator(NOTREADY);
}

void PlatoonController::AddMessage(const ChatMessage& message) {
    Messages.push_back(message);
    ChatPanelController* panel = ChatPanelController::Instatce();
    // A missing panel counts as a closed one, so the line still reaches the unread count.
    if (!panel || !panel->ShowNow()) {
        if (NotificationController* inbox = NotificationController::Instance()) {
            ++inbox->NewPlatoonNotification;
            inbox->SetNotificationCount();
        }
    }
    if (!panel) return;
    if (panel->ActualChatType == ActualChatPanel::Platoon)
        panel->GetPlatoonMessages();
    else if (RequestController* requests = RequestController::Instance())
        requests->PlayPlatoonIndicator();
}

std::string PlatoonController::GetMessages() const {
    return ShownConversation(Messages);
}

// A name that is neither the player's nor the partner's changes no flag, yet the button is still
// evaluated and the waiting or ready line may be posted again.
void PlatoonController::SetPlatoonReady(const std::string& user_name, const std::string& ready) {
    const bool isReady = ready == StaticIdentifiers::I_AM_READY;
    if (user_name == platform::Preferences::GetString("pnkn", "")) {
        IsReady = isReady;
        // Taking READY back returns the indicator to PLAY, not to NOTREADY, which is set on reset.
        if (isReady)
            SetReadyIndicator();
        else
            PlayReadyIndicator();
    } else if (!PlatoonFriendName.empty() && user_name == PlatoonFriendName) {
        FriendIsReady = isReady;
    }
    SetPlatoonPlay();
}

void PlatoonController::SetPlatoonPlay() {
    // With both flags set, both players read the ready line, but btnPlay appears for the leader
    // alone. With just the partner ready, the button is hidden and no line is posted.
    if (IsReady && FriendIsReady) {
        RequestController::PasteSystemMessage("your platoon is ready to start", "#00ff00");
        if (btnPlay) btnPlay->SetActive(IsMaster);
        ChatManager* chat = ChatManager::Instance();
        TargetPlayer = chat ? chat->GetTargetPlayer(PlatoonFriendName) : std::nullopt;
    } else if (btnPlay) {
        btnPlay->SetActive(false);
    }
    if (IsReady && !FriendIsReady)
        RequestController::PasteSystemMessage("waiting for player " + PlatoonFriendName + " to tap READY button",
                                              "#ff8000");
}

void PlatoonController::ResetPlatoonInfo() {
    TargetPlayer.reset();
    ChatManager* chat = ChatManager::Instance();
    if (chat) chat->PlatoonPlayPressed = false;
    IsInPlatoon = false;
    PlatoonFriendName.clear();
    IsMaster = IsReady = FriendIsReady = CanAlreadyJoin = false;
    CanChangeState = true;
    Messages.clear();
    if (btnPlay) btnPlay->SetActive(false);
    if (chat) {
        chat->ClearChatRoom();
        chat->ClearTeamPlay();
    }
    SetNotReadyIndicator();
    // Reconnecting comes last, when the flags, the partner's name and the chat's room and team
    // play are already cleared.
    if (chat) chat->ReconnectToChat();
}

} // namespace zv
