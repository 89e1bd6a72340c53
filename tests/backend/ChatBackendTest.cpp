// The fixture's in-memory chat and community backend, as the game's requests meet it.

#include <gtest/gtest.h>

#include <httplib.h>

#include "BackendFixture.h"
#include "CommunityBackendFixture.h"
#include "EngineTest.h"

namespace zv::test {
namespace {

const std::string F = "*#%#*";
const std::string R = "*%&%*";

class ChatBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.ServeChat();
    }
    std::string Post(const std::string& endpoint, const std::string& nick,
                     const std::vector<std::pair<std::string, std::string>>& fields) {
        return backend.PostAs(nick, endpoint, fields);
    }
    BackendFixture backend;
};

TEST_F(ChatBackendTest, LinesAreNumberedAndFetchedNewestFirst) {
    EXPECT_EQ(Post("AddGlobalChat.php", "Rex", {{"text", "one"}}), "OK");
    EXPECT_EQ(Post("AddGlobalChat.php", "Ada", {{"text", "two"}}), "OK");
    EXPECT_EQ(Post("AddGlobalChat.php", "Rex", {{"text", "three"}}), "OK");
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Bob", {{"number", "50"}}),
              "Rex" + F + "three" + F + "3" + R + "Ada" + F + "two" + F + "2" + R + "Rex" + F + "one" + F + "1" + R);
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Bob", {{"number", "1"}}), "Rex" + F + "three" + F + "3" + R);
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Bob", {{"lastmessage", "2"}}), "Rex" + F + "three" + F + "3" + R);
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Bob", {{"lastmessage", "3"}}), "");

    // Private lines reach only their addressee, from the asked sender, above the asked id.
    Post("AddPrivateChat.php", "Rex", {{"tonick", "Ada"}, {"text", "psst"}});
    Post("AddPrivateChat.php", "Bob", {{"tonick", "Ada"}, {"text", "not Rex"}});
    Post("AddPrivateChat.php", "Rex", {{"tonick", "Ada"}, {"text", "again"}});
    EXPECT_EQ(Post("GetPrivateChatMessage.php", "Ada", {{"fromuser", "Rex"}, {"lastmessage", "0"}}),
              "Rex" + F + "again" + F + "3" + R + "Rex" + F + "psst" + F + "1" + R);
    EXPECT_EQ(Post("GetPrivateChatMessage.php", "Ada", {{"fromuser", "Rex"}, {"lastmessage", "1"}}),
              "Rex" + F + "again" + F + "3" + R);
    EXPECT_EQ(Post("GetPrivateChatMessage.php", "Bob", {{"fromuser", "Rex"}, {"lastmessage", "0"}}), "");

    // A platoon ring fetches one line, the oldest not yet fetched.
    Post("AddPlatoonChat.php", "Rex", {{"tonick", "Ada"}, {"text", "go left"}});
    Post("AddPlatoonChat.php", "Rex", {{"tonick", "Ada"}, {"text", "go right"}});
    EXPECT_EQ(Post("GetPlatoonChatMessage.php", "Ada", {{"fromnick", "Rex"}}), "go left");
    EXPECT_EQ(Post("GetPlatoonChatMessage.php", "Ada", {{"fromnick", "Rex"}}), "go right");
    EXPECT_EQ(Post("GetPlatoonChatMessage.php", "Ada", {{"fromnick", "Rex"}}), "");
}

