// The chat and messaging requests of the local backend over a store file: what one player posts,
// another reads in the record forms the game parses, within the game's bounds, and only for the
// account whose cipher the request carries.

#include <gtest/gtest.h>

#include "StoreTest.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {
namespace {

// F stands between the fields of one record and R closes each record, so a list of two chat lines
// reads sender F text F id R, twice over. Expected replies below are spelled out with both, which
// pins the exact bytes the reply must have.
const std::string F = "*#%#*";
const std::string R = "*%&%*";

// The proof of an account is its own nick encrypted under its password. Register hands the store
// only a digest of this text, while As computes the text anew for each request, so the tests count
// on equal inputs giving an equal cipher.
std::string Cipher(const std::string& password, const std::string& nick) { return Encryptor(password).Encrypt(nick); }

// Runs each test against the store and service of StoreTest with the accounts Rex, Ada and Bob.
// Many expectations name literal ids such as "1" or "5", so they hold only while nothing is posted
// during SetUp; a notice or chat line added there would shift them.
class ChatEndpointsTest : public StoreTest {
protected:
    // The base SetUp has to run first, because Register already writes to the store it provides.
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* nick : {"Rex", "Ada", "Bob"}) Register(nick);
    }
    // The password is the nick plus "-pass", and As builds its cipher from the same rule; changing
    // one without the other turns the requests into 403. A failed ASSERT here leaves only this
    // helper, so the test body would still run on.
    void Register(const std::string& nick) { ASSERT_TRUE(store->CreateAccount(nick, DigestOf(Cipher(nick + "-pass", nick)))); }
    // The request as the account's own client sends it.
    BackendService::Reply As(const std::string& nick, const std::string& endpoint, BackendService::Fields fields = {}) {
        // The list was taken by value, so the caller's fields stay as they were. The signature
        // goes in front, and the endpoint's own fields keep their order behind it.
        fields.insert(fields.begin(), {{"nick", nick}, {"nickcr", Cipher(nick + "-pass", nick)}});
        return service->Answer("/game1.3/" + endpoint, fields);
    }
    // Folds status and body into one string, so a single comparison checks both: a 200 gives the
    // body, while a refusal gives for example "<400>". The body of a refusal is lost here; tests
    // that need it call As.
    std::string Text(const std::string& nick, const std::string& endpoint, BackendService::Fields fields = {}) {
        BackendService::Reply reply = As(nick, endpoint, std::move(fields));
        return reply.status == 200 ? reply.text : "<" + std::to_string(reply.status) + ">";
    }
    // The result has at least one piece. Text that ends in the separator yields an empty last
    // piece: "a" + R + "b" + R becomes "a", "b" and "". Tests therefore expect one piece more than
    // there are records, and an empty reply counts as one piece, not none.
    static std::vector<std::string> Split(const std::string& text, const std::string& separator) {
        std::vector<std::string> out;
        std::size_t at = 0;
        // The condition both searches and stores the hit in next; stepping at past the whole
        // separator keeps its characters out of the following piece.
        for (std::size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + separator.size())
            out.push_back(text.substr(at, next - at));
        // What follows the last separator is added even when empty, which is what makes the piece
        // count records plus one.
        out.push_back(text.substr(at));
        return out;
    }
};

