/*
 * Runs BackEndManager against a scripted backend and checks what reached it, what was logged and
 * what was stored. A typical test scripts the replies and stored credentials first, creates the
 * component through Make, starts a call and lets Deliver pump frames until a condition holds.
 * Deliver keeps game time still, so waiting for a reply cannot trigger a retry; tests of the retry
 * loop move the game clock themselves with RunFor. Most expectations concern order and privacy:
 * form fields keep their sequence, while passwords and queries stay out of the log.
 */
#include "backend/BackEndManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "core/AppManager.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"

namespace zv::test {
namespace {

using platform::Preferences;

class BackEndManagerTest : public EngineTest {
protected:
    // The base class sets up the engine first; the redirect to the fixture follows, before a test
    // can create a manager and send something.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
    }
    // Adds the component to a scene object with the name the manager is looked up by, then runs
    // one frame. The Instance check proves that the lookup finds this very component, and also
    // leaves it found for later calls.
    BackEndManager& Make() {
        auto& b = engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
        EXPECT_EQ(BackEndManager::Instance(), &b);
        return b;
    }
    // Real time passes for the socket while game time stands still.
    bool Deliver(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // Builds the release path by hand, so Post can be tested apart from BuildBackendUrl. A test
    // build has a further "devel/" after "game1.3/".
    std::string Url(const std::string& endpoint) const { return backend.BaseUrl() + "game1.3/" + endpoint; }

    BackendFixture backend;
};

// Pins the rules of PostParams: an empty or absent name is dropped with a log line, an absent
// value is sent as an empty string, and a repeated name throws. Of the six Add calls, three fields
// remain.
TEST_F(BackEndManagerTest, FormFieldsGoOutInTheOrderAddedWithoutEmptyNames) {
    backend.Script("Echo.php", FixtureReply::Ok("OK"));
    Make();
    BackEndManager::PostParams p;
    p.Add("a", "1");
    p.Add("", "lost");
    p.Add(std::nullopt, "lost too");
    p.Add("nick", std::nullopt);
    p.Add("c", "3");
    // One message for the empty name and one for the absent name; the absent value of "nick" is no
    // error.
    EXPECT_EQ(log->Count("PostParams.Add failed empty key."), 2);
    EXPECT_THROW(p.Add("a", "again"), std::invalid_argument);

    auto request = BackEndManager::Post(Url("Echo.php"), p);
    ASSERT_TRUE(Deliver([&] { return request->IsDone(); }));
    auto seen = backend.Requests("Echo.php");
    ASSERT_EQ(seen.size(), 1u);
    // Comparing the whole list checks order as well as content. It also shows that the rejected
    // second "a" did not replace the value "1".
    platform::HttpFields expected = {{"a", "1"}, {"nick", ""}, {"c", "3"}};
    EXPECT_EQ(seen[0].fields, expected);
}

TEST_F(BackEndManagerTest, NickcrDeciphersToTheNickUnderTheStoredPasswordKey) {
    backend.Script("SaveCoins.php", FixtureReply::Ok("OK"));
    // The nick mixes Cyrillic letters with characters that have a meaning in form encoding, such
    // as + = & and %. An escaping slip would split or alter the field.
    const std::string nick = "Ёжик+/=&*#%#*";
    // The password has to be in the encrypted store before SaveCoins runs, since it is the key
    // that nickcr is enciphered with.
    DaoManagerEncrypted().WriteString("psw", "s3cret-Pass");
    Preferences::SetString("pnkn", nick);
    auto& b = Make();
    b.SaveCoins(1500);
    ASSERT_TRUE(Deliver([&] { return log->Contains("Coins savedOK"); }));

    auto seen = backend.Requests("SaveCoins.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].FieldNames(), (std::vector<std::string>{"nick", "nickcr", "coins", "ver"}));
    EXPECT_EQ(seen[0].Field("nick"), nick);
    EXPECT_EQ(seen[0].Field("coins"), "1500");
    EXPECT_EQ(seen[0].Field("ver"), "233");
    EXPECT_EQ(BackendFixture::Decipher("s3cret-Pass", seen[0].Field("nickcr")), nick);
    // Deciphering under a wrong key must not give the nick, which shows that the field really
    // depends on the password.
    EXPECT_NE(BackendFixture::Decipher("another", seen[0].Field("nickcr")), nick);
    EXPECT_FALSE(log->ContainsSubstring("s3cret"));
}

// With no password stored, the account id falls back to the mail with its capitals kept. Both
// sides of the cipher need that exact spelling as the key.
TEST_F(BackEndManagerTest, WithoutPasswordTheMailKeysTheAccountCipher) {
    Preferences::SetString("mail", "Pilot@Example.org");
    EXPECT_EQ(BackEndManager::GetAccountId(), "Pilot@Example.org");
    std::string sealed = BackEndManager::AccountCryptor().Encrypt("Rex");
    EXPECT_EQ(BackendFixture::Decipher("Pilot@Example.org", sealed), "Rex");
}

// A password found in plain form is returned and rewritten enciphered under the same "psw" key.
// The second GetAccountId call reads the new form, so the move is logged once and not repeated.
TEST_F(BackEndManagerTest, PlainPasswordMovesToTheEncryptedStoreOnce) {
    Preferences::SetString("psw", "old-plain");
    EXPECT_EQ(BackEndManager::GetAccountId(), "old-plain");
    EXPECT_NE(Preferences::GetString("psw"), "old-plain");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "old-plain");
    EXPECT_FALSE(log->ContainsSubstring("old-pl"));
    EXPECT_EQ(BackEndManager::GetAccountId(), "old-plain");
    EXPECT_EQ(log->Count("DaoManagerEncrypted: stored password moved to the encrypted store"), 1);
}

// The raw stored text is compared before and after the read, so a needless rewrite that changed
// the ciphertext would show up even though the password still reads correctly.
TEST_F(BackEndManagerTest, EncryptedPasswordIsLeftAsItIs) {
    DaoManagerEncrypted().WriteString("psw", "current");
    std::string sealed = Preferences::GetString("psw");
    EXPECT_EQ(BackEndManager::GetAccountId(), "current");
    EXPECT_EQ(Preferences::GetString("psw"), sealed);
    EXPECT_EQ(log->Count("DaoManagerEncrypted: stored password moved to the encrypted store"), 0);
}

// A failed upload sets the postUserError bit, and the retry loop clears that bit when it sends
// again. The first reply is a 500 and the second OK, so two requests in total is the correct
// result.
TEST_F(BackEndManagerTest, FailedUploadIsRetriedExactlyOnceFiveSecondsOfGameTimeLater) {
    backend.Script("UploadUserData.php", {FixtureReply::Status(500), FixtureReply::Ok("OK")});
    auto& b = Make();
    b.IsBestBackupUploaded = true;
    b.StartRoutine(b.PostUserInfo());
    ASSERT_TRUE(Deliver([&] { return b.transmissionError == BackEndManager::postUserError; }));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "UploadUserData.php error:500 Internal Server Error"));

