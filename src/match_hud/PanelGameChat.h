#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "menu/Panel.h"

namespace zv {

class AutoAimSwitcher;

// The in-match quick chat on the scene object "GameChat": seven fixed commands, shown at once on
// the own board and sent to the room by number, and the switch that turns the chat off and on.
class PanelGameChat : public Panel {
public:
    static constexpr const char* ObjectName = "GameChat";

    enum class MessagesEnum { Help = 0, Attack = 1, FollowMe = 2, FallBack = 3, ReturnOurFlag = 4, Affirmative = 5, Thanks = 6 };

    static constexpr float timeToLockFire = 0.3f;
    static constexpr float DelayToReactivateTimeOutedChat = 15;
    static constexpr float TimeOutPeriod = 5;
    static constexpr int MaxMessagesToTimeOut = 3;

    // Scene data. The aim mode switch's messages share the screen spot of the chat's notes.
    engine::Ref<AutoAimSwitcher> AutoAimController;
    engine::Ref<engine::SceneObject> chatButtons;
    engine::Ref<engine::SceneObject> chatButton;
    engine::Ref<engine::SceneObject> chatBoard;
    engine::Ref<engine::SceneObject> chatOff;
    engine::Ref<engine::SceneObject> chatOn;
    engine::Ref<engine::SceneObject> OnMessage;
    engine::Ref<engine::SceneObject> OffMessage;
    float MessageVisibleDelay = 2;

    static constexpr std::array<const char*, 7> messages = {"Help!",          "Attack!",      "Follow Me!",  "Fall Back!",
                                                            "Return our Flag!", "Affirmative!", "Thanks Team!"};

    float firstMessageTime = 0;
    float timeStartTimeOut = 0;
    int counterMessagesToTimeOut = 0;
    bool isMessagesTimeOut = false;
    // The note now shown, or none.
    engine::Ref<engine::SceneObject> CurrentMessage;
    float LastAction = 0;

    // The registered panel, else the one on "GameChat", kept.
    static PanelGameChat* Instance();

    // Whether the chat is on (its off control is the one shown).
    bool IsChatEnabled() const;

    void OnClickCommandsButton();
    void OnClickHelpButton() { SendCommand(MessagesEnum::Help); }
    void OnClickAttackButton() { SendCommand(MessagesEnum::Attack); }
    void OnClickFollowMeButton() { SendCommand(MessagesEnum::FollowMe); }
    void OnClickFallbackButton() { SendCommand(MessagesEnum::FallBack); }
    void OnClickReturnOurFlagButton() { SendCommand(MessagesEnum::ReturnOurFlag); }
    void OnClickAffirmativeButton() { SendCommand(MessagesEnum::Affirmative); }
    void OnClickThanksButton() { SendCommand(MessagesEnum::Thanks); }
    void AddChatMessage(int messageEnum);
    static int MyPlayerId();
    static std::string ConvertChatMessageToString(int enumInt);

    // Fire locked just after a command button was used, so that tap does not also fire.
    bool IsLockFire() const { return isLockFire; }
    void IsLockFire(bool value) { isLockFire = value; }

    // The control shown while the chat is off switches it on, and the other way round.
    void OnClickChatOffButton();
    void OnClickChatOnButton();
    void TurnChatOff();
    void TurnChatOn();
    // Whether sending should be refused: more than two commands within 5 s start a 15 s pause.
    bool IsMessagesTimeOut();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SendCommand(MessagesEnum command);
    void SwapNote(engine::SceneObject* note);
    engine::Routine LockFire();
    bool isLockFire = false;
};

} // namespace zv
