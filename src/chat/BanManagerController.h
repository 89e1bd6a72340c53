#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

// The moderator tool. In the game's menu (IsGame) it only takes the new vulgar words moderators
// spread; in the tool's own scene it logs the moderator in, joins the presence room, lists the
// public lines as rows, reports and bans players and spreads new vulgar words. The moderator's nick
// is the plain preference "intpnkn", the password lives only in the encrypted store
// ("intpassword"). A component of "Manager".
class BanManagerController : public engine::Component, public platform::RealtimeListener {
public:
    static constexpr const char* ThisObjectName = "Manager";
    static constexpr const char* ModeratorNickKey = "intpnkn";
    static constexpr const char* ModeratorPasswordKey = "intpassword";
    static constexpr float LabelSeconds = 5.0f;

    // The cached instance, else the component on "Manager"; none without it.
    static BanManagerController* Instance();
    void Awake() override;
    void OnDestroy() override;

    bool IsGame = false;
    // The network version the next connection uses; a version button changes it.
    std::string ActualVersion = "2018090301";
    engine::Ref<engine::InputField> Nick;
    engine::Ref<engine::InputField> Pass;
    engine::Ref<engine::SceneObject> LoginWindow;
    engine::Ref<engine::InputField> BanUserID;
    engine::Ref<engine::InputField> Reason;
    engine::Ref<engine::InputField> VulgarWord;
    engine::Ref<engine::Text> LabelOK;
    engine::Ref<engine::Text> LabelError;

    // Stores the moderator's nick and password (the password field is emptied) and, in the tool,
    // connects as the moderator. Either field empty: nothing happens.
    void Login();
    void ConnectToCommCenter();
    // Bans the player whose id is typed in, with the typed reason; nothing without an id.
    void BanUser();
    void BanOnServer();
    // Reports the nick as a chat cheater.
    void BanUser(const std::string& nick);
    // The word to every other member of the presence room.
    void RPC_SendNewVulgarWord(const std::string& word);
    // A word another member spread: taken into the word filter only when the room server marks
    // the sender as a moderator.
    void SendNewVulgarWord(const std::string& word, bool fromModerator);
    void SetOKLabel(const std::string& message);
    void SetErrorLabel(const std::string& message);
    engine::Routine PostHideLabel();

    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnRemoteCall(const platform::RemoteCall& call) override;

private:
    static void ShowLabel(engine::Text* label, const std::string& message);
    bool listening_ = false;
};

} // namespace zv
