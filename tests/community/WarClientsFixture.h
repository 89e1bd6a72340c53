#pragma once

// The game ("Rex") as a member of the clan Iron [IRN] in the presence room of a real room server,
// with real clients of its General, a Commander, a Soldier and others, and the local backend
// serving the clans and the relayed rosters. The brigade battle tab has its war list.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ConvertUtils.h"
#include "../backend/CommunityBackendFixture.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeWar.h"
#include "content/BrigadeBattlesContent.h"
#include "engine/Resources.h"
#include "netmatch/GameNetwork.h"

namespace zv::test {

class WarClientsTest : public CommunityBackendTest {
protected:
    static constexpr std::int64_t kSecond = 10'000'000LL;
    static constexpr int kSoldier = StaticIdentifiers::SoldierID;
    static constexpr int kGeneral = StaticIdentifiers::GeneralID;
    static constexpr int kCommander = StaticIdentifiers::CommanderID;

    // Iron: Gen (General), Com (Commander), Sol (Soldier) and the game with `myRole`; Oak [OAK]:
    // Oto (General). The peers of `nicks` are in the presence room with the game.
    void StartClan(int myRole, const std::vector<std::string>& nicks) {
        backend.ServeChat();
        backend.SeedClan("Iron", "IRN", {{"Gen", kGeneral}, {"Com", kCommander}, {"Sol", kSoldier}, {"Rex", myRole}});
        backend.SeedClan("Oak", "OAK", {{"Oto", kGeneral}});
        // Until a test gives the war list, the clan has no wars.
        backend.Script("GetClanWar.php", FixtureReply::Ok(""));
        content::AddBrigadeWarList(wars->GetGameObject(), *wars);
        wars->Start();
        // Whole seconds on the clock, so starts sent as text fall on exact distances from now.
        clock().SetUtcTicks(clock().UtcTicks() - clock().UtcTicks() % kSecond);
        wars->SetServerTime(Stamp(DateTime::Now()));
        MeetInPresenceRoom(nicks);
        ASSERT_TRUE(AwaitRoom([&] {
            return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->NumberOf("Rex") != 0; });
        }));
        b->CanGetClanListClans = true;
        clan->HasClan(true);
        clan->Setup();
        Settle();
        ASSERT_EQ(clan->ClanNameString, "Iron");
        ASSERT_EQ(clan->ClanShortcutString, "IRN");
        ASSERT_TRUE(clan->MyUser.has_value());
        ASSERT_EQ(clan->MyUser->UserFunction(), myRole);
        // What the clan's loading rang is behind us.
        Heard();
    }

    // Game time passes while waiting: the clients send at their send rate.
    bool AwaitRoom(const std::function<bool()>& pred) { return RunUntil(pred, 10); }
    bool GameInPresenceRoom() const {
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        return client && client->InRoom() && client->RoomName() == ChatManager::allChatRoomName;
    }
    // Sends from the peer, then a closing signal from the same peer, and waits until the game has
    // handled the closing one (a peer's calls arrive in order) and every request it started.
    void FromPeer(ChatPeer& peer, const std::function<void(ChatPeer&)>& send) {
        const int before = log->CountSubstring("; Message: closing");
        send(peer);
        peer.Send("SendAllChatMessage", "closing", "Rex");
        ASSERT_TRUE(AwaitRoom([&] { return log->CountSubstring("; Message: closing") > before; }));
        Settle();
    }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }
    // The peer's client stores a roster text at the backend's relay, as the game's own does; the
    // stored id, "" when nothing was stored.
    std::string Store(ChatPeer& peer, const std::string& kind, const std::string& text) {
        auto sent = peer.Store(Url(), "SaveRpc.php", {{"msgid", kind}, {"msg", text}});
        if (!RunUntil([&] { return sent->IsDone(); }, 10, 0.0f)) return "";
        return sent->Text();
    }
    // What the peer's client fetches for a stored id rung by `from`.
    std::string Fetch(ChatPeer& peer, const std::string& kind, const std::string& id, const std::string& from) {
        auto sent = peer.Store(Url(), "GetRpc.php", {{"msgid", kind}, {"random", id}, {"fromnick", from}});
        if (!RunUntil([&] { return sent->IsDone(); }, 10, 0.0f)) return "";
        return sent->Text();
    }
    // A roster announcement the peer's client stores and rings to the game: an addition
    // ("AddUserToWar", added nick ";*&*;" roster) or a removal ("DeleteUserFromWar", the roster).
    void Announce(ChatPeer& peer, const std::string& kind, const std::string& text) {
        const std::string id = Store(peer, kind, text);
        ASSERT_FALSE(id.empty());
        const std::string signal = kind == "AddUserToWar" ? "SendInvidationToBrigadeBattle" : "DeleteuserFromBrigadeBattle";
        FromPeer(peer, [&](ChatPeer& p) { p.Send(signal, id, "Rex"); });
    }

    static std::string Roster(const std::vector<std::string>& entries) {
        std::string out;
        for (const std::string& e : entries) out += e + StaticIdentifiers::PLATOON_SEPARATOR;
        return out;
    }
    static std::string Stamp(DateTime t) { return ConvertUtils::ToStringDateTime(t); }
    // A start this many seconds from now, as the server sends it.
    static std::string In(std::int64_t seconds) { return Stamp(DateTime{DateTime::Now().Ticks + seconds * kSecond}); }
    // One war record of the war list answer.
    static std::string Record(const std::string& challenger, const std::string& invited, const std::string& start,
                              const std::string& room, const std::string& era, const std::string& map) {
        const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
        return challenger + f + invited + f + start + f + room + f + era + f + map + f + "NotStarted";
    }
    // A war row of Iron against Oak made the actual war, starting this many seconds from now.
    BrigadeWar& ActualWar(const std::string& era, std::int64_t startIn) {
        engine::SceneObject* object = engine::Instantiate(*wars->WarItemTemplate.Get(), &wars->WarItemsParent->GetTransform());
        BrigadeWar& row = *object->GetComponent<BrigadeWar>();
        const DateTime start{DateTime::Now().Ticks + startIn * kSecond};
        EXPECT_TRUE(row.SetBrigadeWar("IRN", "OAK", start, "war-room-1", "9", era, "NotStarted"));
        wars->ActualBrigadeWar = &row;
        return row;
    }
};

} // namespace zv::test
