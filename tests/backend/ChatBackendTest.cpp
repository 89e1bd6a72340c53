// The fixture's backend as the game's chat and community requests meet it: the local backend's own
// request handling over an in-memory store, and the clans the fixture still keeps itself.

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

TEST_F(ChatBackendTest, KnownAccountsMustProveTheirNickAndScriptsStillAnswerFirst) {
    backend.AddCheckAccount("Rex", "rex-secret");
    EXPECT_EQ(Post("AddGlobalChat.php", "Rex", {{"text", "me"}}), "OK");  // the account's cipher goes along
    httplib::Client forger("127.0.0.1", backend.Port());
    auto forged = forger.Post("/game1.3/AddGlobalChat.php", "nick=Rex&nickcr=forged&text=as+Rex",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 403);
    EXPECT_EQ(Post("GetNewGlobalChatMessage.php", "Ada", {{"number", "50"}}), "Rex" + F + "me" + F + "1" + R);
    EXPECT_EQ(Post("AddGlobalChat.php", "", {{"text", "anonymous"}}), "<403>");
    // A player the test did not register is held to the cipher he signed up with.
    EXPECT_EQ(Post("AddGlobalChat.php", "Ada", {{"text", "first"}}), "OK");
    auto impostor = forger.Post("/game1.3/AddGlobalChat.php", "nick=Ada&nickcr=forged&text=as+Ada",
                                "application/x-www-form-urlencoded");
    ASSERT_TRUE(impostor);
    EXPECT_EQ(impostor->status, 403);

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