    // Subtracting the time already elapsed brings the game clock to 4.9 s, however long the frames
    // before took. The next 0.2 s carries it to 5.1 s, across the five-second mark.
    RunFor(4.9 - engine::Time::TimeSinceStart());
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
    EXPECT_EQ(b.transmissionError, BackEndManager::postUserError);
    RunFor(0.2);
    // The bit is already clear before the reply to the retry is awaited.
    EXPECT_EQ(b.transmissionError, 0);
    ASSERT_TRUE(Deliver([&] { return log->Contains("Upload user data:OK"); }));
    // Twelve more seconds leave room for two further rounds of the loop, neither of which may
    // send.
    RunFor(12);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 2);
    EXPECT_EQ(b.transmissionError, 0);
}

// Both failures set the same bit, so they merge into one pending retry: two dropped requests plus
// one repeat make three.
TEST_F(BackEndManagerTest, TwoFailuresOfOneKindLeadToOneRetry) {
    backend.Script("UploadUserData.php", {FixtureReply::Dropped(), FixtureReply::Dropped(), FixtureReply::Ok("OK")});
    auto& b = Make();
    b.IsBestBackupUploaded = true;
    b.StartRoutine(b.PostUserInfo());
    b.StartRoutine(b.PostUserInfo());
    // Both failures must be in before the game clock moves; otherwise the loop could retry after
    // the first and the second would cause another repeat.
    ASSERT_TRUE(Deliver([&] { return log->Count("Upload user data:") == 2; }));
    EXPECT_EQ(b.transmissionError, BackEndManager::postUserError);
    RunFor(20);
    ASSERT_TRUE(Deliver([&] { return log->Contains("Upload user data:OK"); }));
    RunFor(10);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 3);
}