TEST_F(ChatEndpointsTest, LinesAreFetchedNewestFirstAboveTheAskedIdByTheirReadersOnly) {
    // The first two lines get the ids 1 and 2, which the fetches below rely on.
    EXPECT_EQ(Text("Rex", "AddGlobalChat.php", {{"text", "one"}}), "OK");
    EXPECT_EQ(Text("Ada", "AddGlobalChat.php", {{"text", "two"}}), "OK");
    EXPECT_EQ(Text("Bob", "GetNewGlobalChatMessage.php", {{"number", "50"}}),
              "Ada" + F + "two" + F + "2" + R + "Rex" + F + "one" + F + "1" + R);
    EXPECT_EQ(Text("Bob", "GetNewGlobalChatMessage.php", {{"number", "1"}}), "Ada" + F + "two" + F + "2" + R);
    EXPECT_EQ(Text("Bob", "GetNewGlobalChatMessage.php", {{"lastmessage", "1"}}), "Ada" + F + "two" + F + "2" + R);
    EXPECT_EQ(Text("Bob", "GetNewGlobalChatMessage.php", {{"lastmessage", "2"}}), "");

    // Private lines reach only their addressee, from the asked sender, above the asked id.
    Text("Rex", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", "psst"}});
    // Takes id 4, so Rex's next private line is 5. Public and private lines draw on one counter,
    // which is why the first private line above is already 3.
    Text("Bob", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", "not Rex"}});
    Text("Rex", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", "again"}});
    EXPECT_EQ(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}),
              "Rex" + F + "again" + F + "5" + R + "Rex" + F + "psst" + F + "3" + R);
    EXPECT_EQ(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "3"}}), "Rex" + F + "again" + F + "5" + R);
    // Bob asks for lines from Rex, but Rex wrote only to Ada, so the reply is empty rather than a
    // refusal.
    EXPECT_EQ(Text("Bob", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), "");

    // A platoon ring fetches one line, the oldest its addressee has not fetched yet.
    Text("Rex", "AddPlatoonChat.php", {{"tonick", "Ada"}, {"text", "go left"}});
    Text("Rex", "AddPlatoonChat.php", {{"tonick", "Ada"}, {"text", "go right"}});
    // Bob's fetch finds nothing and must also leave the line waiting: Ada still gets "go left"
    // right after it.
    EXPECT_EQ(Text("Bob", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "");
    EXPECT_EQ(Text("Ada", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "go left");
    EXPECT_EQ(Text("Ada", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "go right");
    // Both lines were used up by the two fetches before, so the same request now comes back empty.
    // Unlike the other chats, reading here changes what the next read returns.
    EXPECT_EQ(Text("Ada", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "");
}

TEST_F(ChatEndpointsTest, EveryConversationKeepsItsNewestFiftyLines) {
    for (int i = 1; i <= 51; ++i) {
        const std::string text = "line " + std::to_string(i);
        ASSERT_EQ(Text("Rex", "AddGlobalChat.php", {{"text", text}}), "OK");
        ASSERT_EQ(Text("Rex", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", text}}), "OK");
        ASSERT_EQ(Text("Rex", "AddPlatoonChat.php", {{"tonick", "Ada"}, {"text", text}}), "OK");
    }
    // With lastmessage 0 no line is held back by its id, so the reply shows everything that was
    // kept.
    const std::vector<std::string> publicLines = Split(Text("Ada", "GetNewGlobalChatMessage.php", {{"lastmessage", "0"}}), R);
    ASSERT_EQ(publicLines.size(), 51u);  // 50 records, each followed by the separator
    EXPECT_EQ(Split(publicLines[0], F)[1], "line 51");
    EXPECT_EQ(Split(publicLines[49], F)[1], "line 2");
    // Asking for 500 lines still yields 50 records and the empty last piece.
    EXPECT_EQ(Split(Text("Ada", "GetNewGlobalChatMessage.php", {{"number", "500"}}), R).size(), 51u);
    const std::vector<std::string> privateLines =
        Split(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), R);
    ASSERT_EQ(privateLines.size(), 51u);
    EXPECT_EQ(Split(privateLines[49], F)[1], "line 2");
    EXPECT_EQ(Text("Ada", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "line 2");
    // One conversation's lines do not push out another's.
    ASSERT_EQ(Text("Bob", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", "hi"}}), "OK");
    // Rex to Ada and Bob to Ada are separate conversations. If the limit counted all lines
    // addressed to Ada, Bob's "hi" would cost Rex's chat its oldest record, leaving 50 pieces
    // here.
    EXPECT_EQ(Split(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), R).size(), 51u);
}

// A separator inside a line would let its writer pose further records or senders to every reader.
TEST_F(ChatEndpointsTest, ALineHoldingARecordSeparatorIsRefusedAndStoresNothing) {
    // The texts cover a separator that adds fields, one that starts a second record in Ada's name,
    // and each separator standing alone.
    for (const std::string& text : {"hi" + F + "forged" + F + "99", "hi" + R + "Ada" + F + "forged", F, R}) {
        EXPECT_EQ(As("Rex", "AddGlobalChat.php", {{"text", text}}).status, 400) << text;
        EXPECT_EQ(As("Rex", "AddPrivateChat.php", {{"tonick", "Ada"}, {"text", text}}).status, 400) << text;
        // The notice body is the same in each round and holds a field separator, which code 2 does
        // not allow. Together with the code 4 notice below this shows that the rule for the record
        // separator depends on the code.
        EXPECT_EQ(As("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "2"}, {"msg", "a" + F + "b"}}).status, 400);
    }
    // A status of 400 alone would not prove that nothing was kept, so Ada reads all three places
    // the refused texts could have ended up in.
    EXPECT_EQ(Text("Ada", "GetNewGlobalChatMessage.php", {{"number", "50"}}), "");
    EXPECT_EQ(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), "");
    EXPECT_EQ(Text("Ada", "GetUserMessage.php"), "");
    // A platoon line is fetched whole, so it may hold anything; a platoon invitation carries the
    // inviter's network version after a record separator.
    EXPECT_EQ(Text("Rex", "AddPlatoonChat.php", {{"tonick", "Ada"}, {"text", "a" + R + "b"}}), "OK");
    // Code 4 is accepted with a record separator in its body. Such a notice can be read back
    // through GetCustomUserMessage.php, whose single record is taken apart by F alone, so the R
    // inside it does no harm.
    EXPECT_EQ(Text("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "4"}, {"msg", "invite" + R + "2018090301"}}), "OK");
}

// The field msgId has two meanings here: in PostUserMessage.php it is the notice's code, while in
// MessageIsRead.php, MessageIsViewed.php and DeleteUserMessage.php it is the notice's id. The
// three posts get the ids 1, 2 and 3 in order, and the third belongs to Bob.
TEST_F(ChatEndpointsTest, TheInboxKeepsNoticesPerAddresseeWithTheirFlags) {
    EXPECT_EQ(Text("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "9"}, {"msg", "let me in"}}), "OK");
    Text("Bob", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "3"}, {"msg", "talk?"}});
    Text("Rex", "PostUserMessage.php", {{"nickto", "Bob"}, {"msgId", "3"}, {"msg", "not Ada's"}});
    EXPECT_EQ(Text("Ada", "MessageIsRead.php", {{"msgId", "1"}}), "OK");
    EXPECT_EQ(Text("Ada", "MessageIsViewed.php", {{"msgId", "2"}}), "OK");
    // Id 3 exists but is addressed to Bob, so Ada's request answers as if there were no such
    // notice. It does so with status 200, as Text would otherwise give "<...>".
    EXPECT_EQ(Text("Ada", "MessageIsRead.php", {{"msgId", "3"}}), "NOT FIND");  // Bob's notice
    EXPECT_EQ(Text("Ada", "DeleteUserMessage.php", {{"msgId", "3"}}), "NOT FIND");

    // sender, time, code, text, id, read, viewed; oldest first, so the newest becomes the top row.
    const std::vector<std::string> records = Split(Text("Ada", "GetUserMessage.php"), R);
    // Two notices and the empty piece after the last separator; Bob's notice must not be among
    // them. The check stops the test here, since the next lines index into the records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], "");
    std::vector<std::string> a = Split(records[0], F), b = Split(records[1], F);
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), 7u);
    // Field 1, the time, is left out because it depends on the clock. The last two fields are the
    // flags: notice 1 was marked read ("1", "0") and notice 2 viewed ("0", "1"), so the two
    // requests must not set each other's flag.
    EXPECT_EQ((std::vector<std::string>{a[0], a[2], a[3], a[4], a[5], a[6]}), (std::vector<std::string>{"Rex", "9", "let me in", "1", "1", "0"}));
    EXPECT_EQ((std::vector<std::string>{b[0], b[2], b[3], b[4], b[5], b[6]}), (std::vector<std::string>{"Bob", "3", "talk?", "2", "0", "1"}));
    EXPECT_EQ(a[1].size(), 19u) << a[1];  // yyyy-MM-dd HH:mm:ss

    // The newest notice of one sender and code, whole, as the request readers take it apart.
    Text("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "4"}, {"msg", "old"}});
    // Rex now has two notices of code 4 with Ada; the lookup must return this later one and not
    // "old".
    Text("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", "4"}, {"msg", "platoon" + R + "2018090301"}});
    const std::string invite = Text("Ada", "GetCustomUserMessage.php", {{"fromnick", "Rex"}, {"messagetype", "4"}});
    // Splitting by R would cut the body in two, so the record is split by F only and piece 3 is
    // the whole text with its inner separator.
    EXPECT_EQ(Split(invite, F)[3], "platoon" + R + "2018090301") << invite;
    // Bob did write to Ada, but with code 3. Sender and code must both match.
    EXPECT_EQ(Text("Ada", "GetCustomUserMessage.php", {{"fromnick", "Bob"}, {"messagetype", "4"}}), "");
    EXPECT_EQ(Text("Ada", "DeleteUserMessage.php", {{"msgId", "2"}}), "OK");
    EXPECT_EQ(Text("Ada", "GetUserMessage.php").find("talk?"), std::string::npos);
}

// "1" and "11" are the notices the backend itself writes for everybody and for one player.
TEST_F(ChatEndpointsTest, APlayerCannotPostTheBackendsOwnNotices) {
    // Beside the two reserved codes the list holds 0 and 12, just outside the range, an empty
    // code, and "2x", which must not pass as 2 by reading only its leading digit.
    for (const char* code : {"1", "11", "0", "12", "", "2x"})
        EXPECT_EQ(As("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", code}, {"msg", "Server notice"}}).status, 400) << code;
    EXPECT_EQ(Text("Ada", "GetUserMessage.php"), "");
    // The counterpart of the refusals: each code from 2 to 10 is open to players, so the bounds
    // are checked from both sides.
    for (int code = 2; code <= 10; ++code)
        EXPECT_EQ(Text("Rex", "PostUserMessage.php", {{"nickto", "Ada"}, {"msgId", std::to_string(code)}, {"msg", "m"}}), "OK") << code;
}

TEST_F(ChatEndpointsTest, ARelayedRosterIsFetchedOnlyByItsNumberKindAndSender) {
    // The roster contains both separators and must still be taken and returned unchanged, because
    // GetRpc.php hands out a single body and not a list of records.
    const std::string roster = "Ada;*&*;Rex" + F + "2" + R;
    // The reply is the number of the stored roster. A reader sends it back in the field random, so
    // the cases below ask for 1 and 2.
    EXPECT_EQ(Text("Rex", "SaveRpc.php", {{"msgid", "AddUserToWar"}, {"msg", roster}}), "1");
    EXPECT_EQ(Text("Rex", "SaveRpc.php", {{"msgid", "DeleteUserFromWar"}, {"msg", ""}}), "2");
    // A kind other than the two above is refused.
    EXPECT_EQ(As("Rex", "SaveRpc.php", {{"msgid", "Other"}, {"msg", roster}}).status, 400);
    // Each case differs from a stored roster in one part at most. "EMPTY" means that number, kind
    // and sender match nothing, while an empty reply means a roster was found and has no content;
    // a reader has to keep the two apart.
    struct Case {
        std::string id, kind, from, reply;
    } cases[] = {
        {"1", "AddUserToWar", "Rex", roster},
        {"2", "DeleteUserFromWar", "Rex", ""},  // an emptied roster is a body too
        {"1", "DeleteUserFromWar", "Rex", "EMPTY"},
        {"1", "AddUserToWar", "Bob", "EMPTY"},
        {"9", "AddUserToWar", "Rex", "EMPTY"},
        {"x1", "AddUserToWar", "Rex", "<400>"},
    };
    // Ada asks in each case although no roster names an addressee: knowing number, kind and sender
    // is enough.
    for (const Case& c : cases)
        EXPECT_EQ(Text("Ada", "GetRpc.php", {{"msgid", c.kind}, {"random", c.id}, {"fromnick", c.from}}), c.reply)
            << c.id << " " << c.kind << " " << c.from;
}

TEST_F(ChatEndpointsTest, TheFinderListsOtherAccountsHoldingTheTextInAnyCase) {
    Register("Adam");
    Register("\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0");  // Анна
    // Ada's own nick holds "ad" too, yet she is left out of her own search; Rex's search below
    // finds both.
    EXPECT_EQ(Text("Ada", "FindUser.php", {{"findNick", "AD"}}), "Adam" + R);
    EXPECT_EQ(Text("Rex", "FindUser.php", {{"findNick", "ad"}}), "Ada" + R + "Adam" + R);
    // The search text starts with the bytes D0 B0 where the stored nick starts with D0 90, so
    // folding only ASCII letters would miss this match.
    EXPECT_EQ(Text("Rex", "FindUser.php", {{"findNick", "\xD0\xB0\xD0\xBD\xD0\xBD"}}), "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0" + R);
    EXPECT_EQ(Text("Rex", "FindUser.php", {{"findNick", "zzz"}}), "");
    // An empty search finds nobody. FindClan.php differs: there an empty text lists every clan.
    EXPECT_EQ(Text("Rex", "FindUser.php", {{"findNick", ""}}), "");
}

TEST_F(ChatEndpointsTest, FriendListsAndBlacklistsHoldOnlyNicksWithinTheirBounds) {
    // Builds a list in the form the endpoint takes, each nick closed by R: list(2) is "P0" + R +
    // "P1" + R. None of these nicks has an account, so a saved list may name unknown players.
    auto list = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "P" + std::to_string(i) + R;
        return text;
    };
    EXPECT_EQ(Text("Rex", "SaveUserList.php", {{"ult", "1"}, {"ul", list(20)}}), "OK");
    EXPECT_EQ(Text("Rex", "SaveUserList.php", {{"ult", "2"}, {"ul", list(10)}}), "OK");
    // The first two are one nick over the bound of their type, 21 against 20 and 11 against 10.
    // Then come an unknown type, a type that is no number, a nick with a leading space and a nick
    // with a line break.
    const BackendService::Fields refused[] = {
        {{"ult", "1"}, {"ul", list(21)}},
        {{"ult", "2"}, {"ul", list(11)}},
        {{"ult", "3"}, {"ul", list(1)}},
        {{"ult", "x"}, {"ul", list(1)}},
        {{"ult", "1"}, {"ul", " Ada" + R}},
        {{"ult", "1"}, {"ul", "Ada\nBob" + R}},
    };
    for (const BackendService::Fields& fields : refused) EXPECT_EQ(As("Rex", "SaveUserList.php", fields).status, 400) << fields[1].second;
    // Reads the lists straight from the store. Both still hold what was saved first, so a refused
    // save does not clear or shorten the list already there.
    ChatStore lists(*store);
    EXPECT_EQ(lists.UserList("Rex", 1), list(20));
    EXPECT_EQ(lists.UserList("Rex", 2), list(10));
}

TEST_F(ChatEndpointsTest, BusyFriendsAreTheListedPlayersHeardFromLately) {
    Register("Cyd");
    ASSERT_EQ(Text("Rex", "SaveUserList.php", {{"ult", "1"}, {"ul", "Ada" + R + "Cyd" + R}}), "OK");
    // Rex's list exists, but neither friend has sent a request yet, and that gives the same answer
    // as a missing list.
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "1"}}), "list not find");
    // The empty inbox is beside the point: the request itself, signed by Ada, is what counts as
    // hearing from her.
    ASSERT_EQ(Text("Ada", "GetUserMessage.php"), "");  // Ada is heard from
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "1"}}), "Ada" + R);
    // A type without a list gets the ordinary answer with status 200; only a value that is no
    // usable number is refused, as with "9999999999" further down.
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "7"}}), "list not find");
    const std::string at = Text("Rex", "GetLastActivity.php", {{"nickf", "Ada"}});
    EXPECT_EQ(at.size(), 19u) << at;  // yyyy-MM-dd HH:mm:ss
    EXPECT_EQ(Text("Rex", "GetLastActivity.php", {{"nickf", "Cyd"}}), "");
}

