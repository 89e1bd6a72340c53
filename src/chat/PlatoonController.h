#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

// The player's side of a platoon: who the partner is, who leads, whether each of the two tapped
// READY, the partner's member in the presence room, the platoon chat, the READY indicator and the
// leader's Play button. A component of the menu's scene object "Manager"; nothing of it is kept
// between runs, the menu start-up restores it after a match from the team-play record.
class PlatoonController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";
    static constexpr const char* This_object_name = ObjectName;
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int READY = 0;
    static constexpr int NOTREADY = 2;
    // The stored instance, else the component of the scene object "Manager"; none without it.
    static PlatoonController* Instance();

    bool IsInPlatoon = false;
    // The partner rows may change their online state; false while a team-play room is arranged.
    bool CanChangeState = true;
    std::string PlatoonFriendName;
    // The player leads the platoon, having sent the invitation.
    bool IsMaster = false;
    // The player has tapped READY.
    bool IsReady = false;
    bool FriendIsReady = false;
    // The platoon chat's lines, oldest first.
    std::vector<ChatMessage> Messages;
    // The partner's member in the presence room, remembered when both players became ready: the
    // addressee of the hand-over's service messages.
    std::optional<platform::RealtimeMember> TargetPlayer;
    // Optional scene objects: the leader's Play button (hidden when the component starts) and the
    // READY button's indicator, whose animator plays by "State".
    engine::Ref<engine::SceneObject> btnPlay;
    engine::Ref<engine::SceneObject> ReadyButtonIndicator;
    engine::Ref<engine::Animator> ReadyIndicator;
    // After a platoon match: the partner answered the platoon check with the player's nick, and
    // whether that answer has arrived at all.
    bool CanAlreadyJoin = false;
    bool IsSynchro = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayReadyIndicator();
    void SetReadyIndicator();
    void SetNotReadyIndicator();

    // Appends a line; counts it unread while the chat panel is closed, shows it on the platoon tab
    // and marks the tab when another one is shown.
    void AddMessage(const ChatMessage& message);
    // The lines newest first, without those of blacklisted senders.
    std::string GetMessages() const;
    // Records a READY state ("Ready" or anything else) of the player or of the partner, then
    // re-evaluates the Play button.
    void SetPlatoonReady(const std::string& user_name, const std::string& ready);
    void SetPlatoonPlay();
    // Clears the platoon and any team play that would bring the player back to it.
    void ResetPlatoonInfo();

private:
    engine::Animator* Indicator();
    void SetIndicator(int value);
};

} // namespace zv
