/*
 * Tests which names a room server lets a connection carry once a backend has vouched for its
 * account. The fixture starts the server against a scripted backend that knows one account, and
 * tests add more as they need them. Some tests use the real client, others use RawRoomClient to
 * send exact messages and read the reply bytes. The server's decisions are read from the names on
 * relayed calls, the member list, refusals, the log and the number of checks the backend received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/RealtimeClientTestSupport.h"
#include "BackendFixture.h"
#include "RawRoomClient.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "profile/Encryptor.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;
using platform::WireReader;
namespace wire = platform::wire;
using wire::MessageCode;

// The values the game's sign-in fills: the nick, and the nick under the account's cipher.
wire::AuthValues SignedIn(const std::string& nick, const std::string& secret) {
    // The order matters to the tests: one compares the field names in sequence and takes the
    // cipher from index 2. The secret only keys the cipher and is not itself among the values.
    return {{"ver1", "233"}, {"user1", nick}, {"crc1", Encryptor(secret).Encrypt(nick)}};
}

std::string Packed(const std::string& nickField) {
    // The nick is the second of the fields parted by ".%$%.", so Packed("Rex") puts Rex between
    // the first two separators.
    return "00413_1234560.250.%$%." + nickField + ".%$%.10101.%$%.0.%$%.1";
}

class RoomServerIdentityTest : public RealtimeTest {
protected:
    bool StartServer() override {
        backend.AddCheckAccount("Rex", "rex-secret");
        // These settings must be in place before the base class starts the server. BotHost is
        // listed with its exact values and is admitted without asking the backend.
        config.checkUrl = backend.CheckUrl();
        config.checkTimeoutMs = 1000;
        config.serviceAccounts.push_back({{{"user1", "BotHost"}, {"crc1", "bot-key"}}});
        return RealtimeTest::StartServer();
    }
    double Wait(double seconds) const { return seconds * TimeMultiplier(); }

    BackendFixture backend;
};

TEST_F(RoomServerIdentityTest, AClientTheBackendDoesNotConfirmCannotConnect) {
    struct Case {
        const char* what;
        wire::AuthValues auth;
    } cases[] = {
        {"a cipher under another secret", SignedIn("Rex", "guess")},
        {"an unknown nick", SignedIn("Kestrel", "rex-secret")},
        {"no values at all", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RealtimePeer p;
        p.client = std::make_unique<platform::RealtimeClient>();
        p.client->AddListener(&p.rec);
        // The name is the same in every case, so only the account values can cause the refusal.
        p->SetPlayerName("Rex");
        p->SetAuthValues(c.auth);
        ASSERT_TRUE(p->Connect(platform::RealtimeRegion::Europe, "v1", false));
        // Connect only starts the attempt; the refusal comes later as a disconnect.
        ASSERT_TRUE(RunUntil([&] { return p->State() == platform::RealtimeState::Disconnected; }));
        EXPECT_TRUE(p.rec.Saw("connect failed Other"));
        EXPECT_EQ(p->RefusedCode(), static_cast<int>(wire::ErrorCode::AuthenticationFailed));
    }
    EXPECT_TRUE(log->ContainsSubstring("(the backend did not confirm the account)"));
    auto checks = backend.Requests("CheckAuthValues.php");
    // Even the attempt without values is put to the backend, so three cases make three checks.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].FieldNames(), (std::vector<std::string>{"ver1", "user1", "crc1"}));
    // No value the client sent reaches the log.
    EXPECT_FALSE(log->ContainsSubstring(SignedIn("Rex", "guess")[2].second));
}

TEST_F(RoomServerIdentityTest, AnUnansweredCheckRefusesTheConnection) {
    // The answer would confirm the account, but it takes 3000 ms against a check timeout of 1000
    // ms, so the refusal has to come from the timeout.
    backend.Script("CheckAuthValues.php", FixtureReply::Delayed(3000, "OK Rex"));
    RealtimePeer p;
    p.client = std::make_unique<platform::RealtimeClient>();
    p.client->AddListener(&p.rec);
    p->SetAuthValues(SignedIn("Rex", "rex-secret"));
    ASSERT_TRUE(p->Connect(platform::RealtimeRegion::Europe, "v1", false));
    ASSERT_TRUE(RunUntil([&] { return p->State() == platform::RealtimeState::Disconnected; }));
    EXPECT_EQ(p->RefusedCode(), static_cast<int>(wire::ErrorCode::AuthenticationFailed));
}

TEST_F(RoomServerIdentityTest, AVerifiedClientMayOnlyTakeNamesThatCarryItsNick) {
    RawRoomClient rex(server.Port(), 2);
    ASSERT_TRUE(rex.Greet(0, "Rex", Wait(5), SignedIn("Rex", "rex-secret")));
    // The receiver is the bot host: a service account, admitted without a check.
    ASSERT_TRUE(rex.Greet(1, "Anything", Wait(5), {{"user1", "BotHost"}, {"crc1", "bot-key"}}));
    // Two greetings but one check: only Rex's was put to the backend.
    EXPECT_EQ(backend.Count("CheckAuthValues.php"), 1);
    rex.Send(0, RawRoomClient::CreateRoom("stamped"));
    rex.Send(1, RawRoomClient::JoinRoom("stamped"));
    RawRoomClient::Message m;
    ASSERT_TRUE(rex.WaitFor(1, MessageCode::JoinedRoom, m, Wait(5)));

    // A name is taken when it is exactly the nick, or when the packed nick field is the nick with
    // at most one bracketed tag behind it. The tag must not be empty, hold a closing bracket or be
    // followed by more text, so Rex[], Rex[A]B] and Rex[AB]X fail. A bare Rex[AB] fails too, as a
    // tag counts only inside the packed form.
    struct Case {
        std::string name;
        bool taken;
    } cases[] = {
        {"Kestrel", false},
        {Packed("Rex[AB]"), true},
        {Packed("Rex"), true},
        {"Rex", true},
        {Packed("Kestrel"), false},
        // The nick elsewhere than in the nick field proves nothing.
        {"00413_1.%$%.Kestrel.%$%.Rex.%$%.0.%$%.1", false},
        {Packed("RexX"), false},
        {Packed("Rex[AB]X"), false},
        {Packed("Rex[]"), false},
        {Packed("Rex[A]B]"), false},
        {"Rex[AB]", false},
        // One blank away from the nick is another player.
        {"Rex ", false},
        {" Rex", false},
        {Packed("Rex "), false},
        {Packed(" Rex[AB]"), false},
    };
    std::string current = "Rex";
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setName = wire::Begin(MessageCode::SetName);
        setName.String(c.name);
        // The rename and the call travel in order on one reliable channel, so the name on the call
        // shows how the rename was decided.
        rex.Send(0, setName);
        auto rpc = wire::Begin(MessageCode::Rpc);
        rpc.I32(0);
        rpc.String("Hello");
        rpc.Values({RealtimeValue("claims to be Kestrel")});
        rpc.I32(0);
        rex.Send(0, rpc);
        ASSERT_TRUE(rex.WaitFor(1, MessageCode::RpcEvent, m, Wait(5)));
        WireReader r(m.bytes.data(), m.bytes.size());
        // The reader only moves forward, so the fields ahead of the name are read and thrown away.
        r.U8();
        r.I32();
        r.String();
        r.Values();
        r.I32();
        std::string stamped = r.String();
        // Every call carries the name the server holds: the new one when taken, the last one otherwise.
        if (c.taken) current = c.name;
        EXPECT_EQ(stamped, current);
        // An accepted rename brings no refusal to wait for.
        if (c.taken) continue;
        ASSERT_TRUE(rex.WaitFor(0, MessageCode::RequestRefused, m, Wait(5)));
        WireReader refusal(m.bytes.data(), m.bytes.size());
        refusal.U8();
        EXPECT_EQ(refusal.U8(), static_cast<int>(MessageCode::SetName));
        EXPECT_EQ(refusal.I32(), static_cast<int>(wire::ErrorCode::AuthenticationFailed));
    }
}

TEST_F(RoomServerIdentityTest, ANickWithABlankIsVerifiedAsItIsStoredAndNeverAsTheNickWithout) {
    backend.AddCheckAccount("Rex ", "blank-secret");
    RawRoomClient clients(server.Port(), 3);
    ASSERT_TRUE(clients.Greet(0, "Rex", Wait(5), SignedIn("Rex ", "blank-secret")));
    ASSERT_TRUE(clients.Greet(1, "Rex", Wait(5), SignedIn("Rex", "rex-secret")));
    ASSERT_TRUE(clients.Greet(2, "Anything", Wait(5), {{"user1", "BotHost"}, {"crc1", "bot-key"}}));
    clients.Send(2, RawRoomClient::CreateRoom("blanks"));
    RawRoomClient::Message m;
    ASSERT_TRUE(clients.WaitFor(2, MessageCode::JoinedRoom, m, Wait(5)));
    for (std::size_t i : {0u, 1u}) {
        clients.Send(i, RawRoomClient::JoinRoom("blanks"));
        ASSERT_TRUE(clients.WaitFor(i, MessageCode::JoinedRoom, m, Wait(5)));
    }
    auto stampOf = [&](std::size_t sender) {
        auto rpc = wire::Begin(MessageCode::Rpc);
        rpc.I32(0);
        rpc.String("Hello");
        rpc.Values({});
        rpc.I32(0);
        clients.Send(sender, rpc);
        RawRoomClient::Message event;
        // ASSERT macros cannot be used in a lambda that returns a value, so a missing event shows
        // up as this text in the comparison.
        if (!clients.WaitFor(2, MessageCode::RpcEvent, event, Wait(5))) return std::string("(nothing relayed)");
        WireReader r(event.bytes.data(), event.bytes.size());
        r.U8();
        r.I32();
        r.String();
        r.Values();
        r.I32();
        return r.String();
    };
    // The hello's name lacks the blank, so the account enters under its nick as stored.
    EXPECT_EQ(stampOf(0), "Rex ");
    EXPECT_EQ(stampOf(1), "Rex");
    // One name lacks the blank and the other has one too many. The stamp after each refusal shows
    // that the stored nick stayed.
    for (const char* name : {"Rex", "Rex  "}) {
        SCOPED_TRACE(name);
        auto setName = wire::Begin(MessageCode::SetName);
        setName.String(name);
        clients.Send(0, setName);
        ASSERT_TRUE(clients.WaitFor(0, MessageCode::RequestRefused, m, Wait(5)));
        EXPECT_EQ(stampOf(0), "Rex ");
    }
}

TEST_F(RoomServerIdentityTest, ANewAccountOnAVerifiedConnectionIsCheckedBeforeItCounts) {
    // The backend must know Kestrel, so that the later refusal is due to the wrong secret and not
    // to an unknown nick.
    backend.AddCheckAccount("Kestrel", "kestrel-secret");
    auto& rex = NewPeer("Rex", "v1", false, SignedIn("Rex", "rex-secret"));
    auto& other = NewPeer("Other", "v1", false, SignedIn("Kestrel", "kestrel-secret"));
    Create(other, "switch");
    Join(rex, "switch");
    // Values of an account this client cannot prove are refused; the verified ones take over.
    rex->SetAuthValues(SignedIn("Kestrel", "guess"));
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("refused SetAuth from #1 (authentication failed)"); }));
    // Had the failed change counted, this name would now be allowed. A refusal changes nothing the
    // other member could see, so the log is what is waited for.
    rex->SetPlayerName("Kestrel");
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("refused SetName from #1"); }));
    EXPECT_EQ(other->FindMember(rex->LocalNumber())->name, "Rex");
    backend.AddCheckAccount("Rex2", "rex2-secret");
    rex->SetAuthValues(SignedIn("Rex2", "rex2-secret"));
    // The name no longer carries the verified nick, so it becomes the nick.
    ASSERT_TRUE(RunUntil([&] { return other->FindMember(rex->LocalNumber())->name == "Rex2"; }));
}

TEST_F(RoomServerIdentityTest, AnOlderAccountCheckFinishingLastNeverOverwritesTheNewerResult) {
    auto& rex = NewPeer("Rex", "v1", false, SignedIn("Rex", "rex-secret"));
    auto& other = NewPeer("Other", "v1", false, SignedIn("Rex", "rex-secret"));
    Create(other, "order");
    Join(rex, "order");
    // The first change's check is answered late, the second's at once.
    backend.Script("CheckAuthValues.php", {FixtureReply::Delayed(500, "OK Kestrel"), FixtureReply{"OK Rex2"}});
    rex->SetAuthValues(SignedIn("Kestrel", "kestrel-secret"));
    // The two greetings made two checks, so the third belongs to the Kestrel change. Waiting for
    // it ties the delayed reply to that change and leaves the immediate one for the next.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("CheckAuthValues.php") == 3; }));
    rex->SetAuthValues(SignedIn("Rex2", "rex2-secret"));
    ASSERT_TRUE(RunUntil([&] { return other->FindMember(rex->LocalNumber())->name == "Rex2"; }));
    // Once the late answer is in, the newer account still holds.
    ASSERT_TRUE(RunUntil([&] {
        // The wait ends on either outcome, a wrong rename or the log line for the outdated answer,
        // so a wrong name fails the comparison below and not this wait.
        return other->FindMember(rex->LocalNumber())->name != "Rex2" ||
               log->ContainsSubstring("answered values replaced since");
    }));
    RunFor(0.2);
    EXPECT_EQ(other->FindMember(rex->LocalNumber())->name, "Rex2");
}

TEST(RoomServerStartTest, WithoutACheckAddressTheStartUpLogSaysNamesAreUnverified) {
    // The capture has to exist before Start(), which writes the line looked for.
    engine::LogCapture log;
    roomserver::RoomServerConfig config;
    config.port = 0;
    roomserver::RoomServer server;
    ASSERT_TRUE(server.Start(config));
    EXPECT_EQ(log.Count("Room server: no backend check address, so player names are unverified"), 1);
    server.Stop();

    roomserver::RoomServerConfig checked;
    std::string error;
    // Plain http is accepted only for a loopback host. The same config object still takes valid
    // addresses after this failed parse.
    EXPECT_FALSE(checked.ParseArguments({"--check-url", "http://backend.example/check"}, error));
    EXPECT_EQ(error, "check address must be https:// (http:// only on a loopback address)");
    EXPECT_TRUE(checked.ParseArguments({"--check-url", "https://backend.example/check"}, error));
    EXPECT_TRUE(checked.ParseArguments({"--check-url", "http://127.0.0.1:8080/check"}, error));
}

} // namespace
} // namespace zv::test