TEST_F(ChatEndpointsTest, BusyClanMembersAreTheClanMatesHeardFromLately) {
    Register("Cyd");
    // Type 3 looks at the asker's clan instead of a saved list, and Rex has no clan yet.
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "3"}}), "list not find");
    ClanStore& clans = service->Clans();
    const std::int64_t iron = *clans.AddClan("Iron", "IRN");
    // Writing the members directly skips the join rules and, more to the point, sends no request
    // in their names, so none of them has been heard from through joining.
    for (const char* nick : {"Rex", "Ada", "Cyd"}) ASSERT_TRUE(clans.AddMember(iron, nick, 1));
    ASSERT_EQ(Text("Ada", "GetUserMessage.php"), "");
    ASSERT_EQ(Text("Bob", "GetUserMessage.php"), "");  // heard from, but in no clan
    // Rex has sent requests himself and is a member, but the asker is not part of his own list.
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "3"}}), "Ada" + R);
    ASSERT_EQ(Text("Cyd", "GetUserMessage.php"), "");
    EXPECT_EQ(Text("Rex", "GetBusyList.php", {{"listtype", "3"}}), "Ada" + R + "Cyd" + R);
    EXPECT_EQ(Text("Bob", "GetBusyList.php", {{"listtype", "3"}}), "list not find");
}

