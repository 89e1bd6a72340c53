#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

class BlinkingButton;

// The older team-play screen on the scene object "TeamPlay": rows for the saved team-play friends,
// a three-state ready button, status labels and a help page, while it holds the room "chat_room"
// on the game's real-time client. It exchanges nothing with other players: it listens to the
// client's connection events only, so no call reaching the client starts a team play here.
class ChatRoomScreen : public engine::Component, public platform::RealtimeListener {
public:
    static constexpr const char* ObjectName = "TeamPlay";
    static constexpr const char* chatRoomName = "chat_room";
    static constexpr float rowDistance = 70;
    static constexpr const char* separatorFriend = "*.+.*";
    static constexpr int maxFriends = 6;
    static constexpr const char* PlayerNameDelimiter = ".%$%.";

    // The registered screen, else the component on "TeamPlay" (cached), else none.
    static ChatRoomScreen* Instance();
    static std::string CorrectPlayerName(const std::string& packedName);

    // Scene data.
    engine::Ref<engine::SceneObject> friendTemplate;
    engine::Ref<engine::SceneObject> AnchorChatRoomPanel;
    engine::Ref<engine::SceneObject> teamPlayPanel;
    engine::Ref<engine::SceneObject> teamHelpPanel;
    engine::Ref<BlinkingButton> stateButton;
    engine::Ref<engine::Text> platonReadyLabel;
    engine::Ref<engine::Text> platonNotReadyLabel;
    engine::Ref<engine::Text> sendInvitationLabel;
    engine::Ref<engine::Text> waitingForConfirmLabel;
    engine::Ref<engine::Text> confirmBattleLabel;
    engine::Ref<engine::Text> playBattleLabel;
    engine::Ref<engine::Text> readyForBattleLabel;
    engine::Ref<engine::Text> diferentEraLabel;
    engine::Ref<engine::Text> tapFriendLabel;
    engine::Ref<engine::Text> waitingInvitationLabel;
    engine::Ref<engine::Text> startingPlatoonLabel;

    std::vector<std::string> friendNameList;
    std::vector<engine::Ref<engine::SceneObject>> friendRows;
    int myMatchMaking = 0;
    int maxMatchMaking = 0;
    bool isReadyPlay = false;
    bool IsGetMessageReady = false;
    bool IsSendMessageGoToTeam = false;
    bool IsClosedWindow = false;
    bool isDisconnectValid = false;
    std::string playmate;

    // The scene links the rows' template and the labels after adding the component, so the rows
    // are built and the connection is made on the first frame.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddChatMessageToList(const std::string& /*line*/) {}
    void Setup();
    void OnClickBackButton();
    void OnClickHelpButton();
    void DeactivateHelpPanel();
    void DeActivateTeamPlay();
    void ActivateTeamPlay();
    void OnClickStateButton();
    void OnClickMakeTeamPlay();
    void AddUser();
    void RemoveUser();

    void OnJoinedLobby() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnDisconnected() override;
    void OnConnectFailed(platform::DisconnectCause cause) override;

private:
    void BuildRows();
    void AddRow(const std::string& name);
    void HideRightLabels();
    void ShowAlone(engine::Ref<engine::Text>& label);
    void SetButton(int state);
    void Disconnected();
    engine::Routine LeaveChatRoomAfter(float seconds);
    bool listening_ = false;
};

} // namespace zv
