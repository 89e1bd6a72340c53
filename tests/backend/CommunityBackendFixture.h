#pragma once

// A menu's chat and community objects around the real backend client, answered by the local backend.

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/ChatPanelRig.h"
#include "../support/ChatPeer.h"
#include "../support/RoomServerFixture.h"
#include "../support/EngineTest.h"
#include "backend/BackEndManager.h"
#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {

inline constexpr const char* kCommunityPassword = "rex-pass-123";

class CommunityBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", kCommunityPassword);
        b = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        chat = &engine().CreateObject("ChatManager").AddComponent<ChatManager>();
        rig.Build();
        requests = rig.Requests();
        panel = rig.panel;
        finder = &rig.Area();
        engine::SceneObject& manager = engine().CreateObject("Manager");
        inbox = &manager.AddComponent<NotificationController>();
        platoon = &manager.AddComponent<PlatoonController>();
        relations = &manager.AddComponent<UserRelations>();
        publicChat = &engine().CreateObject("PublicMessages").AddComponent<PublicMessages>();
        clan = ClanManager::Instance();
        wars = &engine().CreateObject("BrigadeBattles").AddComponent<BrigadeBattlesController>();
        engine::SceneObject& statsObject = engine().CreateObject(BrigadeStatistics::ObjectName);
        auto& statistics = statsObject.AddComponent<BrigadeStatistics>();
        stats = &statsObject.AddComponent<BrigadeStats>();
        board = &statsObject.AddComponent<BrigadeleaderBoard>();
        info = &statsObject.AddComponent<BrigadeInfo>();
        statistics.brigade_stats = stats;
        statistics.brigade_leaderboard = board;
        statistics.brigadeInfo = info;
        moderator = &engine().CreateObject("BanManager").AddComponent<BanManagerController>();
        moderator->LabelOK = &engine().CreateObject("LabelOK").AddComponent<engine::Text>();
        moderator->LabelError = &engine().CreateObject("LabelError").AddComponent<engine::Text>();
        RunFrames(1);
        // The menu's war countdown asks for the server time when it starts.
        Settle();
    }

    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // Waits until every request in flight has been answered and its reply handled.
    void Settle() {
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(2, 0.0f);
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1, 0.0f);
    }
    // Starts something that sends one request to the endpoint and waits until its reply is handled.
    void Exchange(const std::string& endpoint, const std::function<void()>& start) {
        const int before = backend.Count(endpoint);
        start();
        ASSERT_TRUE(Await([&] { return backend.Count(endpoint) == before + 1; })) << endpoint;
        Settle();
    }
    // Runs what `start` sends and answers it; true when nothing went out at all.
    bool SendsNothing(const std::function<void()>& start) {
        const std::size_t before = backend.Requests().size();
        start();
        RunFrames(3, 0.0f);
        Settle();
        return backend.Requests().size() == before;
    }
    RecordedRequest Last(const std::string& endpoint) const {
        auto seen = backend.Requests(endpoint);
        return seen.empty() ? RecordedRequest{} : seen.back();
    }
    std::string NickCipherOf(const RecordedRequest& request, const std::string& field = "nickcr") const {
        return BackendFixture::Decipher(kCommunityPassword, request.Field(field));
    }
    // How often the brigade tab started going to war.
    int GoToWarRuns() const {
        int n = 0;
        for (const std::string& line : log->Texts())
            n += line == "Go to war" ? 1 : 0;
        return n;
    }
    UserList& ShowList(ListType type, const std::vector<std::string>& nicks) { return rig.ShowList(type, nicks); }

    // The game (as "Rex") and peers of these nicks meet in the presence room of a real room server.
    void MeetInPresenceRoom(const std::vector<std::string>& nicks) {
        ASSERT_TRUE(rooms.StartInProcess());
        rooms.UseForClients();
        PropertiesManager::PlayerName("Rex");
        moderator->IsGame = true;
        for (const std::string& nick : nicks) {
            peers.push_back(std::make_unique<ChatPeer>(nick));
            peers.back()->Join();
        }
        chat->Setup();
        // The clients send at their send rate, so game time must pass.
        ASSERT_TRUE(RunUntil([&] {
            return chat->GetUserList().size() == nicks.size() &&
                   std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->InPresenceRoom(); });
        }, 10));
        RunFrames(2, 0.0f);
    }
    ChatPeer& Peer(const std::string& nick) {
        for (auto& p : peers)
            if (p->Nick() == nick) return *p;
        throw std::runtime_error("no peer " + nick);
    }
    // What each peer heard since the last call, as "signal>peer:text", in order per peer. A last
    // signal to everybody closes the round, so nothing sent before it is still on its way.
    std::vector<std::string> Heard() {
        const std::string closing = "end of round " + std::to_string(++rounds_);
        chat->RPC_SendAllChatMessage(closing);
        EXPECT_TRUE(RunUntil([&] {
            return std::all_of(peers.begin(), peers.end(), [&](auto& p) {
                return !p->received.empty() && p->received.back().text == closing;
            });
        }, 10));
        std::vector<std::string> heard;
        for (auto& p : peers) {
            for (const ChatPeer::Received& r : p->received)
                if (r.text != closing) heard.push_back(r.name + ">" + p->Nick() + ":" + r.text);
            p->received.clear();
        }
        return heard;
    }

    BackendFixture backend;
    RoomServerFixture rooms;
    std::vector<std::unique_ptr<ChatPeer>> peers;
    int rounds_ = 0;
    BackEndManager* b = nullptr;
    ChatManager* chat = nullptr;
    RequestController* requests = nullptr;
    ChatPanelRig rig;
    ChatPanelController* panel = nullptr;
    UserListController* finder = nullptr;
    NotificationController* inbox = nullptr;
    PlatoonController* platoon = nullptr;
    UserRelations* relations = nullptr;
    PublicMessages* publicChat = nullptr;
    ClanManager* clan = nullptr;
    BrigadeBattlesController* wars = nullptr;
    BrigadeStats* stats = nullptr;
    BrigadeleaderBoard* board = nullptr;
    BrigadeInfo* info = nullptr;
    BanManagerController* moderator = nullptr;
};

// One operation with the fields it must send, in order; "<nickcr>" stands for the stored nick under
// the account cipher.
struct FieldCase {
    const char* operation;
    std::function<void(BackEndManager&)> start;
    const char* endpoint;
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace zv::test