TEST_F(ChatEndpointsTest, TheNewsStampIsKeptForItsAccountAndNoBadWordPairsAreAdded) {
    // This endpoint names the account in ni instead of nick, so As cannot sign for it and the
    // fields are put together here.
    auto news = [&](const std::string& ni, const std::string& cipher, const std::string& stamp) {
        return service->Answer("/game1.3/PostNews.php", {{"ni", ni}, {"nickcr", cipher}, {"mail", "m"}, {"news", stamp}, {"acty", "0"}});
    };
    EXPECT_EQ(news("Rex", Cipher("Rex-pass", "Rex"), "2026122917").text, "OK");
    EXPECT_EQ(news("Rex", Cipher("guess", "Rex"), "1").status, 403);
    // The accepted stamp has ten digits; this one has eleven and is refused.
    EXPECT_EQ(news("Rex", Cipher("Rex-pass", "Rex"), "20261229170").status, 400);
    // Still the first stamp: neither the wrong cipher nor the overlong number replaced it.
    EXPECT_EQ(ChatStore(*store).NewsStamp("Rex"), 2026122917);
    // The request carries no fields at all and is still answered, so this endpoint asks for no
    // account.
    const BackendService::Reply pairs = service->Answer("/game1.3/BadWords.php", {});
    EXPECT_EQ(pairs.status, 200);
    EXPECT_EQ(pairs.text, "");
}

