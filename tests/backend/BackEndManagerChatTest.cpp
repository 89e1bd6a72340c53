/*
 * Checks the community requests of BackEndManager: chat, notifications, rosters, busy lists,
 * player search and bans. A test scripts an endpoint, runs the operation through Exchange, and
 * then looks at the recorded fields, at the signals rung to other players in the room, and at what
 * reached the chat, clan and request controllers. SendsNothing covers calls that must be refused
 * before any request. The texts share two separators: *#%#* stands between the parts of a record
 * and *%&%* usually ends a record or a name. Many tests loop over a table, so state left by one
 * round is cleared or measured as a difference.
 */
#include "CommunityBackendFixture.h"
#include "chat/BadWords.h"

#include "../support/WindowProbe.h"
#include "core/ConvertUtils.h"
#include "engine/Math.h"
#include "engine/presentation/Graphic.h"
#include "engine/Scene.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using platform::Preferences;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Adds nothing to its base; it gives these tests a suite of their own.
class ChatRequestsTest : public CommunityBackendTest {};

TEST_F(ChatRequestsTest, EveryOperationSendsItsFieldsInOrder) {
    // The value "<nickcr>" is a marker, not literal text: the loop below deciphers that field and
    // expects "Rex". Some inputs differ from what is sent. The public line loses its "Rex*#%#*"
    // part, RecievePublicMessage(10) still asks for 50, and the list "2&&&Ada..." is split at &&&
    // into the type 2 and the names.
    const std::vector<FieldCase> cases = {
        {"SendPublicMessage", [](BackEndManager& m) { m.SendPublicMessage("Rex*#%#*hello all"); }, "AddGlobalChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"text", "hello all"}, {"ver", "233"}}},
        {"RecievePublicMessage", [](BackEndManager& m) { m.RecievePublicMessage(10); }, "GetNewGlobalChatMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"number", "50"}, {"ver", "233"}}},
        {"RecieveNewPublicMessage", [](BackEndManager& m) { m.RecieveNewPublicMessage(77); },
         "GetNewGlobalChatMessage.php", {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"lastmessage", "77"}, {"ver", "233"}}},
        {"SendPrivateMessage", [](BackEndManager& m) { m.SendPrivateMessage("psst", "Ada"); }, "AddPrivateChat.php",
         {{"nick", "Rex"}, {"tonick", "Ada"}, {"nickcr", "<nickcr>"}, {"text", "psst"}, {"ver", "233"}}},
        {"RecievePrivateMessage", [](BackEndManager& m) { m.RecievePrivateMessage(12, "Ada"); },
         "GetPrivateChatMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"fromuser", "Ada"}, {"lastmessage", "12"}, {"ver", "233"}}},
        {"SendPlatoonChatMessage", [](BackEndManager& m) { m.SendPlatoonChatMessage("go left", "Ada"); },
         "AddPlatoonChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"text", "go left"}, {"tonick", "Ada"}}},
        {"GetPlatoonChatMessage", [](BackEndManager& m) { m.GetPlatoonChatMessage("Ada"); },
         "GetPlatoonChatMessage.php", {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"fromnick", "Ada"}}},
        {"FindUser", [](BackEndManager& m) { m.FindUser("Ad a"); }, "FindUser.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"findNick", "Ad a"}, {"ver", "233"}}},
        {"SendNotification", [](BackEndManager& m) { m.SendNotification("Ada", "3", "hi there"); },
         "PostUserMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"nickto", "Ada"}, {"msgId", "3"}, {"msg", "hi there"}, {"ver", "233"}}},
        {"GetNotifications", [](BackEndManager& m) { m.GetNotifications(); }, "GetUserMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}}},
        {"GetCustomNotifications", [](BackEndManager& m) { m.GetCustomNotifications("Ada", "4"); },
         "GetCustomUserMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"fromnick", "Ada"}, {"messagetype", "4"}, {"ver", "233"}}},
        {"SetMessageAsVisible", [](BackEndManager& m) { m.SetMessageAsVisible("41"); }, "MessageIsViewed.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"msgId", "41"}, {"ver", "233"}}},
        {"SetMessageAsRead", [](BackEndManager& m) { m.SetMessageAsRead("42"); }, "MessageIsRead.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"msgId", "42"}, {"ver", "233"}}},
        {"DeleteNotification", [](BackEndManager& m) { m.DeleteNotification("43"); }, "DeleteUserMessage.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"msgId", "43"}, {"ver", "233"}}},
        {"GetBusyList", [](BackEndManager& m) { m.GetBusyList(3); }, "GetBusyList.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"listtype", "3"}, {"ver", "233"}}},
        {"SaveUserList", [](BackEndManager& m) { m.SaveUserList("2&&&Ada*%&%*Bob*%&%*"); }, "SaveUserList.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ult", "2"}, {"ul", "Ada*%&%*Bob*%&%*"}, {"ver", "233"}}},
        {"SetRpcMessageToBackend", [](BackEndManager& m) { m.SetRpcMessageToBackend("roster", "AddUserToWar"); },
         "SaveRpc.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"msgid", "AddUserToWar"}, {"msg", "roster"}, {"ver", "233"}}},
        {"GetRpcMessageToBackend",
         [](BackEndManager& m) { m.GetRpcMessageToBackend("9182", "DeleteUserFromWar", "Ada"); }, "GetRpc.php",
         {{"nick", "Rex"},
          {"nickcr", "<nickcr>"},
          {"msgid", "DeleteUserFromWar"},
          {"random", "9182"},
          {"fromnick", "Ada"},
          {"ver", "233"}}},
        {"AddChatCheater", [](BackEndManager& m) { m.AddChatCheater("Spammer"); }, "AddCheatCheater.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"chatuser", "Spammer"}, {"ver", "233"}}},
    };
    // Shown before the loop because the busy check at the end needs it.
    panel->ShowNow(true);
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.operation);
        Exchange(c.endpoint, [&] { c.start(*b); });
        RecordedRequest seen = Last(c.endpoint);
        // Must be an ASSERT: the loop below indexes both lists by the same position and would run
        // past the shorter one.
        ASSERT_EQ(seen.fields.size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(seen.fields[i].first, c.fields[i].first);
            if (c.fields[i].second == "<nickcr>")
                EXPECT_EQ(NickCipherOf(seen), "Rex");
            else
                EXPECT_EQ(seen.fields[i].second, c.fields[i].second) << c.fields[i].first;
        }
    }
    // The busy check only asks while the chat panel is shown.
    Exchange("GetLastActivity.php", [&] { b->UserIsBusy("Ada"); });
    // This request puts the player asked about first, before the sender's own nick.
    EXPECT_EQ(Last("GetLastActivity.php").FieldNames(), (std::vector<std::string>{"nickf", "nick", "nickcr", "ver"}));
    EXPECT_EQ(Last("GetLastActivity.php").Field("nickf"), "Ada");
}

TEST_F(ChatRequestsTest, ChatLinesAreRungOnlyWhenTheServerStoredThem) {
    // The room and the rosters overlap only in part, so a signal sent to the wrong group would
    // show. Ada is in the room, the clan and the war; Bob is only in the room; Cid is in the clan
    // but not in the room.
    MeetInPresenceRoom({"Ada", "Bob"});
    Preferences::SetString("pnkn", "Rex");
    clan->ClanNameString = "Iron";
    clan->Users = {{"Ada", 1}, {"Cid", 1}};
    wars->WarPlayers = "Ada*#%#*1*%&%*";
    struct Send {
        const char* endpoint;
        std::function<void(BackEndManager&)> start;
        std::vector<std::string> rung;
    };
    // The public text contains the separator itself. Only its first occurrence splits off the
    // sender, so "Rex*#%#*hello *#%#* all" is rung as "hello *#%#* all". Both players in the room
    // hear it, while clan and war lines reach Ada alone.
    const std::vector<Send> sends = {
        {"AddGlobalChat.php", [](BackEndManager& m) { m.SendPublicMessage("Rex*#%#*hello *#%#* all"); },
         {"SendAllChatMessage>Ada:hello *#%#* all", "SendAllChatMessage>Bob:hello *#%#* all"}},
        {"AddPrivateChat.php", [](BackEndManager& m) { m.SendPrivateMessage("psst", "Ada"); },
         {"SendPrivateMessage>Ada:Rex*#%#*Ada*#%#*psst"}},
        {"AddPlatoonChat.php", [](BackEndManager& m) { m.SendPlatoonChatMessage("go left", "Ada"); },
         {"SendPlatoonMessage>Ada:go left"}},
        {"AddClanChat.php", [](BackEndManager& m) { m.SendClanChatMessage("rally"); },
         {"SendClanChatMessage>Ada:Rex*#%#*rally"}},
        {"AddClanWarChat.php", [](BackEndManager& m) { m.SendClanWarChatMessage("attack"); },
         {"SendBrigadebattleMessage>Ada:Rex*#%#*attack"}},
    };
    struct Reply {
        FixtureReply reply;
        bool rings;
    };
    // A line counts as stored when the trimmed reply is OK and the request succeeded. A status of
    // 500 rings nothing although its body says OK.
    const std::vector<Reply> replies = {{FixtureReply::Ok("OK"), true},
                                        {FixtureReply::Ok("  OK\r\n"), true},
                                        {FixtureReply::Ok("BANNED"), false},
                                        {FixtureReply::Ok(""), false},
                                        {FixtureReply::Status(500, "OK"), false},
                                        {FixtureReply::Dropped(), false}};
    for (const Send& send : sends) {
        for (const Reply& r : replies) {
            SCOPED_TRACE(std::string(send.endpoint) + " reply '" + r.reply.text + "'");
            backend.Script(send.endpoint, r.reply);
            Exchange(send.endpoint, [&] { send.start(*b); });
            // Heard has to return just the signals since the last look; otherwise the second OK
            // would show the line twice.
            EXPECT_EQ(Heard(), r.rings ? send.rung : std::vector<std::string>{});
        }
    }
    // A clan line goes out even without a clan name.
    clan->ClanNameString.clear();
    Exchange("AddClanChat.php", [&] { b->SendClanChatMessage("anyone?"); });
    // An empty value alone could also mean that the field is missing, so its presence is checked
    // first.
    EXPECT_TRUE(Last("AddClanChat.php").HasField("clanname"));
    EXPECT_EQ(Last("AddClanChat.php").Field("clanname"), "");
}

// The nick is the sender's identity in these requests, so with an empty one the calls stop before
// the network.
TEST_F(ChatRequestsTest, WithoutAStoredNickNeitherPublicNorPrivateChatAsksTheServer) {
    Preferences::SetString("pnkn", "");
    EXPECT_TRUE(SendsNothing([&] { b->SendPublicMessage("*#%#*hello"); }));
    EXPECT_TRUE(SendsNothing([&] { b->RecievePublicMessage(50); }));
    EXPECT_TRUE(SendsNothing([&] { b->RecieveNewPublicMessage(3); }));
    EXPECT_TRUE(SendsNothing([&] { b->SendPrivateMessage("psst", "Ada"); }));
    EXPECT_TRUE(SendsNothing([&] { b->RecievePrivateMessage(3, "Ada"); }));
    EXPECT_TRUE(SendsNothing([&] { b->FindUser("Adamant"); }));
    // A public line that lacks its sender part is refused too.
    Preferences::SetString("pnkn", "Rex");
    // The nick is back in place here, so the refusal can only be due to the missing separator. The
    // log line below confirms the reason.
    EXPECT_TRUE(SendsNothing([&] { b->SendPublicMessage("hello"); }));
    EXPECT_TRUE(log->ContainsSubstring("the line has no sender part"));
}

TEST_F(ChatRequestsTest, PublicRepliesGoUntrimmedToTheBufferAndBlanksGoNowhere) {
    // The first reply is padded with blanks, the second is nothing but blanks, and the third has
    // no closing *%&%*. Two messages and a last id of 6 must still come out.
    backend.Script("GetNewGlobalChatMessage.php", {FixtureReply::Ok(" Ada*#%#*hi*#%#*5*%&%*\n"), FixtureReply::Ok(" \n "),
                                                   FixtureReply::Ok("Bob*#%#*yo*#%#*6")});
    Exchange("GetNewGlobalChatMessage.php", [&] { b->RecievePublicMessage(50); });
    Exchange("GetNewGlobalChatMessage.php", [&] { b->RecievePublicMessage(50); });
    Exchange("GetNewGlobalChatMessage.php", [&] { b->RecieveNewPublicMessage(5); });
    EXPECT_EQ(publicChat->messages, (std::vector<ChatMessage>{ChatMessage("Ada", "hi"), ChatMessage("Bob", "yo")}));
    EXPECT_EQ(publicChat->lastMessageId, 6);
    // The log shows the reply as received, followed by the id the request asked from.
    EXPECT_TRUE(log->ContainsSubstring("GetNewGlobalChatMessage.php text:Bob*#%#*yo*#%#*6 last message:5"));
}

TEST_F(ChatRequestsTest, PrivateRepliesAreWalkedFromTheLastRecordBack) {
    // The reply is read as records of nick, text and id. "before" is the newest id held when
    // asking and "after" the one held when done. "handed" lists what the request controller
    // receives, rebuilt as sender, own nick and text.
    struct Case {
        const char* name;
        const char* reply;
        std::int32_t before;
        std::vector<std::string> handed;
        std::int32_t after;
        int errors;
    };
    // The held id ends as the highest valid one: 7 and 9 over 3 give 9, while 7 against 20 leaves
    // 20. A bad id costs one error but the text is still handed on; 4294967296 is 2^32 and does
    // not fit 32 bits. Eve's text holds a separator, which makes four parts instead of three, so
    // her record is dropped. Text after the last terminator is ignored without an error, but a
    // reply with no terminator at all is one error.
    const std::vector<Case> cases = {
        {"two records, newest last", "Ada*#%#*one*#%#*7*%&%*Bob*#%#*two*#%#*9*%&%*", 3,
         {"Bob*#%#*Rex*#%#*two", "Ada*#%#*Rex*#%#*one"}, 9, 0},
        {"the held id stays when higher", "Ada*#%#*one*#%#*7*%&%*", 20, {"Ada*#%#*Rex*#%#*one"}, 20, 0},
        {"no terminator", "Ada*#%#*one*#%#*7", 0, {}, 0, 1},
        {"an id that is no number", "Ada*#%#*one*#%#*x7*%&%*", 4, {"Ada*#%#*Rex*#%#*one"}, 4, 1},
        {"an id beyond 32 bits", "Ada*#%#*one*#%#*4294967296*%&%*", 4, {"Ada*#%#*Rex*#%#*one"}, 4, 1},
        {"a missing id counts 0", "Ada*#%#*one*%&%*", 2, {"Ada*#%#*Rex*#%#*one"}, 2, 1},
        {"a text that carried a separator is skipped, the rest still read",
         "Ada*#%#*one*#%#*5*%&%*Eve*#%#*a*#%#*b*#%#*6*%&%*Bob*#%#*two*#%#*8*%&%*", 0,
         {"Bob*#%#*Rex*#%#*two", "Ada*#%#*Rex*#%#*one"}, 8, 1},
        {"empty and textless records are skipped", "*%&%*Ada*%&%*Bob*#%#*two*#%#*8*%&%*tail", 0,
         {"Bob*#%#*Rex*#%#*two"}, 8, 2},
        {"blanks", "  \n", 5, {}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the handed messages and the held id outlive a round, so each case sets its own
        // starting point.
        requests->PrivateMessages.clear();
        ChatManager::lastPrivateMessage(c.before);
        auto errors = [&] {
            int count = 0;
            for (const auto& entry : log->Entries()) count += entry.type == engine::LogType::Error ? 1 : 0;
            return count;
        };
        // The log keeps the entries of earlier cases, so errors are counted as a difference.
        const int errorsBefore = errors();
        backend.Script("GetPrivateChatMessage.php", FixtureReply::Ok(c.reply));
        Exchange("GetPrivateChatMessage.php", [&] { b->RecievePrivateMessage(c.before, "Ada"); });
        EXPECT_EQ(requests->PrivateMessages, c.handed);
        EXPECT_EQ(ChatManager::lastPrivateMessage(), c.after);
        EXPECT_EQ(errors() - errorsBefore, c.errors);
    }
    EXPECT_TRUE(log->ContainsSubstring("Private message id is not a whole 32-bit number  x7"));
}

TEST_F(ChatRequestsTest, PlatoonLinesComeFromTheSenderAndBlanksAddNothing) {
    // These replies carry bare text with no sender part. The sender is the nick that was asked
    // for, and " go left \n" is stored without its blanks.
    backend.Script("GetPlatoonChatMessage.php", {FixtureReply::Ok("   \n"), FixtureReply::Ok(" go left \n")});
    Exchange("GetPlatoonChatMessage.php", [&] { b->GetPlatoonChatMessage("Ada"); });
    EXPECT_TRUE(platoon->Messages.empty());
    Exchange("GetPlatoonChatMessage.php", [&] { b->GetPlatoonChatMessage("Ada"); });
    EXPECT_EQ(platoon->Messages, (std::vector<ChatMessage>{ChatMessage("Ada", "go left")}));
}

TEST_F(ChatRequestsTest, AStoredNotificationRingsByItsCode) {
    MeetInPresenceRoom({"Ada", "Bob"});
    // The clan's name matters for code 7: its sentences are recognized by the name of the player's
    // own clan.
    clan->ClanNameString = "Iron";
    // "rung" holds the signals sent to players in the room; "accepted" and "rejected" hold what
    // the local request controller is told.
    struct Case {
        const char* name;
        const char* nick;
        const char* code;
        const char* text;
        const char* reply;
        std::vector<std::string> rung;
        std::vector<std::string> accepted;
        std::vector<std::string> rejected;
    };
    // Code 9 rings a join request and code 5 an invitation, both with the text as it stands. Code
    // 7 is settled by its sentence: acceptance and refusal ring different signals that carry the
    // nick and clan name, while a sentence naming "Gold" or an unrelated text rings nothing. A
    // player away from the room is not rung, and a reply other than OK stops both the signal and
    // the local record.
    const std::vector<Case> cases = {
        {"join request to a member in the room", "Ada", "9", "Player Rex wants to join the Clan", "OK",
         {"SendClanRequest>Ada:Player Rex wants to join the Clan"}, {}, {}},
        {"join request to a member away", "Cid", "9", "Player Rex wants to join the Clan", "OK", {}, {}, {}},
        {"acceptance", "Ada", "7", "Clan Iron accepted your request to join", "OK",
         {"ClanAcceptUserRequest>Ada:Ada*#%#*Iron"}, {"Ada"}, {}},
        {"refusal", "Bob", "7", "Clan Iron did not accept your request to join", "OK",
         {"ClanNotAcceptUserRequest>Bob:Bob*#%#*Iron"}, {}, {"Bob"}},
        {"another clan's sentence", "Bob", "7", "Clan Gold accepted your request to join", "OK", {}, {}, {}},
        {"another code 7 text", "Bob", "7", "hello", "OK", {}, {}, {}},
        {"invitation", "Ada", "5", "Ada*#%#*Clan Iron has sent you the invitation to join", "OK",
         {"SendClanInvitation>Ada:Ada*#%#*Clan Iron has sent you the invitation to join"}, {}, {}},
        {"refused by the server", "Ada", "9", "Player Rex wants to join the Clan", "FULL", {}, {}, {}},
        {"acceptance refused by the server", "Ada", "7", "Clan Iron accepted your request to join", "ERROR", {}, {}, {}},
        {"another code", "Ada", "8", "Your Brigade has been disbanded", "OK", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller collects across calls, so both lists are emptied for each case.
        requests->AcceptedClanRequests.clear();
        requests->RejectedClanRequests.clear();
        backend.Script("PostUserMessage.php", FixtureReply::Ok(c.reply));
        // Goes through the inbox instead of calling BackEndManager directly, so the inbox's own
        // part of the path is covered as well.
        Exchange("PostUserMessage.php", [&] { inbox->SendNotification(c.nick, c.code, c.text); });
        EXPECT_EQ(Heard(), c.rung);
        EXPECT_EQ(requests->AcceptedClanRequests, c.accepted);
        EXPECT_EQ(requests->RejectedClanRequests, c.rejected);
    }
    EXPECT_TRUE(log->ContainsSubstring("PostUserMessage.php: the notice was not stored: FULL"));
}

TEST_F(ChatRequestsTest, AnnouncedInvitationsReachTheRequestController) {
    struct Case {
        const char* type;
        const char* reply;
        std::vector<std::string> privateRequests;
        std::vector<std::string> platoonRequests;
    };
    // For type 3 any reply that is not blank counts and its text is not used. For type 4 the
    // fourth part must hold the text and a version divided by *%&%*: "join me*%&%*2018090301"
    // hands on 2018090301. Without a version, or with too few parts, nothing is handed on.
    const std::vector<Case> cases = {
        {"3", "anything stored", {"Ada**%**Rex"}, {}},
        {"4", "Ada*#%#*2026-12-28*#%#*4*#%#*join me*%&%*2018090301*#%#*51*#%#*0*#%#*0", {},
         {"Ada*%&%*Rex*%&%*2018090301"}},
        {"4", "Ada*#%#*2026-12-28*#%#*4*#%#*join me without a version*#%#*51", {}, {}},
        {"4", "Ada*#%#*too short", {}, {}},
        {"3", "   ", {}, {}},
    };
    for (const Case& c : cases) {
        // The reply is part of the trace because several cases share a type.
        SCOPED_TRACE(std::string(c.type) + " " + c.reply);
        requests->PrivateRequests.clear();
        requests->PlatoonRequests.clear();
        backend.Script("GetCustomUserMessage.php", FixtureReply::Ok(c.reply));
        Exchange("GetCustomUserMessage.php", [&] { b->GetCustomNotifications("Ada", c.type); });
        EXPECT_EQ(requests->PrivateRequests, c.privateRequests);
        EXPECT_EQ(requests->PlatoonRequests, c.platoonRequests);
    }
}

TEST_F(ChatRequestsTest, TheInboxTakesATrimmedListAndBlanksChangeNothing) {
    backend.Script("GetUserMessage.php", {FixtureReply::Ok(" \r\n "), FixtureReply::Ok(" Ada*#%#*t*#%#*3*#%#*x*#%#*1*#%#*0*#%#*0*%&%* ")});
    Exchange("GetUserMessage.php", [&] { b->GetNotifications(); });
    // A blank reply must leave the remembered list as it was, here still empty. The second reply
    // is stored with its outer blanks removed.
    EXPECT_EQ(inbox->prev_notifications, "");
    Exchange("GetUserMessage.php", [&] { b->GetNotifications(); });
    EXPECT_EQ(inbox->prev_notifications, "Ada*#%#*t*#%#*3*#%#*x*#%#*1*#%#*0*#%#*0*%&%*");
}

TEST_F(ChatRequestsTest, StoredRostersAreRungByTheirIdAndFetchedByIt) {
    MeetInPresenceRoom({"Ada", "Bob"});
    // Bob is in the room and in the roster sent below but not in the clan list, so Ada alone is
    // rung.
    clan->Users = {{"Ada", 1}};
    struct Case {
        const char* type;
        const char* reply;
        std::vector<std::string> rung;
    };
    // The server answers with the id under which the roster was stored, and the signal carries
    // that id instead of the roster. " 5512\n" is trimmed to 5512, while an empty reply, "ERROR
    // 12" and "-5" are not accepted as ids. An unknown type rings nothing even with a valid id.
    const std::vector<Case> cases = {
        {"AddUserToWar", " 5512\n", {"SendInvidationToBrigadeBattle>Ada:5512"}},
        {"DeleteUserFromWar", "77", {"DeleteuserFromBrigadeBattle>Ada:77"}},
        {"AddUserToWar", "", {}},
        {"AddUserToWar", "ERROR 12", {}},
        {"AddUserToWar", "-5", {}},
        {"SomethingElse", "12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.reply + "'");
        backend.Script("SaveRpc.php", FixtureReply::Ok(c.reply));
        Exchange("SaveRpc.php", [&] { b->SetRpcMessageToBackend("Ada;*&*;Ada*%&%*Bob*%&%*", c.type); });
        EXPECT_EQ(Heard(), c.rung);
    }

    // The word EMPTY and an empty reply mean different things. EMPTY says nothing is stored under
    // the id and hands nothing on; an empty reply is a roster with no players left.
    backend.Script("GetRpc.php", {FixtureReply::Ok("EMPTY"), FixtureReply::Ok(" Ada;*&*;Ada*%&%* "),
                                  FixtureReply::Ok("Bob*%&%*"), FixtureReply::Ok("")});
    Exchange("GetRpc.php", [&] { b->GetRpcMessageToBackend("1", "AddUserToWar", "Ada"); });
    EXPECT_TRUE(requests->RosterAdditions.empty());
    EXPECT_FALSE(log->ContainsSubstring("GetRpc.php :"));
    EXPECT_TRUE(log->ContainsSubstring("GetRpc.php: nothing stored under id 1 by Ada"));
    Exchange("GetRpc.php", [&] { b->GetRpcMessageToBackend("1", "AddUserToWar", "Ada"); });
    Exchange("GetRpc.php", [&] { b->GetRpcMessageToBackend("2", "DeleteUserFromWar", "Ada"); });
    // An empty stored text is the roster the last player was removed from.
    Exchange("GetRpc.php", [&] { b->GetRpcMessageToBackend("3", "DeleteUserFromWar", "Ada"); });
    EXPECT_EQ(requests->RosterAdditions, std::vector<std::string>{"Ada;*&*;Ada*%&%*"});
    // The second entry is the empty roster, which must be handed on like any other.
    EXPECT_EQ(requests->RosterDeletions, (std::vector<std::string>{"Bob*%&%*", ""}));
}

TEST_F(ChatRequestsTest, TheBusyCheckMarksRecentPlayersBusyAndOthersOffline) {
    // Set before the rows are built, together with the friend list that holds both players.
    platoon->CanChangeState = true;
    UserList& list = ShowList(ListType::FriendList, {"Ada", "Bob"});
    UserInfo& ada = *rig.Row(list, "Ada");
    UserInfo& bob = *rig.Row(list, "Bob");
    // Formats the time the given number of minutes before now, in the form the server's reply has.
    // The text is 19 characters long and fits the buffer.
    auto ago = [](int minutes) {
        DateTime at{DateTime::Now().Ticks - minutes * DateTime::TicksPerMinute};
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.Year(), at.Month(), at.Day(), at.Hour(),
                      at.Minute(), at.Second());
        return std::string(text);
    };

    // The panel is still hidden at this point, so the check must not ask the server.
    EXPECT_TRUE(SendsNothing([&] { b->UserIsBusy("Ada"); }));
    panel->ShowNow(true);
    // Activity 4 minutes ago counts as busy and 6 minutes ago as offline, so the limit lies
    // between the two. The third reply is no date.
    backend.Script("GetLastActivity.php", {FixtureReply::Ok(ago(4)), FixtureReply::Ok(ago(6)), FixtureReply::Ok("never")});
    Exchange("GetLastActivity.php", [&] { b->UserIsBusy("Ada"); });
    EXPECT_EQ(ada.ActualState(), "busy");
    // The row takes the colour from its Busy setting with the alpha fixed at 1, so the setting's
    // own alpha is left out of the comparison.
    EXPECT_EQ(ada.BackgroundColor(), engine::Color(ada.Busy.r, ada.Busy.g, ada.Busy.b, 1));
    Exchange("GetLastActivity.php", [&] { b->UserIsBusy("Ada"); });
    EXPECT_EQ(ada.ActualState(), "offline");
    Exchange("GetLastActivity.php", [&] { b->UserIsBusy("Ada"); });
    EXPECT_TRUE(log->ContainsSubstring("Ada (error): "));
    // The unreadable reply is logged and the row keeps the state it had.
    EXPECT_EQ(ada.ActualState(), "offline");
    EXPECT_EQ(bob.ActualState(), "offline");
}

// A friend's left-the-application signal marks his rows on the friend list; one from a blacklisted
// player changes nothing.
TEST_F(ChatRequestsTest, AFriendsLeftSignalMarksHisRowsLeftUnlessHeIsBlacklisted) {
    UserList& list = ShowList(ListType::FriendList, {"Ada", "Bob"});
    // The blacklist is one text in which a name ends with *%&%*.
    PropertiesManager::BlackListForChat("Bob*%&%*");
    requests->MyFriendHasLeftFromApp("Ada");
    requests->MyFriendHasLeftFromApp(" Bob ");
    EXPECT_EQ(rig.Row(list, "Ada")->ActualState(), "left");
    EXPECT_NE(rig.Row(list, "Bob")->ActualState(), "left");
    // The signal for " Bob " leaves no entry, so blanks around the name do not get it past the
    // blacklist.
    EXPECT_EQ(relations->leftUsers, std::vector<std::string>{"Ada"});
}

TEST_F(ChatRequestsTest, AUserListWithoutItsTypeSendsNothing) {
    // Without &&& the text has no type in front, so there is nothing to file the list under.
    EXPECT_TRUE(SendsNothing([&] { b->SaveUserList("Ada*%&%*Bob*%&%*"); }));
    // Parts after the second are dropped: "1&&&Ada*%&%*&&&ignored" sends type 1 and Ada's entry.
    Exchange("SaveUserList.php", [&] { b->SaveUserList("1&&&Ada*%&%*&&&ignored"); });
    EXPECT_EQ(Last("SaveUserList.php").Field("ult"), "1");
    EXPECT_EQ(Last("SaveUserList.php").Field("ul"), "Ada*%&%*");
}

// One value remembers the last type fetched; each successful fetch clears it 60 s later.
TEST_F(ChatRequestsTest, TheBusyListIsNotFetchedAgainForTheLastTypeUntilAMinuteAfterAnEarlierFetch) {
    // One scripted reply serves the fetches up to the next Script call.
    backend.Script("GetBusyList.php", FixtureReply::Ok("Ada*%&%*"));
    EXPECT_EQ(b->LastCheckedListType, 0);
    Exchange("GetBusyList.php", [&] { b->GetBusyList(1); });
    EXPECT_EQ(relations->BusyFriends, "Ada*%&%*");
    EXPECT_EQ(b->LastCheckedListType, 1);
    EXPECT_TRUE(SendsNothing([&] { b->GetBusyList(1); }));
    // From here the clock is at 30 s. Type 3 is fetched, then type 1 again, and each takes the
    // single slot from the other.
    RunFor(30.0);
    Exchange("GetBusyList.php", [&] { b->GetBusyList(3); });
    EXPECT_EQ(relations->BusyClanMembers, "Ada*%&%*");
    EXPECT_TRUE(SendsNothing([&] { b->GetBusyList(3); }));
    // The other type's fetch frees this one at once.
    Exchange("GetBusyList.php", [&] { b->GetBusyList(1); });
    EXPECT_TRUE(SendsNothing([&] { b->GetBusyList(1); }));
    // At 59 s type 1 is still held back; the 1.5 s further down take the clock to 60.5 s, past the
    // minute of the fetch made at 0 s.
    RunFor(29.0);
    EXPECT_TRUE(SendsNothing([&] { b->GetBusyList(1); }));
    // The first fetch's minute is over: it clears the value, though another fetch came later.
    RunFor(1.5);
    EXPECT_EQ(b->LastCheckedListType, 0);
    Exchange("GetBusyList.php", [&] { b->GetBusyList(1); });
    // The four fetches are types 1, 3, 1 and 1; the blocked calls added none.
    EXPECT_EQ(backend.Count("GetBusyList.php"), 4);

    // "list not find" keeps the clan's states but still starts the minute.
    RunFor(61.0);
    backend.Script("GetBusyList.php", FixtureReply::Ok("list not find"));
    Exchange("GetBusyList.php", [&] { b->GetBusyList(3); });
    EXPECT_EQ(relations->BusyClanMembers, "Ada*%&%*");
    EXPECT_TRUE(SendsNothing([&] { b->GetBusyList(3); }));

    // A failure records nothing: the same type asks again at once.
    RunFor(61.0);
    backend.Script("GetBusyList.php", FixtureReply::Status(500));
    // Called twice in a row with no time between. The second request would not go out if the
    // failure had recorded the type.
    Exchange("GetBusyList.php", [&] { b->GetBusyList(1); });
    Exchange("GetBusyList.php", [&] { b->GetBusyList(1); });
}

TEST_F(ChatRequestsTest, TheServersNickFilterPairsAreAppendedOneALine) {
    // The blank line between the two pairs is kept as an entry of its own, so the list grows by
    // three and not by two.
    backend.Script("BadWords.php", {FixtureReply::Ok("ugly/u**y\n\nmean/m**n"), FixtureReply::Status(500, "down")});
    const std::size_t before = BadWords::badGoodPairs().size();
    Exchange("BadWords.php", [&] { b->GetBadWords(); });
    ASSERT_EQ(BadWords::badGoodPairs().size(), before + 3);
    EXPECT_EQ(BadWords::badGoodPairs()[before], "ugly/u**y");
    EXPECT_EQ(BadWords::badGoodPairs()[before + 1], "");
    EXPECT_TRUE(log->ContainsSubstring("BackEnd BadWords.AddNewPairs #pairs= 3"));
    Exchange("BadWords.php", [&] { b->GetBadWords(); });
    // A failed fetch leaves the list at its size; its body "down" is not added as a pair.
    EXPECT_EQ(BadWords::badGoodPairs().size(), before + 3);
    EXPECT_TRUE(log->ContainsSubstring("BackEnd BadWords error "));
    EXPECT_EQ(BadWords::ReplaceBadWordsWithGoodOnes("ugly"), "ugly");
}

TEST_F(ChatRequestsTest, TheFinderAsksOnlyForThreeCharactersAndMore) {
    EXPECT_TRUE(SendsNothing([&] { b->FindUser("Ad"); }));
    // Two letters that take four bytes in UTF-8. The refusal shows that the limit counts
    // characters and not bytes.
    EXPECT_TRUE(SendsNothing([&] { b->FindUser("Ёж"); }));
    // A blank reply shows the not-found message and leaves the list empty; the second reply fills
    // the list and switches the panel to it.
    backend.Script("FindUser.php", {FixtureReply::Ok("  "), FixtureReply::Ok("Ada*%&%*Adam*%&%*")});
    Exchange("FindUser.php", [&] { b->FindUser("Ada"); });
    EXPECT_NE(rig.Messages().find("<color=#ff8000>player not found</color>"), std::string::npos);
    EXPECT_TRUE(finder->UserListFinder->GetUsers().empty());
    Exchange("FindUser.php", [&] { b->FindUser("Ada"); });
    EXPECT_EQ(ChatPanelRig::Names(finder->UserListFinder->GetUsers()), (std::vector<std::string>{"Ada", "Adam"}));
    EXPECT_EQ(panel->ActualListType, ListType::Finder);
}

TEST_F(ChatRequestsTest, ABanIsDoneOnlyWhenTheReplyNamesThePlayer) {
    // The ban is sent in the moderator's name, not the signed-in player's. His nick and password
    // are stored separately, the password through the encrypted store.
    Preferences::SetString(BanManagerController::ModeratorNickKey, "Mod");
    DaoManagerEncrypted().WriteString(BanManagerController::ModeratorPasswordKey, "mod-secret-pass");
    // A plain preference of that name is never the moderator's key.
    Preferences::SetString("intpassword-plain", "wrong");
    // Success needs a name after "nick:". The bare "nick:", another text and a failed request are
    // all refusals.
    backend.Script("UserBanned.php", {FixtureReply::Ok(" nick:abc\n"), FixtureReply::Ok("nick:"),
                                      FixtureReply::Ok("NOT FOUND"), FixtureReply::Status(500)});
    backend.Script("AddCheatCheater.php", FixtureReply::Ok("OK"));

    Exchange("UserBanned.php", [&] { b->SaveUserBanned("123", "spam"); });
    RecordedRequest ban = Last("UserBanned.php");
    EXPECT_EQ(ban.FieldNames(), (std::vector<std::string>{"chnick", "reason", "nick", "nickcr", "ver"}));
    EXPECT_EQ(ban.Field("chnick"), "123");
    EXPECT_EQ(ban.Field("reason"), "spam");
    EXPECT_EQ(ban.Field("nick"), "Mod");
    // The cipher opens with the moderator's password, which shows that the account password "psw"
    // was not used.
    EXPECT_EQ(BackendFixture::Decipher("mod-secret-pass", ban.Field("nickcr")), "Mod");
    // A successful ban sends a second request by itself, to the chat ban endpoint. Exchange waited
    // for the first one only, so this one needs its own wait.
    ASSERT_TRUE(Await([&] { return backend.Count("AddCheatCheater.php") == 1; }));
    Settle();
    // The name comes from the reply: the ban was asked for "123" and the server answered
    // "nick:abc".
    EXPECT_EQ(Last("AddCheatCheater.php").Field("chatuser"), "abc");
    EXPECT_EQ(moderator->LabelOK->GetText(), "abc was banned");

    // The labels follow the order of the three replies left in the script. For the failed request
    // the status line takes the place of a reply text.
    for (const char* label : {"nick:", "NOT FOUND", "500 Internal Server Error"}) {
        SCOPED_TRACE(label);
        // Emptied first, so that a label left from the previous round cannot satisfy the check.
        moderator->LabelError->SetText("");
        Exchange("UserBanned.php", [&] { b->SaveUserBanned("123", "spam"); });
        EXPECT_EQ(moderator->LabelError->GetText(), label);
    }
    // Still the one from the successful ban: refusals send no chat ban.
    EXPECT_EQ(backend.Count("AddCheatCheater.php"), 1);

    backend.Script("UserBannedFromNick.php", FixtureReply::Ok("nick:Eve"));
    Exchange("UserBannedFromNick.php", [&] { b->SaveUserBannedFromNick("Eve", "flood"); });
    EXPECT_EQ(Last("UserBannedFromNick.php").Field("chnick"), "Eve");
    ASSERT_TRUE(Await([&] { return backend.Count("AddCheatCheater.php") == 2; }));
    Settle();
    // Neither the moderator's password nor the sealed nick made from it may appear in the log.
    EXPECT_FALSE(log->ContainsSubstring("mod-secret"));
    EXPECT_FALSE(log->ContainsSubstring(ban.Field("nickcr")));
}

// The chat-ban report shows its answer in the system message window of the real menu.
class ChatBanWindowTest : public EngineTest {
protected:
    // The login is refused here as well, so that it does not carry on into the menu while the
    // report is tested.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", kCommunityPassword);
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        // Requests still open from the start of the scene are finished first, because the test
        // later takes an empty queue to mean that its own reply has arrived.
        ASSERT_TRUE(RunUntil([] { return platform::HttpClient::PendingCount() == 0; }, 10, 0.0f));
        RunFrames(1, 0.0f);
    }
    BackendFixture backend;
};

TEST_F(ChatBanWindowTest, TheChatBanShowsSuccessInGreenAndAnyOtherReplyInRed) {
    // The replies are used in order and pair up with the table below: "OK" appears as "SUCCESFULL"
    // in green, and the other text appears as received, in red.
    backend.Script("AddCheatCheater.php", {FixtureReply::Ok("OK"), FixtureReply::Ok("NOT MODERATOR")});
    BackEndManager* b = BackEndManager::Instance();
    ASSERT_NE(b, nullptr);
    for (const auto& [text, green] : std::vector<std::pair<std::string, bool>>{{"SUCCESFULL", true}, {"NOT MODERATOR", false}}) {
        const int before = backend.Count("AddCheatCheater.php");
        b->AddChatCheater("Spammer");
        ASSERT_TRUE(RunUntil([&] { return backend.Count("AddCheatCheater.php") == before + 1; }, 10, 0.0f));
        ASSERT_TRUE(RunUntil([] { return platform::HttpClient::PendingCount() == 0; }, 10, 0.0f));
        // One frame with no game time lets the reply reach the window before it is read.
        RunFrames(1, 0.0f);
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        ASSERT_NE(window, nullptr);
        // The window must really be on screen, since a label inside a hidden window could hold the
        // right text unseen.
        EXPECT_TRUE(window->GetGameObject().ActiveInHierarchy());
        engine::Text* label = window->BanText.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), text);
        EXPECT_EQ(label->color, green ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
    }
}

} // namespace
} // namespace zv::test
