/*
 * Runs several realtime clients in one process against a room server and checks what the members
 * of a room see of each other: joins, properties, views, remote calls, ownership, timeouts and
 * server time. NewPeer supplies a client together with a recorder, rec, that keeps the callbacks
 * as lines of text; the arrow on a peer reaches its client. A request that returns true has only
 * been sent, and its outcome comes back while frames run. Tests therefore wait with RunUntil for
 * something to happen, and use RunFor to give an unwanted message time to show up before they
 * assert that it did not.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RealtimeClientTestSupport.h"
#include "engine/Settings.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::RealtimeState;

using RealtimeClientTest = RealtimeTest;

TEST_F(RealtimeClientTest, ClientsOfDifferentVersionsNeverMeet) {
    // Tests hold on to such references while they create further peers, so NewPeer must keep
    // earlier peers where they are.
    auto& a = NewPeer("Ann", "2018090301");
    // The two versions differ only in their ending, so nothing short of comparing the full strings
    // keeps these clients apart.
    auto& b = NewPeer("Bob", "2018090301bp");
    Create(a, "arena", Options(12, {{"mm", 1}}, {"mm"}));
    ASSERT_TRUE(b->JoinRoom("arena"));
    ASSERT_TRUE(RunUntil([&] { return b.rec.Saw("join failed"); }));
    // The room exists and has free places, but to a client of another version it is reported as
    // missing, not as closed or full.
    EXPECT_EQ(b.rec.lastErrorCode, 1);
    EXPECT_EQ(b.rec.lastErrorMessage, "Room does not exist.");
    // An empty filter puts no condition on the room's properties, so only the version can keep Bob
    // out of "arena".
    ASSERT_TRUE(b->JoinRandomRoom({}));
    ASSERT_TRUE(RunUntil([&] { return b.rec.Saw("random join failed"); }));
    EXPECT_EQ(a->RoomMemberCount(), 1);
}

TEST_F(RealtimeClientTest, RandomJoinMatchesLobbyListedPropertiesByTypeAndValue) {
    auto& a = NewPeer("Ann");
    // The last argument names the properties the lobby shows. "hidden" is set on the room but not
    // named there, so a random join cannot match on it even with the right value 5.
    Create(a, "r1", Options(12, {{"mm", 1}, {"ic", 0}, {"sl", ""}, {"hidden", 5}}, {"mm", "ic", "sl"}));
    struct Case {
        const char* what;
        ValueTable expected;
        bool joins;
    } cases[] = {
        {"other matchmaking id", {{"mm", 2}}, false},
        {"same number as a double", {{"mm", 1.0}}, false},
        {"key not listed in the lobby", {{"hidden", 5}}, false},
        {"missing key", {{"mm", 1}, {"zz", 1}}, false},
        {"every listed key equal", {{"mm", 1}, {"ic", 0}, {"sl", ""}}, true},
    };
    // A new peer per case, because a recorder that already holds "random join failed" would end
    // the next wait at once.
    for (auto& c : cases) {
        auto& b = NewPeer(std::string("Bob ") + c.what);
        ASSERT_TRUE(b->JoinRandomRoom(c.expected)) << c.what;
        ASSERT_TRUE(RunUntil([&] { return b->InRoom() || b.rec.Saw("random join failed"); })) << c.what;
        // Type counts as well as value: mm is stored as the integer 1, so 1 matches while 1.0 and
        // 2 do not. A single expected key that the room lacks, such as zz, is enough to refuse it.
        EXPECT_EQ(b->InRoom(), c.joins) << c.what;
        if (c.joins) {
            EXPECT_EQ(b->RoomName(), "r1");
        } else {
            EXPECT_EQ(b.rec.lastErrorCode, 5) << c.what;
        }
    }
}

TEST_F(RealtimeClientTest, NamedRoomsFailWithCodesAndGeneratedNamesAreUnique) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    // One place, taken by Ann as the creator, so the room is full from the start.
    Create(a, "duo", Options(1));

    ASSERT_TRUE(b->JoinRoom("duo"));
    ASSERT_TRUE(RunUntil([&] { return b.rec.Saw("join failed"); }));
    EXPECT_EQ(b.rec.lastErrorCode, 2);
    EXPECT_EQ(b.rec.lastErrorMessage, "Room is full.");

    // Bob's failed join must have ended his pending request, or this call would be refused locally
    // and never reach the server.
    ASSERT_TRUE(b->CreateRoom("duo", Options()));
    ASSERT_TRUE(RunUntil([&] { return b.rec.Saw("create failed"); }));
    EXPECT_EQ(b.rec.lastErrorCode, 4);
    EXPECT_EQ(b.rec.lastErrorMessage, "A room with that name already exists.");

    // An empty name leaves the naming to the other side. Two such rooms exist at the same time, so
    // their names have to differ.
    Create(b, "", Options());
    Create(c, "", Options());
    EXPECT_FALSE(b->RoomName().empty());
    EXPECT_NE(b->RoomName(), c->RoomName());
}

TEST_F(RealtimeClientTest, JoinOrCreateCreatesOnceThenJoins) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    // A limit of 0 does not close the room to a second member, whereas a limit of 1 does in the
    // test of named rooms.
    ASSERT_TRUE(a->JoinOrCreateRoom("all_chat_room", Options(0)));
    ASSERT_TRUE(RunUntil([&] { return a->InRoom(); }));
    ASSERT_TRUE(b->JoinOrCreateRoom("all_chat_room", Options(0)));
    ASSERT_TRUE(RunUntil([&] { return b->InRoom() && a->RoomMemberCount() == 2; }));
    // Shows which of the two calls created the room: the creator is master. Had Bob's call made a
    // room of its own, he would be master there.
    EXPECT_TRUE(a->IsMasterClient());
    EXPECT_FALSE(b->IsMasterClient());
}

TEST_F(RealtimeClientTest, SecondRequestWhilePendingOrInRoomIsRefusedLocally) {
    auto& a = NewPeer("Ann");
    ASSERT_TRUE(a->CreateRoom("one", Options()));
    // No frame has run since CreateRoom, so that request is still open. The refusal is immediate:
    // false and a warning in the log, with nothing to wait for.
    EXPECT_FALSE(a->JoinRoom("other"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "RealtimeClient: JoinRoom refused: a join or create is already in flight"));
    ASSERT_TRUE(RunUntil([&] { return a->InRoom(); }));
    EXPECT_FALSE(a->JoinRandomRoom({}));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "RealtimeClient: JoinRandomRoom refused: already in a room"));
}

TEST_F(RealtimeClientTest, MasterPassesToLowestMemberWhenMasterLeavesAndNumbersAreNeverReused) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    // Joining one after the other fixes the numbers: Ann 1, Bob 2, Cid 3.
    Create(a, "m");
    Join(b, "m");
    Join(c, "m");
    EXPECT_EQ(c->LocalNumber(), 3);
    ASSERT_TRUE(a->LeaveRoom());
    // With number 1 gone, 2 is the lowest left. The peers learn of it at different moments, so the
    // wait covers all three of them.
    ASSERT_TRUE(RunUntil([&] { return b->IsMasterClient() && c->MasterNumber() == 2 && a.rec.Saw("left room"); }));
    EXPECT_TRUE(c.rec.Saw("master Bob"));
    EXPECT_TRUE(c.rec.Saw("member left Ann"));
    EXPECT_EQ(a->State(), RealtimeState::Connected);

    Join(a, "m");
    // Ann comes back as 4, not as 1, so a number stands for one stay in a room and not for a
    // player. Returning does not give her the master role back either; Bob keeps it.
    EXPECT_EQ(a->LocalNumber(), 4);
    ASSERT_EQ(a->Members().size(), 3u);
    EXPECT_EQ(a->Members()[0].name, "Bob");
    EXPECT_TRUE(a->Members()[0].isMaster);
}

TEST_F(RealtimeClientTest, LeavingWithAutoLobbyRejoinsTheLobby) {
    // The last argument makes the client enter the lobby by itself, so no lobby call follows
    // LeaveRoom.
    auto& a = NewPeer("Ann", "v1", true);
    Create(a, "x");
    ASSERT_TRUE(a->LeaveRoom());
    ASSERT_TRUE(RunUntil([&] { return a->InLobby(); }));
    auto& e = a.rec.events;
    // Stops the test before the index size() - 2 could run below zero.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[e.size() - 2], "left room");
    EXPECT_EQ(e.back(), "joined lobby");
}

TEST_F(RealtimeClientTest, PlainWriteReachesEveryoneWithExactlyTheKeysWritten) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    Create(a, "p", Options(12, {{"mm", 1}, {"sl", ""}}));
    Join(b, "p");
    // An empty value removes its key. The room goes from {mm=1, sl=""} to {sl="list"}, while the
    // change event still carries mm with the empty value, so listeners can tell that it was
    // removed.
    ASSERT_TRUE(b->SetRoomProperties({{"sl", "list"}, {"mm", RealtimeValue()}}));
    // Two changes per member: the whole table on entering the room, then this write. The writer
    // gets its own write back like the others.
    ASSERT_TRUE(RunUntil([&] { return a.rec.changes.size() == 2 && b.rec.changes.size() == 2; }));
    for (auto* p : {&a, &b}) {
        EXPECT_EQ(p->rec.changes.back(), (ValueTable{{"sl", "list"}, {"mm", RealtimeValue()}}));
        EXPECT_EQ((*p)->RoomProperties(), (ValueTable{{"sl", "list"}}));
    }
}

TEST_F(RealtimeClientTest, CheckAndSetRaceLeavesExactlyOneWinnerAndOneTable) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    Create(a, "cas", Options(12, {{"7*isdes", 0}, {"7*dst", 0}}));
    Join(b, "cas");
    // Drops the tables received on entering, so the counts below cover the race alone.
    a.rec.changes.clear();
    b.rec.changes.clear();
    // Both claim the kill in the same frame; the room referees.
    ASSERT_TRUE(a->SetRoomProperties({{"7*isdes", 1}, {"7*dst", 1}}, {{"7*isdes", 0}}));
    ASSERT_TRUE(b->SetRoomProperties({{"7*isdes", 1}, {"7*dst", 2}}, {{"7*isdes", 0}}));
    ASSERT_TRUE(RunUntil([&] { return !a.rec.changes.empty() && !b.rec.changes.empty(); }));
    // Leaves time for a wrongly accepted second write to arrive; without the wait, a count of 1
    // would prove little.
    RunFor(0.3);
    ASSERT_EQ(a.rec.changes.size(), 1u);
    ASSERT_EQ(b.rec.changes.size(), 1u);
    EXPECT_EQ(a.rec.changes[0], b.rec.changes[0]);
    EXPECT_EQ(a->RoomProperties(), b->RoomProperties());
    // Either value is right, because the order in which the two writes arrive is not fixed. What
    // matters is that both members hold the same one.
    int winner = a->RoomProperties().Get("7*dst").AsInt();
    EXPECT_TRUE(winner == 1 || winner == 2);
    // An expected key the room lacks refuses the write too.
    ASSERT_TRUE(a->SetRoomProperties({{"gmres", 1}}, {{"gmres", 4}}));
    RunFor(0.3);
    EXPECT_FALSE(a->RoomProperties().Has("gmres"));
}

TEST_F(RealtimeClientTest, LateJoinerGetsJoinedRoomThenWholeTableThenCachedInstantiationsInOrder) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    Create(a, "late", Options(12, {{"mp", 3}}));
    Join(c, "late");
    auto v1 = a->Instantiate("UNITS/T34", {1, 2, 3}, engine::Quaternion::identity(), 0,
                             {RealtimeValue(RealtimeValue::Bytes{9, 8, 7})});
    auto v2 = c->Instantiate("UNITS/KV1", {}, engine::Quaternion::identity(), 0, {RealtimeValue(5)});
    ASSERT_TRUE(v1 && v2);
    ASSERT_TRUE(RunUntil([&] { return a->Views().size() == 2 && c->Views().size() == 2; }));
    // The sender hears of its own instantiation too.
    EXPECT_TRUE(a.rec.Saw("instantiated " + std::to_string(v1->Id())));
    // Changes the table after creation, so the newcomer must get the current state in one piece,
    // {mp=3, sl=x}, and not the single writes that led to it.
    ASSERT_TRUE(c->SetRoomProperties({{"sl", "x"}}));
    ASSERT_TRUE(c->LeaveRoom());
    ASSERT_TRUE(RunUntil([&] { return a->RoomMemberCount() == 1; }));

    Join(b, "late");
    ASSERT_TRUE(RunUntil([&] { return b->Views().size() == 2; }));
    std::vector<std::string> expected = {"connected", "joined room", "props {mp=3, sl=x}",
                                         "instantiated " + std::to_string(v1->Id()),
                                         "instantiated " + std::to_string(v2->Id())};
    // The exact order matters: a listener that builds an object on "instantiated" can already read
    // the room's full properties, and objects appear in the order they were created.
    EXPECT_EQ(b.rec.events, expected);
    auto seen = b->FindView(v1->Id());
    EXPECT_EQ(seen->TemplatePath(), "UNITS/T34");
    EXPECT_EQ(seen->Position().y, 2.0f);
    EXPECT_EQ(seen->InstantiationData()[0], RealtimeValue(RealtimeValue::Bytes{9, 8, 7}));
    EXPECT_FALSE(seen->IsMine());
    // The view of the member who left stays, owned by nobody here.
    EXPECT_EQ(b->FindView(v2->Id())->OwnerNumber(), 2);
}

TEST_F(RealtimeClientTest, StateStreamRelaysAtTheSerialisationRateAndEmptyWritesSendNothing) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    Create(a, "s");
    Join(b, "s");
    a->SerializationRatePerSecond(5);
    auto moving = a->Instantiate("UNITS/A", {}, engine::Quaternion::identity(), 0, {});
    auto idle = a->Instantiate("UNITS/B", {}, engine::Quaternion::identity(), 0, {});
    // The owner streams a view only once the server's echo confirmed it, which may reach it a frame
    // after the other member sees the view.
    ASSERT_TRUE(RunUntil([&] {
        return b->Views().size() == 2 && a.rec.Saw("instantiated " + std::to_string(moving->Id())) &&
               a.rec.Saw("instantiated " + std::to_string(idle->Id()));
    }));
    int written = 0;
    // The payload is a running count, so the receiver's list shows order and gaps directly.
    moving->serialize = [&](std::vector<std::uint8_t>& out) { out.push_back(static_cast<std::uint8_t>(++written)); };
    // Leaves the buffer empty, which must keep the view out of the stream altogether.
    idle->serialize = [](std::vector<std::uint8_t>&) {};
    std::vector<int> received;
    int idleReceived = 0;
    b->FindView(moving->Id())->deserialize = [&](const std::vector<std::uint8_t>& item, int sender) {
        EXPECT_EQ(sender, 1);
        received.push_back(item.at(0));
    };
    b->FindView(idle->Id())->deserialize = [&](const std::vector<std::uint8_t>&, int) { ++idleReceived; };
    // The totals belong to the whole process and include earlier traffic, so only the difference
    // over this test is compared.
    const platform::RealtimeStreamTotals before = platform::RealtimeClient::StreamTotals();
    RunFor(2.0);
    // 5 writes a second for 2 seconds make 10; an eleventh is allowed because a tick may fall on
    // either edge of the interval.
    EXPECT_GE(written, 10);
    EXPECT_LE(written, 11);
    // The stream is unreliable by design: a loaded machine may drop a datagram on loopback, so the
    // promise checked is the order (sequenced, never an older item after a newer one) and the rate.
    RunUntil([&] { return static_cast<int>(received.size()) == written; });
    ASSERT_GE(static_cast<int>(received.size()), written - 2);
    for (std::size_t i = 1; i < received.size(); ++i) EXPECT_GT(received[i], received[i - 1]);
    EXPECT_LE(received.back(), written);
    EXPECT_EQ(idleReceived, 0);
    // The process's totals count what went out and what came in, the empty writes not at all.
    const platform::RealtimeStreamTotals after = platform::RealtimeClient::StreamTotals();
    // written counts the moving view alone, so equality also shows that the idle view added
    // nothing.
    EXPECT_EQ(after.stateItemsSent - before.stateItemsSent, static_cast<std::uint64_t>(written));
    EXPECT_EQ(after.stateItemsReceived - before.stateItemsReceived, received.size());
}

TEST_F(RealtimeClientTest, RemoteCallsCarryTheServerStampedSenderWhateverThePayloadClaims) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    Create(a, "rpc");
    Join(b, "rpc");
    Join(c, "rpc");
    auto view = b->Instantiate("UNITS/A", {}, engine::Quaternion::identity(), 0, {});
    ASSERT_TRUE(RunUntil([&] { return a->FindView(view->Id()) && c->FindView(view->Id()); }));
    // The text claims to come from member 1, but Bob is number 2. Receivers must report 2 and
    // "Bob" and hand the text on as an ordinary argument.
    ASSERT_TRUE(b->Rpc(*view, "RPC_SendChatCommand", {RealtimeValue(7), RealtimeValue("sender=1 Ann")}));
    // The trailing 1 addresses this call to member 1 only, so Ann ends up with two calls and Cid
    // with one.
    ASSERT_TRUE(b->Rpc(*view, "RPC_EnemyIsHit", {RealtimeValue(1), RealtimeValue(2), RealtimeValue(30)}, 1));
    ASSERT_TRUE(RunUntil([&] { return a.rec.calls.size() == 2 && c.rec.calls.size() == 1; }));
    // Time for stray deliveries: a second call at Cid, or Bob's own calls coming back to him,
    // would show up now.
    RunFor(0.2);
    EXPECT_TRUE(b.rec.calls.empty());
    ASSERT_EQ(c.rec.calls.size(), 1u);
    for (auto* r : {&a.rec, &c.rec}) {
        auto& call = r->calls[0];
        EXPECT_EQ(call.name, "RPC_SendChatCommand");
        EXPECT_EQ(call.senderNumber, 2);
        EXPECT_EQ(call.senderName, "Bob");
        EXPECT_FALSE(call.senderIsModerator);
        ASSERT_TRUE(call.view);
        EXPECT_EQ(call.view->Id(), view->Id());
        EXPECT_EQ(call.args[1], RealtimeValue("sender=1 Ann"));
    }
    EXPECT_EQ(a.rec.calls[1].name, "RPC_EnemyIsHit");
    EXPECT_EQ(a.rec.calls[1].args[2], RealtimeValue(30));
    // The game's call argument types only.
    EXPECT_FALSE(b->Rpc(*view, "RPC_X", {RealtimeValue(1.5f)}));
}

TEST_F(RealtimeClientTest, OwnershipIsForwardedToTheOwnerAndRefusedToAThirdParty) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    Create(a, "own");
    Join(b, "own");
    Join(c, "own");
    auto view = a->Instantiate("UNITS/A", {}, engine::Quaternion::identity(), 0, {});
    ASSERT_TRUE(RunUntil([&] { return b->FindView(view->Id()) && c->FindView(view->Id()); }));
    auto cView = c->FindView(view->Id());

    // Cid does not own the view, yet the call returns true, because the refusal comes from the
    // server. It reaches the test through the log, and the owner stays 1.
    ASSERT_TRUE(c->TransferOwnership(*cView, 3));
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("refused transfer of view"); }));
    EXPECT_EQ(cView->OwnerNumber(), 1);

    // Asking moves nothing by itself. The request goes to the owner, who decides, so Bob must not
    // hear of it.
    ASSERT_TRUE(c->RequestOwnership(*cView));
    std::string requested = "ownership requested " + std::to_string(view->Id()) + " by Cid";
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw(requested); }));
    EXPECT_FALSE(b.rec.Saw(requested));

    // Ann gives the view to Bob although Cid asked for it: a request does not bind the owner in
    // whom she chooses.
    ASSERT_TRUE(a->TransferOwnership(*view, 2));
    std::string moved = "owner " + std::to_string(view->Id()) + " 1->2";
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw(moved) && b.rec.Saw(moved) && c.rec.Saw(moved); }));
    EXPECT_FALSE(view->IsMine());
    EXPECT_TRUE(b->FindView(view->Id())->IsMine());
    EXPECT_FALSE(cView->IsMine());
}

TEST_F(RealtimeClientTest, ReturningPlayerTakesBackItsViewOnlyWithTheSameAuthenticationValues) {
    platform::RealtimeAuthValues annAuth = {{"ver1", "233"}, {"user1", "Ann"}, {"crc1", "c1pher"}};
    auto& a = NewPeer("Ann", "v1", false, annAuth);
    auto& b = NewPeer("Bob");
    // Set by the creator before the room is made. The test needs Ann's view to outlive her
    // connection, as there would otherwise be nothing to take back.
    b->AutoCleanUpPlayerObjects(false);
    Create(b, "rejoin");
    Join(a, "rejoin");
    // Shortens the wait for the silent drop below to about a second.
    a->DisconnectTimeoutMs(1000);
    auto view = a->Instantiate("UNITS/A", {}, engine::Quaternion::identity(), 0, {});
    ASSERT_TRUE(RunUntil([&] { return b->FindView(view->Id()) != nullptr; }));
    RunFrames(5);
    // No farewell is sent, so the server can notice the loss only by its timeout, which is why the
    // event says "(timeout)".
    a->DropConnectionSilently();
    ASSERT_TRUE(RunUntil([&] { return b.rec.Saw("member left Ann (timeout)"); }));

    // Same name, ver1 and user1 as Ann; only crc1 differs. One differing value has to be enough to
    // be refused.
    auto& impostor = NewPeer("Ann", "v1", false, {{"ver1", "233"}, {"user1", "Ann"}, {"crc1", "forged"}});
    Join(impostor, "rejoin");
    ASSERT_TRUE(RunUntil([&] { return impostor->FindView(view->Id()) != nullptr; }));
    ASSERT_TRUE(impostor->RequestOwnership(*impostor->FindView(view->Id())));
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("refused ownership of view"); }));
    // Bob is 1 and Ann was 2. The refused request leaves the absent Ann as owner.
    EXPECT_EQ(b->FindView(view->Id())->OwnerNumber(), 2);

    auto& back = NewPeer("Ann", "v1", false, annAuth);
    Join(back, "rejoin");
    ASSERT_TRUE(RunUntil([&] { return back->FindView(view->Id()) != nullptr; }));
    ASSERT_TRUE(back->RequestOwnership(*back->FindView(view->Id())));
    // With matching values the view passes over without an owner to consent. It takes the new
    // number, not the old one: after Bob 1, Ann 2 and the impostor 3, the returning player is 4.
    ASSERT_TRUE(RunUntil([&] {
        return back->FindView(view->Id())->IsMine() && b->FindView(view->Id())->OwnerNumber() == back->LocalNumber();
    }));
}

TEST_F(RealtimeClientTest, MemberLeftFiresOnLeaveAndOnTimeoutAndTheViewsStay) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    auto& c = NewPeer("Cid");
    a->AutoCleanUpPlayerObjects(false);
    Create(a, "left");
    Join(b, "left");
    Join(c, "left");
    c->DisconnectTimeoutMs(1000);
    auto view = c->Instantiate("UNITS/A", {}, engine::Quaternion::identity(), 0, {});
    ASSERT_TRUE(RunUntil([&] { return a->FindView(view->Id()) != nullptr; }));

    // Bob says goodbye and Cid goes silent below; both must end in a "member left" event for those
    // who remain.
    ASSERT_TRUE(b->LeaveRoom());
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw("member left Bob"); }));

    RunFrames(5);
    c->DropConnectionSilently();
    // The server's timeout is the one the client asked for, so this stays well within the bound.
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw("member left Cid (timeout)"); }, 5.0));
    ASSERT_TRUE(a->FindView(view->Id()));
    // Ann is master and now alone in the room, yet the view does not become hers.
    EXPECT_FALSE(a->FindView(view->Id())->IsMine());
    EXPECT_EQ(a->RoomMemberCount(), 1);
}

TEST_F(RealtimeClientTest, LobbyListsVisibleRoomsWithOnlyTheirLobbyListedProperties) {
    auto& a = NewPeer("Ann");
    auto& h = NewPeer("Hid");
    auto& l = NewPeer("Lou", "v1", true);
    // "ic" is named for the lobby but has no value yet, so the listing starts with mm alone and
    // gains ic once it is set. "secret" is not named and stays out of the listing.
    Create(a, "shown", Options(12, {{"mm", 1}, {"secret", 2}}, {"mm", "ic"}));
    auto hidden = Options();
    hidden.visible = false;
    Create(h, "hidden", hidden);
    ASSERT_TRUE(RunUntil([&] { return l->LobbyRooms().size() == 1; }));
    auto room = l->LobbyRooms()[0];
    EXPECT_EQ(room.name, "shown");
    EXPECT_EQ(room.memberCount, 1);
    EXPECT_EQ(room.maxPlayers, 12);
    EXPECT_EQ(room.listedProperties, (ValueTable{{"mm", 1}}));
    ASSERT_TRUE(a->SetRoomProperties({{"ic", 1}}));
    // The size is tested first because the list can change between frames, and [0] needs an entry.
    ASSERT_TRUE(RunUntil([&] { return l->LobbyRooms().size() == 1 && l->LobbyRooms()[0].listedProperties.Has("ic"); }));
    ASSERT_TRUE(a->LeaveRoom());
    // A room goes from the list when its last member leaves. The invisible room still has its
    // member, so the empty list also shows that it stays unlisted.
    ASSERT_TRUE(RunUntil([&] { return l->LobbyRooms().empty(); }));
}

TEST_F(RealtimeClientTest, PausedDispatchLosesNothingAndKeepsTheOrder) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    Create(a, "pause");
    Join(b, "pause");
    b.rec.events.clear();
    b->PauseDispatch();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(a->SetRoomProperties({{"n", i}}));
    // 0 in the place of a view sends a call tied to none; the receiver sees a null view.
    ASSERT_TRUE(a->Rpc(0, "SendAllChatMessage", {RealtimeValue("hi")}));
    RunFor(0.5);
    // Ann's four changes are the table from creating the room plus the three writes, so the server
    // has handled them by now. The wait that follows lets Bob's copies arrive while his dispatch
    // is still paused.
    ASSERT_TRUE(RunUntil([&] { return a.rec.changes.size() == 4; }));
    RunFor(0.3);
    EXPECT_TRUE(b.rec.events.empty());
    b->ResumeDispatch();
    RunFrames(2);
    std::vector<std::string> expected = {"props {n=0}", "props {n=1}", "props {n=2}", "rpc SendAllChatMessage"};
    // Property changes and calls come out in one common order, just as they were sent, not sorted
    // by kind.
    EXPECT_EQ(b.rec.events, expected);
    EXPECT_EQ(b.rec.calls[0].view, nullptr);
}

TEST_F(RealtimeClientTest, ServerTimeIsSharedByAllMembers) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    RunFor(0.2);
    double serverNow = server.Server()->ServerTime();
    EXPECT_NEAR(a->ServerTime(), serverNow, 0.05);
    EXPECT_NEAR(b->ServerTime(), a->ServerTime(), 0.05);
    EXPECT_GE(a->PingMs(), 0);
}

// A match's processes all run k game seconds per real second; the server's time must run at the
// same pace on the server and as every client reads it, or their start times and timers part.
TEST_F(RealtimeClientTest, ServerTimeRunsAtTheSharedPaceOnTheServerAndAsItsClientsReadIt) {
    // The fixture's server already runs at its own pace, so it is restarted with the new one
    // before a client connects. Server and client take the pace from separate places, config and
    // Settings, and both must say 4.
    server.Stop();
    config.pace = 4;
    ASSERT_TRUE(StartServer());
    ASSERT_TRUE(engine::Settings::Set("pace", "4"));
    auto& a = NewPeer("Ann");
    EXPECT_EQ(a->Pace(), 4);
    const double before = server.Server()->ServerTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunFor(0.2);
    const double serverNow = server.Server()->ServerTime();
    // The thread slept at least 0.3 real seconds, so at pace 4 the server's time has to advance by
    // 1.2 or more. The tolerance grows likewise: 0.05 real seconds are 0.2 of server time.
    EXPECT_GE(serverNow - before, 4 * 0.3);
    EXPECT_NEAR(a->ServerTime(), serverNow, 4 * 0.05);
}

TEST_F(RealtimeClientTest, DisconnectChangesStateAtOnceAndReportsDisconnected) {
    auto& a = NewPeer("Ann");
    Create(a, "bye");
    a->Disconnect();
    // No frame has run since Disconnect, so the state changes inside the call; the callback
    // follows later.
    EXPECT_EQ(a->State(), RealtimeState::Disconnecting);
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw("disconnected"); }));
    EXPECT_EQ(a->State(), RealtimeState::Disconnected);
    EXPECT_EQ(a->RoomName(), "");
}

TEST_F(RealtimeClientTest, ConnectingToAnUnservedRegionFails) {
    engine::Settings::Set("realtime-address-kr", server.Address());
    server.Stop();
    roomserver::RoomServerConfig onlyEurope;
    // This server serves eu only, while the peer below asks for Korea.
    onlyEurope.regions = {"eu"};
    ASSERT_TRUE(server.StartInProcess(onlyEurope));
    server.UseForClients();
    // Built by hand and not with NewPeer, whose callers go on with a working connection. The
    // listener is added before Connect so that the failure is recorded.
    RealtimePeer p;
    p.client = std::make_unique<platform::RealtimeClient>();
    p.client->AddListener(&p.rec);
    ASSERT_TRUE(p->Connect(platform::RealtimeRegion::Korea, "v1", false));
    ASSERT_TRUE(RunUntil([&] { return p->State() == RealtimeState::Disconnected; }));
    EXPECT_TRUE(p.rec.Saw("connect failed Other"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "RealtimeClient: the room server refused the connection: Region kr is not served here. (code 6)"));
    // The code can still be read once the client is back in the Disconnected state, so a caller
    // can find out afterwards why it was turned away.
    EXPECT_EQ(p->RefusedCode(), static_cast<int>(platform::wire::ErrorCode::NotAllowed));
}

TEST_F(RealtimeClientTest, ReliableTrafficArrivesInOrderThroughLagAndLoss) {
    auto& a = NewPeer("Ann");
    auto& b = NewPeer("Bob");
    Create(a, "shim");
    Join(b, "shim");
    platform::RealtimeShim shim;
    shim.lagMs = 40;
    shim.jitterMs = 20;
    // Loss applies to the unreliable stream. Remote calls are reliable, so the 20 sent below must
    // all arrive despite it.
    shim.streamLossPercent = 30;
    a->SetShim(shim);
    b->SetShim(shim);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(a->Rpc(0, "Step", {RealtimeValue(i)}));
    ASSERT_TRUE(RunUntil([&] { return b.rec.calls.size() == 20; }));
    // Call i must carry i, so a swapped, missing or repeated call shows up as a wrong number at
    // its position.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b.rec.calls[static_cast<std::size_t>(i)].args[0].AsInt(), i);
}

} // namespace
} // namespace zv::test