// Every request that speaks for an account is answered only with that account's cipher, and one
// with a bad number or nick stores nothing.
TEST_F(ChatEndpointsTest, ARequestWithAForgedCipherOrABadFieldIsRefusedAndStoresNothing) {
    const char* endpoints[] = {"AddGlobalChat.php", "GetNewGlobalChatMessage.php", "AddPrivateChat.php",
                               "GetPrivateChatMessage.php", "AddPlatoonChat.php", "GetPlatoonChatMessage.php",
                               "PostUserMessage.php", "GetUserMessage.php", "GetCustomUserMessage.php", "MessageIsRead.php",
                               "MessageIsViewed.php", "DeleteUserMessage.php", "SaveRpc.php", "GetRpc.php", "FindUser.php",
                               "SaveUserList.php", "GetBusyList.php", "GetLastActivity.php", "IsUserBanned.php"};
    // One list with the fields of all the endpoints. With them present, a 403 below comes from the
    // cipher and not from a missing field. Note that msgId and msgid are two different fields that
    // differ only in case.
    const BackendService::Fields all = {{"text", "hi"}, {"tonick", "Ada"}, {"number", "50"}, {"fromuser", "Ada"},
                                        {"lastmessage", "0"}, {"fromnick", "Ada"}, {"nickto", "Ada"}, {"msgId", "2"},
                                        {"msg", "m"}, {"messagetype", "3"}, {"msgid", "AddUserToWar"}, {"random", "1"},
                                        {"findNick", "Ada"}, {"ult", "1"}, {"ul", ""}, {"listtype", "1"}, {"nickf", "Ada"}};
    for (const char* endpoint : endpoints) {
        // Rex has an account, but this cipher was made with another password.
        BackendService::Fields forged = {{"nick", "Rex"}, {"nickcr", Cipher("guess", "Rex")}};
        forged.insert(forged.end(), all.begin(), all.end());
        EXPECT_EQ(service->Answer(std::string("/game1.3/") + endpoint, forged).status, 403) << endpoint;
        // The cipher is well formed for Zed, but no such account exists. The reply is the same 403
        // as for a wrong password.
        BackendService::Fields unknown = {{"nick", "Zed"}, {"nickcr", Cipher("Zed-pass", "Zed")}};
        unknown.insert(unknown.end(), all.begin(), all.end());
        EXPECT_EQ(service->Answer(std::string("/game1.3/") + endpoint, unknown).status, 403) << endpoint;
    }
    // Malformed fields, sent below with Rex's valid cipher so that only the field can be the cause
    // of the 400. The numbers include a trailing letter, a negative, an empty text and 2147483648,
    // one more than a signed 32-bit integer can hold.
    struct Case {
        const char* endpoint;
        BackendService::Fields fields;
    } bad[] = {
        {"AddPrivateChat.php", {{"tonick", " Ada"}, {"text", "hi"}}},
        {"AddPlatoonChat.php", {{"tonick", "Ada\n"}, {"text", "hi"}}},
        {"PostUserMessage.php", {{"nickto", ""}, {"msgId", "2"}, {"msg", "m"}}},
        {"GetNewGlobalChatMessage.php", {{"lastmessage", "1x"}}},
        {"GetNewGlobalChatMessage.php", {{"number", "-1"}}},
        {"GetPrivateChatMessage.php", {{"fromuser", "Ada"}, {"lastmessage", "2147483648"}}},
        {"MessageIsRead.php", {{"msgId", ""}}},
        {"GetBusyList.php", {{"listtype", "9999999999"}}},
        {"GetLastActivity.php", {{"nickf", "Ada.%$%.x"}}},
    };
    for (const Case& c : bad) EXPECT_EQ(As("Rex", c.endpoint, c.fields).status, 400) << c.endpoint;
    // The inbox and the three chats are read back after both loops, so this covers the refused
    // ciphers as well as the bad fields.
    EXPECT_EQ(Text("Ada", "GetNewGlobalChatMessage.php", {{"number", "50"}}), "");
    EXPECT_EQ(Text("Ada", "GetPrivateChatMessage.php", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), "");
    EXPECT_EQ(Text("Ada", "GetPlatoonChatMessage.php", {{"fromnick", "Rex"}}), "");
    EXPECT_EQ(Text("Ada", "GetUserMessage.php"), "");
}

