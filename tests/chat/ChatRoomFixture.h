#pragma once

// The chat's objects of the menu around the game's real-time client, a real room server and the
// local backend; peers are raw clients in the same presence room.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/ChatPanelRig.h"
#include "../support/ChatPeer.h"
#include "../support/EngineTest.h"
#include "../support/RoomServerFixture.h"
#include "backend/BackEndManager.h"
#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "content/InboxContent.h"
#include "content/PlatoonRequestContent.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {

class ChatRoomTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass");
        PropertiesManager::PlayerName("Rex");
        ASSERT_TRUE(rooms.StartInProcess(ServerConfig()));
        rooms.UseForClients();
        b = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        engine::SceneObject& manager = engine().CreateObject(ChatManager::ThisObjectName);
        tool = &manager.AddComponent<BanManagerController>();
        tool->IsGame = true;
        chat = &manager.AddComponent<ChatManager>();
        content::AddPlatoonController(manager);
        platoon = manager.GetComponent<PlatoonController>();
        content::AddInbox(manager);
        inbox = manager.GetComponent<NotificationController>();
        relations = &manager.AddComponent<UserRelations>();
        rig.Build();
        requests = rig.Requests();
        panel = rig.panel;
        listArea = &rig.Area();
        clan = ClanManager::Instance();
        wars = &engine().CreateObject("BrigadeBattles").AddComponent<BrigadeBattlesController>();
        publicChat = &engine().CreateObject("PublicMessages").AddComponent<PublicMessages>();
        RunFrames(1, 0.0f);
        // The war tab asks for the server time when it starts; a test that counts requests must not
        // find that answer arriving after it cleared the list.
        Settle();
    }

    virtual roomserver::RoomServerConfig ServerConfig() { return {}; }
    void TearDown() override {
        if (HasFailure() && getenv("ZV_DUMP_LOG"))
            for (const std::string& t : log->Texts()) fprintf(stderr, "LOG %s\n", t.c_str());
        EngineTest::TearDown();
    }
    bool Await(const std::function<bool()>& pred, double seconds = 10) { return RunUntil(pred, seconds); }
    bool GameInPresenceRoom() const {
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        return client && client->InRoom() && client->RoomName() == ChatManager::allChatRoomName;
    }
    ChatPeer& AddPeer(const std::string& nick) {
        peers.push_back(std::make_unique<ChatPeer>(nick));
        peers.back()->Join();
        return *peers.back();
    }
    // The game and peers of these nicks in one presence room.
    void Meet(const std::vector<std::string>& nicks) {
        for (const std::string& nick : nicks) AddPeer(nick);
        chat->Setup();
        ASSERT_TRUE(Await([&] {
            return GameInPresenceRoom() && chat->GetUserList().size() == peers.size() &&
                   std::all_of(peers.begin(), peers.end(), [&](auto& p) {
                       return p->InPresenceRoom() && p->NumberOf("Rex") != 0 &&
                              p->Client().OtherMembers().size() == peers.size();
                   });
        }));
    }
    ChatPeer& Peer(const std::string& nick) {
        for (auto& p : peers)
            if (p->Nick() == nick) return *p;
        return *peers.front();
    }
    // What each peer heard since the last call, as "signal>peer:text". A last signal to everybody
    // closes the round, so nothing the game sent before it is still on its way.
    std::vector<std::string> Heard() {
        const std::string closing = "end of round " + std::to_string(++rounds);
        chat->RPC_SendAllChatMessage(closing);
        EXPECT_TRUE(Await([&] {
            return std::all_of(peers.begin(), peers.end(), [&](auto& p) {
                return !p->received.empty() && p->received.back().text == closing;
            });
        }));
        std::vector<std::string> heard;
        for (auto& p : peers) {
            for (const ChatPeer::Received& r : p->received)
                if (r.text != closing) heard.push_back(r.name + ">" + p->Nick() + ":" + r.text);
            p->received.clear();
        }
        return heard;
    }
    // Sends from the peer, then a closing signal from the same peer, and waits until the game has
    // handled the closing one: the peer's calls arrive in order.
    void FromPeer(ChatPeer& peer, const std::function<void(ChatPeer&)>& send) {
        const int before = log->CountSubstring("; Message: closing");
        send(peer);
        peer.Send("SendAllChatMessage", "closing", "Rex");
        ASSERT_TRUE(Await([&] { return log->CountSubstring("; Message: closing") > before; }));
    }
    std::vector<std::string> Handed() {
        std::vector<std::string> handed;
        for (const RequestController::Handed& h : requests->HandedSignals) handed.push_back(h.operation + ":" + h.text);
        requests->HandedSignals.clear();
        return handed;
    }
    // Waits until the requests in flight have been answered and handled. No game time passes
    // meanwhile: frames run back to back while the backend answers, so a slow machine would
    // otherwise let timed marks (an indicator's 30 s) run out before the test looks at them.
    void Settle() {
        auto answered = [] { return platform::HttpClient::PendingCount() == 0; };
        ASSERT_TRUE(RunUntil(answered, 10, 0.0f));
        RunFrames(2, 0.0f);
        ASSERT_TRUE(RunUntil(answered, 10, 0.0f));
        RunFrames(1, 0.0f);
    }
    // A user list shown in the chat panel with rows of these nicks.
    UserList& ShowList(ListType type, const std::vector<std::string>& nicks) { return rig.ShowList(type, nicks); }

    BackendFixture backend{TestBackendKind()};
    RoomServerFixture rooms;
    std::vector<std::unique_ptr<ChatPeer>> peers;
    int rounds = 0;
    BackEndManager* b = nullptr;
    BanManagerController* tool = nullptr;
    ChatManager* chat = nullptr;
    PlatoonController* platoon = nullptr;
    NotificationController* inbox = nullptr;
    UserRelations* relations = nullptr;
    RequestController* requests = nullptr;
    ChatPanelRig rig;
    ChatPanelController* panel = nullptr;
    UserListController* listArea = nullptr;
    ClanManager* clan = nullptr;
    BrigadeBattlesController* wars = nullptr;
    PublicMessages* publicChat = nullptr;
};

} // namespace zv::test