// The loop waits in scaled game time. With a scale of zero, even RunFor(30) brings no retry, and
// the pending bit is kept rather than lost.
TEST_F(BackEndManagerTest, RetryLoopStandsStillWhileGameTimeIsFrozen) {
    auto& b = Make();
    b.transmissionError = BackEndManager::uploadSetupError;
    engine::Time::TimeScale(0);
    RunFor(30);
    EXPECT_EQ(b.transmissionError, BackEndManager::uploadSetupError);
    EXPECT_EQ(backend.Count("UploadSetup.php"), 0);
}

TEST_F(BackEndManagerTest, BlankBestBackupReplyIsTrimmedToNoBackupAndUploadsTheProfile) {
    // The reply is whitespace alone. Trimmed, it is empty and means that there is no better
    // backup, so the local profile is uploaded instead.
    backend.Script("IsBetterBackup.php", FixtureReply::Ok(" \r\n\t"));
    backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
    auto& b = Make();
    b.IsBestBackupUploaded = false;
    b.SyncWithBackend();
    ASSERT_TRUE(Deliver([&] { return log->Contains("Upload user data:OK"); }));
    EXPECT_TRUE(b.IsBestBackupUploaded);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
}

// The backup text is profile data, so the log gets its size and not even its first eight
// characters. The spelling "lenght" has to match the logged message.
TEST_F(BackEndManagerTest, BestBackupReplyReachesTheLogByItsLengthOnly) {
    const std::string sealed = BackEndManager::AccountCryptor().Encrypt("{\"pnkn\":\"Rex\"}");
    backend.Script("IsBetterBackup.php", FixtureReply::Ok(sealed));
    auto& b = Make();
    b.IsBestBackupUploaded = false;
    b.SyncWithBackend();
    ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring("text lenght: "); }));
    EXPECT_TRUE(log->Contains("GetNewBestBackup text lenght: " + std::to_string(sealed.size())));
    EXPECT_FALSE(log->ContainsSubstring(sealed.substr(0, 8)));
}

// Finishes a request by hand, without a socket, to test the trimming alone.
TEST_F(BackEndManagerTest, RepliesAreTrimmedBeforeTheyAreCompared) {
    platform::HttpRequest r;
    r.Finish(200, "\t OK \r\n", "");
    EXPECT_EQ(BackEndManager::ReplyText(r), "OK");
}

TEST_F(BackEndManagerTest, TestBuildSendsUnderTheDevelPrefixAndLogsNoQuery) {
    AppManager::IsTestApp(true);
    backend.Script("SaveCoins.php", FixtureReply::Ok("OK"));
    auto& b = Make();
    // The returned address keeps its query, but the logged one is cut before the question mark, so
    // the id does not reach the log.
    std::string url = b.BuildBackendUrl("BackendMessage.php?vc=233&id=secretid");
    EXPECT_EQ(url, backend.BaseUrl() + "game1.3/devel/BackendMessage.php?vc=233&id=secretid");
    EXPECT_TRUE(log->Contains("BuildBackendUrl: " + backend.BaseUrl() + "game1.3/devel/BackendMessage.php"));
    EXPECT_FALSE(log->ContainsSubstring("secretid"));
    b.SaveCoins(5);
    ASSERT_TRUE(Deliver([&] { return backend.Count("SaveCoins.php") == 1; }));
    EXPECT_TRUE(backend.Requests("SaveCoins.php")[0].devel);
}

