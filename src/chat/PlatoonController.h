#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "engine/Component.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

// The platoon state of the chat: the partner, who leads, and whether both sides agree on it.
// A component of the menu's scene object "Manager".
class PlatoonController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";
    // The stored instance, else the component of the scene object "Manager"; none without it.
    static PlatoonController* Instance();

    // Both sides have confirmed the platoon after the player came back to the menu.
    bool IsSynchro = false;
    // The partner's check allows the platoon to go on.
    bool CanAlreadyJoin = false;
    std::string PlatoonFriendName;
    bool IsInPlatoon = false;
    bool CanChangeState = false;
    bool IsMaster = false;
    // The player's own ready state towards the partner.
    bool IsReady = false;
    // The platoon chat's lines, oldest first.
    std::vector<ChatMessage> Messages;

    void Awake() override;
    void OnDestroy() override;

    // Clears the platoon and the team-play hand-over that would bring the player back to it.
    void ResetPlatoonInfo();
    // Appends a platoon chat line; the unread count comes with the platoon chat.
    void AddMessage(const ChatMessage& message) { Messages.push_back(message); }
    // The own readiness, as the ready button sets it: the own nick and the ready or not-ready text.
    void SetPlatoonReady(const std::string& nick, const std::string& readiness);
    // The ready indicator: 0 not ready, 1 playing (waiting for readiness), 2 ready. Its animation
    // comes with the platoon chat.
    int ReadyIndicatorState = 0;
    void PlayReadyIndicator() { ReadyIndicatorState = 1; }
    void SetReadyIndicator() { ReadyIndicatorState = 2; }
    void SetNotReadyIndicator() { ReadyIndicatorState = 0; }
    // The partner's member in the presence room, remembered when both players became ready.
    std::optional<platform::RealtimeMember> TargetPlayer;
};

} // namespace zv
