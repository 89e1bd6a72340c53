/*
 * Checks which war rosters the game client, playing "Rex", takes over from other clients and which
 * it refuses with a logged reason. StartClan sets the game's role and the peers present; the peers
 * then send rosters, either stored at the relay and announced by id or directly. The result is
 * read from wars->WarPlayers, the game's copy, which a refusal must leave as it was. Whether a
 * roster is taken depends on the sender, on its entries and on what the game has asked before, so
 * the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "WarClientsFixture.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// Stands between the name of the added player and the roster in an "AddUserToWar" message; a
// removal carries the roster alone.
const std::string kAdded = StaticIdentifiers::CLAN_FINDER_SEPARATOR;

// Includes the sender's name, so a refusal of another peer's roster cannot satisfy the check.
std::string Refusal(const std::string& from, const std::string& why) {
    return "Brigade war roster from '" + from + "' refused: " + why;
}
// The reason differs by route: a stored change needs a leader as sender, while a roster sent
// directly may also come from a member answering the game's readiness.
const char* const kNoLeader = "not the General or a Commander of the loaded clan";
const char* const kUnasked = "neither an answer to this client's readiness nor from the General or a Commander";

// How a roster reaches the game: stored at the relay and rung by its id, or sent whole.
enum class Path { StoredAddition, StoredRemoval, Sent };

struct ForgedCase {
    const char* what;
    const char* from;
    Path path;
    std::vector<std::string> entries;
    // Part of the log line that must appear, not the whole of it.
    const char* line;
};

// The game's copy of the roster, on a Soldier's client and on a Commander's, against real
// clients of its clan and a stranger "Eve".
class ForgedRosterTest : public WarClientsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WarClientsTest::SetUp();
        // The test parameter is the role of the game's own player, so each case runs once with him
        // as a Soldier and once as a Commander.
        StartClan(GetParam(), {"Gen", "Com", "Sol", "Eve"});
    }
    void Deliver(const std::string& from, Path path, const std::string& roster) {
        ChatPeer& peer = Peer(from);
        switch (path) {
        case Path::StoredAddition: Announce(peer, "AddUserToWar", "Rex" + kAdded + roster); break;
        case Path::StoredRemoval: Announce(peer, "DeleteUserFromWar", roster); break;
        // Goes straight to "Rex" without being stored, so no id is involved.
        case Path::Sent: FromPeer(peer, [&](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", roster, "Rex"); }); break;
        }
    }
};

TEST_P(ForgedRosterTest, ARosterFromWhoMayNotSendItOrNotSoundChangesNoCopyAndSaysWhy) {
    // The General's real change reaches the game.
    const std::string held = Roster({"Gen*#%#*2", "Sol*#%#*1"});
    Announce(Peer("Gen"), "AddUserToWar", "Sol" + kAdded + held);
    // Has to hold before the loop starts, since each case there is judged by this copy staying
    // unchanged.
    ASSERT_EQ(wars->WarPlayers, held);

    // One entry over the limit of six. Rex gets the role he has in the current run, so his entry
    // is right for both parameters.
    const V seven = {"Gen*#%#*2", "Com*#%#*3", "Sol*#%#*1", "Rex*#%#*" + std::to_string(GetParam()),
                     "Ada*#%#*1", "Bea*#%#*1", "Cid*#%#*1"};
    // The first five cases fail on who sends them. The last four come from the General or a
    // Commander, so only the entries can be the reason: too many of them, a non-member, or a role
    // that is not the member's own.
    const std::vector<ForgedCase> cases = {
        {"a stranger's stored addition", "Eve", Path::StoredAddition, {"Eve*#%#*1"}, kNoLeader},
        {"a Soldier's stored addition", "Sol", Path::StoredAddition, {"Sol*#%#*1", "Rex*#%#*1"}, kNoLeader},
        {"a Soldier's stored removal", "Sol", Path::StoredRemoval, {"Sol*#%#*1"}, kNoLeader},
        {"a stranger's roster", "Eve", Path::Sent, {"Gen*#%#*2"}, kUnasked},
        {"a Soldier's roster", "Sol", Path::Sent, {"Sol*#%#*1"}, kUnasked},
        {"seven entries from the General", "Gen", Path::StoredAddition, seven, "more than 6 entries"},
        {"seven entries sent by the General", "Gen", Path::Sent, seven, "more than 6 entries"},
        {"a non-member from the General", "Gen", Path::Sent, {"Gen*#%#*2", "Eve*#%#*1"},
         "it names someone who is not a member of the clan with that role"},
        {"a wrong role from a Commander", "Com", Path::StoredRemoval, {"Gen*#%#*2", "Sol*#%#*3"},
         "it names someone who is not a member of the clan with that role"},
    };
    for (const ForgedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same reason, so a line left over from the case before would let
        // the next one pass.
        log->Clear();
        backend.ClearRequests();
        Deliver(c.from, c.path, Roster(c.entries));
        EXPECT_EQ(wars->WarPlayers, held);
        EXPECT_TRUE(log->ContainsSubstring(c.line));
    }

    // A Commander's real removal reaches the game too.
    Announce(Peer("Com"), "DeleteUserFromWar", Roster({"Gen*#%#*2"}));
    // The nine refusals have not closed the route to a Commander, and the new roster replaces the
    // old one as a whole: Sol is gone.
    EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2"}));
}

INSTANTIATE_TEST_SUITE_P(, ForgedRosterTest, ::testing::Values(StaticIdentifiers::SoldierID, StaticIdentifiers::CommanderID),
                         [](const auto& info) { return info.param == StaticIdentifiers::SoldierID ? "OnASoldier" : "OnACommander"; });

class WarRosterRightsTest : public WarClientsTest {
protected:
    // The signals of that name the peers heard since the last call, as "peer:text".
    V HeardNamed(const std::string& name) {
        V named;
        // Each call to Heard() starts afresh, so signals with other names are dropped here as
        // well; look for one name per step.
        for (const std::string& heard : Heard()) {
            const std::size_t at = heard.find('>');
            // The part before ">" must equal the whole name, so a longer name that begins the same
            // does not match. "SendIamReadyForBrigade>Gen:Rex" gives "Gen:Rex".
            if (heard.compare(0, at, name) == 0) named.push_back(heard.substr(at + 1));
        }
        return named;
    }
};

TEST_F(WarRosterRightsTest, AReadinessIsAnsweredOnceAndOnlyByThePlayerHeadingASoundRoster) {
    StartClan(kSoldier, {"Gen", "Sol", "Eve"});
    // The game comes later: its war list asks the clan members present for the roster.
    b->GetClanWar();
    Settle();
    // Eve is in the room but not in the clan, so she is not asked.
    EXPECT_EQ(HeardNamed("SendIamReadyForBrigade"), (V{"Gen:Rex", "Sol:Rex"}));

    // A stranger heading his own roster is no answer; the player heading the real one is.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Eve*#%#*1*%&%*", "Rex"); });
    // The refusal does not use up the open question: Sol's answer below is still taken.
    EXPECT_TRUE(log->ContainsSubstring("war roster received refused: it names someone who is not a member"));
    EXPECT_EQ(wars->WarPlayers, "");
    // Sol stands first because an answer counts only from the player heading the roster; as a
    // Soldier he has no other right to send one.
    const std::string held = Roster({"Sol*#%#*1", "Gen*#%#*2"});
    FromPeer(Peer("Sol"), [&](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", held, "Rex"); });
    EXPECT_EQ(wars->WarPlayers, held);

    // Answered: the Soldier's next roster is no answer to anything.
    log->Clear();
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    // Had the roster been taken, Gen would be missing from the copy.
    EXPECT_EQ(wars->WarPlayers, held);
    EXPECT_TRUE(log->ContainsSubstring(Refusal("Sol", kUnasked)));

    // The next readiness is answered again.
    b->GetClanWar();
    Settle();
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    // The very text refused a moment ago is now taken; the only difference is the new readiness
    // sent in between.
    EXPECT_EQ(wars->WarPlayers, "Sol*#%#*1*%&%*");
}

TEST_F(WarRosterRightsTest, ARosterNamingThePlayerFetchesTheWarChatOnlyWhenItIsTaken) {
    StartClan(kSoldier, {"Gen"});
    // Rex is among the seven, so only the refusal keeps the war chat from being fetched.
    const std::string seven = Roster({"Gen*#%#*2", "Com*#%#*3", "Sol*#%#*1", "Rex*#%#*1", "Ada*#%#*1", "Bea*#%#*1", "Cid*#%#*1"});
    Announce(Peer("Gen"), "AddUserToWar", "Rex" + kAdded + seven);
    EXPECT_TRUE(log->ContainsSubstring("war roster received refused: more than 6 entries"));
    EXPECT_EQ(wars->WarPlayers, "");
    EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 0);
    const std::string team = Roster({"Gen*#%#*2", "Rex*#%#*1"});
    Announce(Peer("Gen"), "AddUserToWar", "Rex" + kAdded + team);
    EXPECT_EQ(wars->WarPlayers, team);
    EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 1);
}

TEST_F(WarRosterRightsTest, AnEraAnswerAddsOnlyThePlayerOfACheckThisCommanderSent) {
    StartClan(kCommander, {"Gen", "Com", "Sol", "Eve"});
    ActualWar("WW2", 30 * 60);
    const std::string entry = "Sol*#%#*1*%&%*";
    // The era is in small letters here while the war has "WW2"; the answer is accepted below all
    // the same.
    const std::string answer = entry + StaticIdentifiers::CLAN_USER_SEPARATOR + "ww2";
    auto answers = [&](const std::string& from, const std::string& text) {
        FromPeer(Peer(from), [&](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", text, "Rex"); });
    };

    // Sender and text are both right, but no check has been sent yet.
    answers("Sol", answer);
    EXPECT_TRUE(log->ContainsSubstring("Brigade war era answer from 'Sol' refused: no era check of this client waits for it"));
    requests->SendCheckErasForBrigadeWar(entry);
    // The check goes only to the player named in the entry, not to the whole clan.
    EXPECT_EQ(HeardNamed("SendCheckErasInBrigadeWars"), V{"Sol:" + entry});
    answers("Eve", answer);
    answers("Gen", answer);
    // Right player, but with role 3 where the check was sent for role 1, so it matches no open
    // check.
    answers("Sol", "Sol*#%#*3*%&%*#%*%#ww2");
    EXPECT_TRUE(log->ContainsSubstring("Brigade war era answer from 'Eve' refused: not the player of the entry it answers"));
    EXPECT_TRUE(log->ContainsSubstring("Brigade war era answer from 'Gen' refused: not the player of the entry it answers"));
    // One from the answer before the check and one from the changed role; the log is not cleared
    // in between.
    EXPECT_EQ(log->CountSubstring("Brigade war era answer from 'Sol' refused: no era check"), 2);
    EXPECT_EQ(wars->WarPlayers, "");
    // Nothing was stored for the other clients either, and the check stays open for the right
    // answer.
    EXPECT_EQ(backend.Count("SaveRpc.php"), 0);

    // The player's own answer adds him, and the new roster reaches every clan member present.
    answers("Sol", answer);
    EXPECT_EQ(wars->WarPlayers, entry);
    EXPECT_NE(rig.Messages().find("player Sol has been added to the team"), std::string::npos);
    const auto stored = backend.Requests("SaveRpc.php");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Field("msgid"), "AddUserToWar");
    EXPECT_EQ(stored[0].Field("msg"), "Sol" + kAdded + entry);
    const V rung = HeardNamed("SendInvidationToBrigadeBattle");
    // Gen, Com and Sol are rung, Eve is not. The size must hold before the first element is read
    // below.
    ASSERT_EQ(rung.size(), 3u);
    // The ring carries only the id of the stored message, after the peer's name and a colon; all
    // three must get the same id.
    const std::string id = rung[0].substr(rung[0].find(':') + 1);
    EXPECT_EQ(rung, (V{"Gen:" + id, "Com:" + id, "Sol:" + id}));
    // Fetching by that id gives Com the same addition the backend was asked to store.
    EXPECT_EQ(Fetch(Peer("Com"), "AddUserToWar", id, "Rex"), "Sol" + kAdded + entry);

    // A second answer to the same check adds nothing more.
    answers("Sol", answer);
    EXPECT_EQ(wars->WarPlayers, entry);
    // The accepted answer used up the check, so its repetition neither changes the roster nor
    // stores a second message.
    EXPECT_EQ(backend.Count("SaveRpc.php"), 1);
}

} // namespace
} // namespace zv::test