TEST_F(ChatBackendTest, StoredSignalIsFetchedOnlyByItsNumberKindAndSender) {
    const std::string roster = "Ada;*&*;Rex" + F + "2" + R;
    EXPECT_EQ(Post("SaveRpc.php", "Rex", {{"msgid", "AddUserToWar"}, {"msg", roster}}), "1");
    EXPECT_EQ(Post("SaveRpc.php", "Rex", {{"msgid", "DeleteUserFromWar"}, {"msg", "Rex" + F + "2" + R}}), "2");
    struct Case {
        std::string id, kind, from, reply;
    } cases[] = {
        {"1", "AddUserToWar", "Rex", roster},
        {"2", "DeleteUserFromWar", "Rex", "Rex" + F + "2" + R},
        {"1", "DeleteUserFromWar", "Rex", "EMPTY"},  // wrong kind
        {"1", "AddUserToWar", "Bob", "EMPTY"},       // not its sender
        {"9", "AddUserToWar", "Rex", "EMPTY"},
        {"x1", "AddUserToWar", "Rex", "EMPTY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Post("GetRpc.php", "Ada", {{"msgid", c.kind}, {"random", c.id}, {"fromnick", c.from}}), c.reply)
            << c.id << " " << c.kind << " " << c.from;
}

TEST_F(ChatBackendTest, InboxKeepsNoticesPerAddresseeWithTheirFlags) {
    EXPECT_EQ(Post("PostUserMessage.php", "Rex", {{"nickto", "Ada"}, {"msgId", "9"}, {"msg", "let me in"}}), "OK");
    Post("PostUserMessage.php", "Bob", {{"nickto", "Ada"}, {"msgId", "3"}, {"msg", "talk?"}});
    Post("PostUserMessage.php", "Rex", {{"nickto", "Bob"}, {"msgId", "3"}, {"msg", "not Ada's"}});
    EXPECT_EQ(Post("MessageIsRead.php", "Ada", {{"msgId", "1"}}), "OK");
    EXPECT_EQ(Post("MessageIsViewed.php", "Ada", {{"msgId", "2"}}), "OK");
    EXPECT_EQ(Post("MessageIsRead.php", "Ada", {{"msgId", "3"}}), "NOT FIND");  // Bob's notice
    // sender, time, code, text, id, read, viewed; oldest first, so the newest becomes the top row.
    auto fields = [](const std::string& record) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t next; (next = record.find(F, at)) != std::string::npos; at = next + F.size())
            out.push_back(record.substr(at, next - at));
        out.push_back(record.substr(at));
        return out;
    };
    const std::string inbox = Post("GetUserMessage.php", "Ada", {});
    ASSERT_EQ(inbox.size() >= R.size() ? inbox.substr(inbox.size() - R.size()) : "", R) << inbox;
    const std::size_t cut = inbox.find(R);
    const std::string first = inbox.substr(0, cut);
    const std::string second = inbox.substr(cut + R.size(), inbox.size() - cut - 2 * R.size());
    std::vector<std::string> a = fields(first), b = fields(second);
    ASSERT_EQ(a.size(), 7u) << first;
    ASSERT_EQ(b.size(), 7u) << second;
    EXPECT_EQ((std::vector<std::string>{a[0], a[2], a[3], a[4], a[5], a[6]}),
              (std::vector<std::string>{"Rex", "9", "let me in", "1", "1", "0"}));
    EXPECT_EQ((std::vector<std::string>{b[0], b[2], b[3], b[4], b[5], b[6]}),
              (std::vector<std::string>{"Bob", "3", "talk?", "2", "0", "1"}));
    EXPECT_EQ(a[1].size(), 19u) << a[1];  // yyyy-MM-dd HH:mm:ss

    // The newest notice of one sender and code, whole, as the request readers take it apart.
    Post("PostUserMessage.php", "Rex", {{"nickto", "Ada"}, {"msgId", "4"}, {"msg", "platoon" + R + "2018090301"}});
    const std::string invite = Post("GetCustomUserMessage.php", "Ada", {{"fromnick", "Rex"}, {"messagetype", "4"}});
    EXPECT_EQ(fields(invite)[3], "platoon" + R + "2018090301") << invite;
    EXPECT_EQ(Post("GetCustomUserMessage.php", "Ada", {{"fromnick", "Bob"}, {"messagetype", "4"}}), "");
    EXPECT_EQ(Post("DeleteUserMessage.php", "Ada", {{"msgId", "2"}}), "OK");
    EXPECT_EQ(Post("GetUserMessage.php", "Ada", {}).find("talk?"), std::string::npos);
}

TEST_F(ChatBackendTest, KnownAccountsMustProveTheirNickAndScriptsStillAnswerFirst) {
    backend.AddCheckAccount("Rex", "rex-secret");
    EXPECT_EQ(Post("AddGlobalChat.php", "Rex", {{"text", "me"}}), "OK");  // the account's cipher goes along
    httplib::Client forger("127.0.0.1", backend.Port());
    auto forged = forger.Post("/game1.3/AddGlobalChat.php", "nick=Rex&nickcr=forged&text=as+Rex",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->body, "incorrect nick or password");
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Ada", {{"number", "50"}}), "Rex" + F + "me" + F + "1" + R);
    EXPECT_EQ(Post("AddGlobalChat.php", "", {{"text", "anonymous"}}), "Not nick");

    backend.Script("GetRpc.php", FixtureReply::Ok("1; DROP"));
    EXPECT_EQ(Post("GetRpc.php", "Ada", {{"msgid", "AddUserToWar"}, {"random", "1"}, {"fromnick", "Rex"}}), "1; DROP");
    EXPECT_EQ(Post("LogIn.php", "Ada", {}), "NOT NICK");  // the real service answers what it serves
}

// The game's own requests and readers on both ends: what one player posts, the other one reads.
class ChatBackendGameTest : public CommunityBackendTest {
protected:
    void SetUp() override {
        CommunityBackendTest::SetUp();
        backend.ServeChat();
    }
};

TEST_F(ChatBackendGameTest, PostedPrivateLineReachesTheOtherPlayersReader) {
    Exchange("AddPrivateChat.php", [&] { b->SendPrivateMessage("see you", "Ada"); });
    platform::Preferences::SetString("pnkn", "Ada");
    Exchange("GetPrivateChatMessage.php", [&] { b->RecievePrivateMessage(0, "Rex"); });
    EXPECT_EQ(requests->PrivateMessages, std::vector<std::string>{"Rex" + F + "Ada" + F + "see you"});
    EXPECT_EQ(ChatManager::lastPrivateMessage(), 1);
}

} // namespace
} // namespace zv::test