// Adds one listed moderator, Mod, to the chat fixture. Mod is never registered as an account, so
// the right to moderate comes from the list entry alone, matched by nick and cipher.
class ModerationTest : public ChatEndpointsTest {
protected:
    void SetUp() override {
        ChatEndpointsTest::SetUp();
        // Replaces the service while keeping the same store, so the accounts made by the base
        // SetUp remain. That is why the base has to run before this.
        service = std::make_unique<BackendService>(
            *store, std::vector<roomserver::ModeratorEntry>{{{{"user1", "Mod"}, {"crc1", Cipher("mod-pass", "Mod")}}}});
    }
    // Takes the password as a parameter, unlike As, so a test can sign with a wrong one.
    BackendService::Reply Moderate(const std::string& nick, const std::string& password, const std::string& endpoint,
                                   const BackendService::Fields& fields) {
        BackendService::Fields all = fields;
        all.insert(all.end(), {{"nick", nick}, {"nickcr", Cipher(password, nick)}, {"ver", "233"}});
        return service->Answer("/game1.3/" + endpoint, all);
    }
};

TEST_F(ModerationTest, OnlyAListedModeratorBansOrReportsAndTheBannedPlayerIsToldSo) {
    // A player's own account, or the moderator's nick under another password, is no moderator.
    for (auto [nick, password] : {std::pair{"Rex", "Rex-pass"}, std::pair{"Mod", "guess"}}) {
        // The nick to ban exists and the reason is given, so only the asker's standing can lead to
        // the refusal.
        for (const char* endpoint : {"UserBanned.php", "UserBannedFromNick.php"}) {
            const BackendService::Reply reply = Moderate(nick, password, endpoint, {{"chnick", "Ada"}, {"reason", "spam"}});
            EXPECT_EQ(reply.status, 403) << endpoint;
            EXPECT_EQ(reply.text, "NOT MODERATOR");
        }
        EXPECT_EQ(Moderate(nick, password, "AddCheatCheater.php", {{"chatuser", "Ada"}}).status, 403);
    }
    // Checked before the real moderator acts, since afterwards a ban or report left by the refused
    // requests could not be told from a proper one.
    EXPECT_EQ(Text("Ada", "IsUserBanned.php"), "NO");
    EXPECT_EQ(ChatStore(*store).ChatCheaterReports("Ada"), 0);

    EXPECT_EQ(Moderate("Mod", "mod-pass", "UserBanned.php", {{"chnick", "Ada"}, {"reason", "spam"}}).text, "nick:Ada");
    EXPECT_EQ(Moderate("Mod", "mod-pass", "UserBannedFromNick.php", {{"chnick", "Bob"}, {"reason", "spam"}}).text, "nick:Bob");
    EXPECT_EQ(Moderate("Mod", "mod-pass", "UserBanned.php", {{"chnick", "Nobody"}, {"reason", "spam"}}).text, "NOT FOUND");
    EXPECT_EQ(Moderate("Mod", "mod-pass", "AddCheatCheater.php", {{"chatuser", "Ada"}}).text, "OK");
    // A nick with a line break is refused even for a moderator, and it must not count as a report
    // on Ada: the total at the end is 1.
    EXPECT_EQ(Moderate("Mod", "mod-pass", "AddCheatCheater.php", {{"chatuser", "Ada\n"}}).status, 400);
    // Ada is banned and still gets an answer to her own signed request; a ban does not make the
    // backend refuse her.
    EXPECT_EQ(Text("Ada", "IsUserBanned.php"), "YES");
    EXPECT_EQ(Text("Bob", "IsUserBanned.php"), "YES");
    EXPECT_EQ(Text("Rex", "IsUserBanned.php"), "NO");
    EXPECT_EQ(ChatStore(*store).ChatCheaterReports("Ada"), 1);
}

} // namespace
} // namespace zv::backendserver