// A failed call gives one traffic line with the endpoint, field names and status, and the same
// line is sent to BackEndLog.php as "msg". That second request must not be logged itself, or
// reporting would feed on its own reports.
TEST_F(BackEndManagerTest, TrafficLogCarriesEndpointFieldNamesAndStatusOnly) {
    Preferences::SetInt("devlog", 1);
    Preferences::SetString("pnkn", "SecretNick");
    DaoManagerEncrypted().WriteString("psw", "pw-12345");
    backend.Script("ChangeAccountPrice.php", FixtureReply::Status(500, "no"));
    backend.Script("BackEndLog.php", FixtureReply::Ok(""));
    auto& b = Make();
    b.ChangeUserAccount("ADS Coins", 300);
    const std::string line = "Backend traffic: ChangeAccountPrice.php fields=nick,nickcr,type,price,ver status=500 failed";
    // The report leaves after the failed call has ended, so its arrival means that the lines
    // checked below have been written.
    ASSERT_TRUE(Deliver([&] { return backend.Count("BackEndLog.php") == 1; }));
    EXPECT_TRUE(log->Contains(line));
    EXPECT_TRUE(log->Contains("ChangeAccountPrice.php error:500 Internal Server Error"));
    EXPECT_EQ(backend.Requests("BackEndLog.php")[0].Field("msg"), line);
    EXPECT_FALSE(log->ContainsSubstring("pw-12345"));
    EXPECT_FALSE(log->ContainsSubstring("ADS Coins"));
    EXPECT_FALSE(log->ContainsSubstring("BackEndLog.php"));
}

TEST_F(BackEndManagerTest, NotReadyUntilTheInstanceIsFoundAndSignedIn) {
    // Make is not used here because it calls Instance, and this test needs the state before the
    // first lookup.
    engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    BackEndManager::IsReady(true);
    EXPECT_FALSE(BackEndManager::IsReady());
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "BackEndManager is not ready yet. Instance=null isReady=True"));
    // This call performs the lookup. IsReady does not do it, which is why the warning above says
    // Instance=null although the component exists.
    ASSERT_NE(BackEndManager::Instance(), nullptr);
    EXPECT_TRUE(BackEndManager::IsReady());
}

// With no scene object the lookup returns null and logs the reason, so a caller can test the
// pointer.
TEST_F(BackEndManagerTest, MissingSceneObjectGivesNoInstance) {
    EXPECT_EQ(BackEndManager::Instance(), nullptr);
    EXPECT_TRUE(log->ContainsSubstring("missing scene object BackEndManager"));
}

} // namespace
} // namespace zv::test

namespace zv::test {
namespace {

// The record goes to one fixed file of the data folder, without the addresses' queries.
TEST_F(BackEndManagerTest, FunctionRecordAppendsEachAddressWithoutItsQueryToTheDataFolder) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "zv-backend-functions";
    // The record is appended to, so leftovers of an earlier run would break the exact comparison
    // below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Settings::Set("data-folder", folder.string());
    // With false, nothing is written and the file is not even created.
    BackEndManager::WriteToFile(false, "http://127.0.0.1/LogIn.php");
    EXPECT_FALSE(std::filesystem::exists(folder / "Backend_functions.txt"));
    BackEndManager::WriteToFile(true, "http://127.0.0.1/BackendMessage.php?id=secret");
    BackEndManager::WriteToFile(true, "http://127.0.0.1/GetServerTime.php");
    std::ifstream in(folder / "Backend_functions.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "http://127.0.0.1/BackendMessage.php\nhttp://127.0.0.1/GetServerTime.php\n");
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}).size(), 1u);
}

// Has no SetUp of its own, so its test must call UseAsBackend before creating the manager.
class BackEndGamePropertiesTest : public EngineTest {
protected:
    BackendFixture backend;
};

TEST_F(BackEndGamePropertiesTest, GamePropertiesReplyIsStoredAsPlainIntegers) {
    backend.UseAsBackend();
    backend.Script("GetGameProperties.php", FixtureReply::Ok("proinbat:120&frcoins:1"));
    auto& b = engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    RunFrames(1);
    b.StartRoutine(b.GetGameProperties(false));
    // Waits for the last pair of the reply, "frcoins:1", before the earlier "proinbat:120" is
    // checked. Pairs are separated by & and split at the colon.
    ASSERT_TRUE(RunUntil([] { return platform::Preferences::GetInt("frcoins", 0) == 1; }, 10, 0.0f));
    EXPECT_EQ(platform::Preferences::GetInt("proinbat", 0), 120);
    EXPECT_TRUE(log->Contains("GetGameProperties: proinbat:120&frcoins:1"));
}

} // namespace
} // namespace zv::test
