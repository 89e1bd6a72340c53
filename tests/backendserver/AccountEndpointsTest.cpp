/*
 * Sends account requests straight to the backend service's Answer, without a network, and reads
 * the outcome back through the account store and a record store laid over the same data. Requests
 * prove their sender by carrying the nick enciphered under the account's password, and the tests
 * usually send a forged cipher first, so that the absence of a record or a count of one also shows
 * that the refusal left nothing behind. Statuses tell refusals apart: 403 for a wrong cipher, 400
 * for a field of the wrong form and 409 for a valid request that the account's state does not
 * allow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTest.h"
#include "backendserver/AccountRecordStore.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {
namespace {

// Serves both as Rex's sign-in password and as the key for his enciphered fields.
const std::string kPassword = "secret1";

// A request as the game sends it for Rex, less the nick and its cipher.
struct Request {
    std::string endpoint;
    // The names of the nick and cipher fields are kept per request because endpoints differ: some
    // requests below use ni, nickcrypt or nicr instead.
    std::string nickField;
    std::string cipherField;
    BackendService::Fields fields;
};

// Every test starts with Rex's account, created through the service itself, so that his later
// ciphers are checked against a real sign-up.
class AccountEndpointsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", kPassword}}).text, "TRUE");
        // Built over the store that the tests also query directly, so that it sees what the
        // service has written.
        records = std::make_unique<AccountRecordStore>(*store);
    }
    void TearDown() override {
        // The record store was built from *store, so it goes before the base class takes its own
        // objects down.
        records.reset();
        StoreTest::TearDown();
    }
    BackendService::Reply Post(const std::string& endpoint, const BackendService::Fields& fields) {
        return service->Answer("/game1.3/" + endpoint, fields);
    }
    // The tests compare stored text with freshly made ciphers, so they rely on the same text and
    // password giving the same cipher each time.
    static std::string Cipher(const std::string& text, const std::string& password = kPassword) {
        return Encryptor(password).Encrypt(text);
    }
    // Puts the nick, its cipher and the version before the payload. Another password changes only
    // the nick's cipher; the payload stays enciphered under kPassword, so a refusal is due to the
    // signature alone.
    static BackendService::Fields Signed(const Request& r, const std::string& password = kPassword) {
        BackendService::Fields f = {{r.nickField, "Rex"}, {r.cipherField, Cipher("Rex", password)}, {"ver", "233"}};
        f.insert(f.end(), r.fields.begin(), r.fields.end());
        return f;
    }
    // Changes a field that is already there and adds nothing when the name is missing, so a
    // misspelt name would send the request unchanged. The fields are taken by value, which leaves
    // the caller's copy alone.
    static BackendService::Fields With(BackendService::Fields f, const std::string& name, const std::string& value) {
        for (auto& [n, v] : f)
            if (n == name) v = value;
        return f;
    }

    std::unique_ptr<AccountRecordStore> records;
};

// Other tests pick requests by position, such as 2 for TankUpgrades.php and 7 for ClickAds.php, so
// new entries belong at the end.
const std::vector<Request>& RecordRequests() {
    static const std::vector<Request> requests = {
        {"UploadSetup.php", "nick", "nickcr",
         {{"mail", Encryptor(kPassword).Encrypt("rex@example.org")}, {"iva", Encryptor(kPassword).Encrypt("False")},
          {"jb", Encryptor(kPassword).Encrypt("0")}, {"fb", Encryptor(kPassword).Encrypt("1")},
          {"mus", Encryptor(kPassword).Encrypt("True")}, {"vm", Encryptor(kPassword).Encrypt("English")},
          {"vme", Encryptor(kPassword).Encrypt("True")}, {"gq", Encryptor(kPassword).Encrypt("False")},
          {"as", Encryptor(kPassword).Encrypt("1.5")}, {"did", Encryptor(kPassword).Encrypt("none")},
          {"autoaim", "True"}, {"semiaim", "2"}, {"acty", "0"}}},
        {"UploadSetupBlaster.php", "nick", "nickcr",
         {{"blaster1", Encryptor(kPassword).Encrypt("1")}, {"blaster2", Encryptor(kPassword).Encrypt("2")},
          {"blaster3", Encryptor(kPassword).Encrypt("3")}, {"blaster4", Encryptor(kPassword).Encrypt("4")},
          {"blaster5", Encryptor(kPassword).Encrypt("5")}, {"blaster6", Encryptor(kPassword).Encrypt("6")},
          {"blaster7", Encryptor(kPassword).Encrypt("7")}, {"blaster9", Encryptor(kPassword).Encrypt("9")}}},
        {"TankUpgrades.php", "nick", "nickcr",
         {{"acty", "0"}, {"coin", Encryptor(kPassword).Encrypt("3900")}, {"mail", Encryptor(kPassword).Encrypt("")},
          {"fp", Encryptor(kPassword).Encrypt("1")}, {"pr", Encryptor(kPassword).Encrypt("0")},
          {"cs", Encryptor(kPassword).Encrypt("0")}, {"mo", Encryptor(kPassword).Encrypt("0")},
          {"vr", Encryptor(kPassword).Encrypt("0")}, {"tid", Encryptor(kPassword).Encrypt("10101")}}},
        {"SaveTapPointer.php", "nick", "nickcr", {{"heha", "12"}}},
        {"SaveGold.php", "nick", "nickcr", {{"gold", "40"}}},
        {"SavePlatinumBattles.php", "nick", "nickcr", {{"battles", "3"}}},
        {"ChangeEmail.php", "nick", "nickcr",
         {{"acty", "0"}, {"mail", Encryptor(kPassword).Encrypt("old@example.org")}, {"nmail", Encryptor(kPassword).Encrypt("New@example.org")}}},
        {"ClickAds.php", "nick", "nickcr", {{"id", Encryptor(kPassword).Encrypt("Rex")}, {"did", "none"}, {"rona", "room-5fdbd743"}}},
        {"PostFacebook.php", "nick", "nickcr", {}},
    };
    return requests;
}

// The name a record is stored under. This is the endpoint, except that vehicle upgrades add a
// space and the enciphered vehicle id, which gives each vehicle a record of its own.
std::string KindOf(const Request& r) {
    return r.endpoint == "TankUpgrades.php" ? r.endpoint + " " + Encryptor(kPassword).Encrypt("10101") : r.endpoint;
}

TEST_F(AccountEndpointsTest, EachRecordIsStoredUnderItsOwnCipherOnlyAndReplacesTheLast) {
    for (const Request& r : RecordRequests()) {
        EXPECT_EQ(Post(r.endpoint, Signed(r, "guess")).status, 403) << r.endpoint;
        // Has to be checked before the valid request below, which creates the record.
        EXPECT_FALSE(records->Record("Rex", KindOf(r))) << r.endpoint;
        const BackendService::Reply reply = Post(r.endpoint, Signed(r));
        EXPECT_EQ(reply.status, 200) << r.endpoint;
        EXPECT_EQ(reply.text, "OK") << r.endpoint;
        const std::optional<std::string> stored = records->Record("Rex", KindOf(r));
        ASSERT_TRUE(stored) << r.endpoint;
        // Only the payload is kept: neither the nick's cipher nor the version.
        EXPECT_EQ(stored->find(Cipher("Rex")), std::string::npos) << r.endpoint;
        EXPECT_EQ(stored->find("ver="), std::string::npos) << r.endpoint;
    }
    // The loop above has left gold=40 in this record.
    ASSERT_EQ(Post("SaveGold.php", {{"nick", "Rex"}, {"nickcr", Cipher("Rex")}, {"gold", "41"}}).text, "OK");
    // A record holds one name=value line per field. Comparing the whole text shows that 41 took
    // the place of 40 and was not appended to it.
    EXPECT_EQ(records->Record("Rex", "SaveGold.php"), "gold=41\n");
}

TEST_F(AccountEndpointsTest, EachVehicleKeepsItsOwnUpgradeRecordUpToTheAccountsBound) {
    const Request& upgrades = RecordRequests()[2];
    // Guards the fixed position used above against a reordered list.
    ASSERT_EQ(upgrades.endpoint, "TankUpgrades.php");
    // Both values are enciphered, as the game sends them, and the cipher of the id also becomes
    // part of the record's name.
    auto forVehicle = [&](int tankId, const std::string& fp) {
        return With(With(Signed(upgrades), "tid", Cipher(std::to_string(tankId))), "fp", Cipher(fp));
    };
    ASSERT_EQ(Post("TankUpgrades.php", forVehicle(10101, "1")).text, "OK");
    ASSERT_EQ(Post("TankUpgrades.php", forVehicle(10102, "3")).text, "OK");
    // Replaces the first upload for 10101, so three uploads leave two records.
    ASSERT_EQ(Post("TankUpgrades.php", forVehicle(10101, "2")).text, "OK");
    const std::string first = records->Record("Rex", "TankUpgrades.php " + Cipher("10101")).value_or("");
    // The line break makes the match cover the whole value, not just the start of a longer cipher.
    EXPECT_NE(first.find("fp=" + Cipher("2") + "\n"), std::string::npos);
    EXPECT_NE(records->Record("Rex", "TankUpgrades.php " + Cipher("10102")).value_or("").find("fp=" + Cipher("3")),
              std::string::npos);

    // A client inventing vehicles fills its own account's 256 records and no more.
    int stored = 2;
    // Tries 256 new vehicles, 20001 to 20256. With two records already there, 254 fit and the last
    // two are refused, so the count ends at 2 + 254 = 256.
    for (int tankId = 1; tankId <= 256; ++tankId) stored += Post("TankUpgrades.php", forVehicle(20000 + tankId, "1")).status == 200;
    EXPECT_EQ(stored, 256);
    EXPECT_EQ(Post("TankUpgrades.php", forVehicle(30000, "1")).status, 409);
    EXPECT_FALSE(records->Record("Rex", "TankUpgrades.php " + Cipher("30000")));
    // A full account can still replace a record it already has, because that adds none.
    EXPECT_EQ(Post("TankUpgrades.php", forVehicle(10101, "4")).text, "OK");
}

TEST_F(AccountEndpointsTest, AFieldNotOfItsFormRefusesTheRequestAndStoresNothing) {
    struct Case {
        // Position in RecordRequests(), so reordering that list would pair these fields with the
        // wrong requests.
        std::size_t request;
        const char* field;
        std::string value;
    };
    // Each value misses its form in one way: just out of range, as with semiaim 3 or 2147483648,
    // one past the largest 32-bit integer; in the wrong case, as with true for True; too long, at
    // 257 or 65 characters; or holding a space, line break or zero byte. The explicit length 5
    // keeps that zero byte in the string.
    const Case cases[] = {
        {0, "semiaim", "3"},
        {0, "semiaim", "-1"},
        {0, "autoaim", "true"},
        {0, "iva", "not a cipher!"},
        {0, "vm", std::string(257, 'A')},
        {1, "blaster9", "QUJD\n"},
        {2, "tid", "a b"},
        {3, "heha", "1x"},
        {4, "gold", "-1"},
        {5, "battles", "2147483648"},
        {6, "nmail", std::string("QUJD\0", 5)},
        {7, "rona", "room\n1"},
        {7, "rona", std::string(65, 'r')},
    };
    for (const Case& c : cases) {
        const Request& r = RecordRequests()[c.request];
        // The signature is valid, so the 400 comes from the changed field.
        EXPECT_EQ(Post(r.endpoint, With(Signed(r), c.field, c.value)).status, 400) << r.endpoint << " " << c.field;
        EXPECT_FALSE(records->Record("Rex", KindOf(r))) << r.endpoint << " " << c.field;
    }
}

TEST_F(AccountEndpointsTest, ABoosterPurchaseTakesItsPriceFromTheBalanceAndOneTheBalanceDoesNotCoverTakesNothing) {
    const std::string own = Cipher("Rex");
    // Enough for one purchase but not two: 2000 - 1500 leaves 500, which the second purchase
    // cannot cover.
    ASSERT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "2000"}}).text, "OK");
    // The high-explosive shells cost 1500 on the first-tier starting vehicle.
    auto buy = [&](const std::string& booster, const std::string& tank, const std::string& cipher) {
        return Post("PurchaseBooster.php", {{"nick", "Rex"}, {"nickcr", cipher}, {"ver", "233"}, {"booster", booster}, {"tank", tank}});
    };
    EXPECT_EQ(buy("2", "10101", Cipher("Rex", "guess")).status, 403);
    EXPECT_EQ(buy("2", "10101", own).text, "OK");
    EXPECT_EQ(store->Coins("Rex"), 500);
    const BackendService::Reply refused = buy("2", "10101", own);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.text, "NOT ENOUGH COINS");
    EXPECT_EQ(store->Coins("Rex"), 500);
    // Neither the forged request nor the one the balance did not cover counts as a purchase.
    EXPECT_EQ(records->PurchaseCount("Rex", "booster"), 1);

    // Booster numbers outside the known ones, an unknown, negative or empty vehicle, and text in
    // place of a number.
    for (const auto& [booster, tank] : std::vector<std::pair<std::string, std::string>>{
             {"0", "10101"}, {"21", "10101"}, {"2", "999999"}, {"2", "-10101"}, {"2", ""}, {"x", "10101"}}) {
        // With only 500 left, a well-formed purchase was answered with 409 above. A 400 here shows
        // that the arguments are judged before the balance.
        EXPECT_EQ(buy(booster, tank, own).status, 400) << booster << " " << tank;
    }
    EXPECT_EQ(store->Coins("Rex"), 500);
    EXPECT_EQ(records->PurchaseCount("Rex", "booster"), 1);
}

TEST_F(AccountEndpointsTest, AVehiclePurchaseAndACoinChangeAreRecordedForTheirOwnAccountOnly) {
    // Has no nickcr yet; signedAs adds it, so the same fields can go out forged or genuine. The
    // vehicle id and coins travel enciphered here, while the coin change below sends its type and
    // price as plain text.
    const BackendService::Fields vehicle = {{"nick", "Rex"}, {"coin", Cipher("100")}, {"tank", Cipher("10102")},
                                            {"mail", Cipher("")}, {"ver", "233"}, {"acty", "0"}};
    auto signedAs = [](BackendService::Fields f, const std::string& cipher) {
        f.emplace_back("nickcr", cipher);
        return f;
    };
    EXPECT_EQ(Post("PurchaseTank.php", signedAs(vehicle, Cipher("Rex", "guess"))).status, 403);
    EXPECT_EQ(Post("PurchaseTank.php", signedAs(With(vehicle, "tank", ""), Cipher("Rex"))).status, 400);
    EXPECT_EQ(Post("PurchaseTank.php", signedAs(vehicle, Cipher("Rex"))).text, "OK");
    // Only the accepted request counts, not the forged one or the one with an empty vehicle.
    EXPECT_EQ(records->PurchaseCount("Rex", "vehicle"), 1);

    // The negative price is valid: a coin change may go either way, as long as it is a whole
    // number within 32 bits.
    const BackendService::Fields change = {{"nick", "Rex"}, {"type", "Create Clan"}, {"price", "-1000000"}, {"ver", "233"}};
    EXPECT_EQ(Post("ChangeAccountPrice.php", signedAs(change, Cipher("Rex", "guess"))).status, 403);
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"type", ""}, {"type", "Ads\nCoins"}, {"price", "1.5"}, {"price", "2147483648"}}) {
        EXPECT_EQ(Post("ChangeAccountPrice.php", signedAs(With(change, field, value), Cipher("Rex"))).status, 400) << value;
    }
    // The balance is set high enough that applying the change would show: 1200000 - 1000000 would
    // leave 200000.
    ASSERT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", Cipher("Rex")}, {"coins", "1200000"}}).text, "OK");
    EXPECT_EQ(Post("ChangeAccountPrice.php", signedAs(change, Cipher("Rex"))).text, "OK");
    // One record after six requests: one forged, four with a bad field and one accepted.
    EXPECT_EQ(records->CoinChangeCount("Rex"), 1);
    // The balance arrives with the coin uploads; the change is not taken a second time.
    EXPECT_EQ(store->Coins("Rex"), 1200000);
}

TEST_F(AccountEndpointsTest, ASocialAccountLinksToOneAccountAndAnotherOnesLinkIsAnError) {
    ASSERT_EQ(Post("CreateAccount.php", {{"ni", "Max"}, {"psw", "other1"}}).text, "TRUE");
    // Here the nick's cipher travels as nickcrypt. The password is a parameter so that Max can
    // sign with his own.
    auto link = [&](const std::string& nick, const std::string& password, const std::string& socialId) {
        return Post("MigrateToGoogle.php", {{"nick", nick}, {"acty", "1"}, {"goog", socialId}, {"ver", "233"},
                                            {"sNick", ""}, {"nickcrypt", Cipher(nick, password)}});
    };
    EXPECT_EQ(link("Rex", "guess", "g-1").status, 403);
    // A forged request must not claim the social account, or its rightful owner would be refused
    // later.
    EXPECT_FALSE(records->SocialLinkOwner("g-1"));
    EXPECT_EQ(link("Rex", kPassword, "g-1").text, "OK");
    // Linking the same pair again succeeds, so a repeated request does no harm.
    EXPECT_EQ(link("Rex", kPassword, "g-1").text, "OK");
    // The game answers any other text by wiping its profile: another account's link is an HTTP error.
    const BackendService::Reply taken = link("Max", "other1", "g-1");
    EXPECT_EQ(taken.status, 409);
    // The refused attempt has not moved the link to Max.
    EXPECT_EQ(records->SocialLinkOwner("g-1"), "Rex");
    // Max can still link a different social account, so the refusal concerned g-1 and not him.
    EXPECT_EQ(link("Max", "other1", "g-2").text, "OK");
    // An empty id, one with a line break and one of 65 characters.
    for (const std::string& bad : {std::string(""), std::string("g\n1"), std::string(65, 'g')})
        EXPECT_EQ(link("Rex", kPassword, bad).status, 400);
}

// The new password and nick come enciphered under the old password, which the backend never
// keeps: taking the change would leave an account nobody can sign in to.
TEST_F(AccountEndpointsTest, APasswordOrNickChangeIsRefusedAndTheOldSignInStillHolds) {
    const BackendService::Fields password = {{"nick", "Rex"}, {"acty", "0"}, {"mail", Cipher("")},
                                             {"npsw", Cipher("newsecret")}, {"nickcrypt", Cipher("Rex")}, {"ver", "233"}};
    const BackendService::Fields nick = {{"nick", "Rex"}, {"acty", "0"}, {"mail", Cipher("")}, {"nnick", Cipher("Rexx")},
                                         {"nickcrypt", Cipher("Rex")}, {"ver", "233"}, {"coins", "0"}, {"free", "1"}};
    // Both requests carry the nick's cipher as nickcrypt, so one loop can forge it and then send
    // it unchanged.
    for (const auto& [endpoint, fields] : {std::pair{"ChangePassword.php", password}, std::pair{"ChangeNick.php", nick}}) {
        // The signature is checked first: a forged request gets 403, not the 409 that a genuine
        // one receives.
        EXPECT_EQ(Post(endpoint, With(fields, "nickcrypt", Cipher("Rex", "guess"))).status, 403) << endpoint;
        const BackendService::Reply reply = Post(endpoint, fields);
        EXPECT_EQ(reply.status, 409) << endpoint;
        EXPECT_NE(reply.text, "OK") << endpoint;
    }
    // The cipher under the old password still signs in, so the refused change has not touched the
    // account.
    EXPECT_EQ(Post("LogIn.php", {{"ni", "Rex"}, {"nickcrypt", Cipher("Rex")}}).text, "OK");
    EXPECT_FALSE(store->HasAccount("Rexx"));
    // The new password must not show up in the log as plain text either.
    for (auto& line : log->Texts()) EXPECT_EQ(line.find("newsecret"), std::string::npos) << line;
}

TEST_F(AccountEndpointsTest, DiagnosticsVersionsAndMailRequestsAreAnsweredWithoutLoggingWhatTheyCarry) {
    struct Case {
        const char* endpoint;
        BackendService::Fields fields;
        const char* reply;
    };
    // Also searched for in the log below, because together with the nick this cipher is what makes
    // a request count as Rex's.
    const std::string own = Cipher("Rex");
    // The words private-text mark the content that must not reach the log, both in plain fields
    // and inside a cipher.
    const Case cases[] = {
        {"Analytics.php", {{"text", "Bad Ping private-text"}, {"ver", "233"}}, "OK"},
        {"LogDebugNet.php",
         {{"rona", "r"}, {"mnick", "Rex"}, {"onick", "Max"}, {"type", "2"}, {"text", "Max ActualHp:12 private-text"},
          {"score", "3 : 2"}, {"isteama", "True"}, {"isai", "False"}},
         "OK"},
        {"BackEndLog.php", {{"msg", "private-text"}, {"nick", "Rex"}, {"nickcr", own}, {"ver", "233"}}, "OK"},
        {"LastVersion.php", {{"vc", "233"}, {"b", "77"}}, "233*#%#*2018090301"},
        {"GetGameProperties.php", {{"ver", "233"}}, ""},
        {"BackendMessage.php", {{"vc", "233"}, {"lbm", "0"}, {"lng", "English"}, {"id", own}, {"b", "5"}}, ""},
        {"SendUserInfo.php", {{"nick", "Rex"}, {"mail", Cipher("rex@example.org")}, {"crc", Cipher("private-text")}}, "NOT SENT"},
        {"ForgotPassword.php", {{"ni", "Rex"}, {"mail", Encryptor("rex@example.org").Encrypt("rex@example.org")}}, "NOT SENT"},
    };
    for (const Case& c : cases) {
        const BackendService::Reply reply = Post(c.endpoint, c.fields);
        // Mail requests get status 200 as well; only the text NOT SENT says that no mail went out.
        EXPECT_EQ(reply.status, 200) << c.endpoint;
        EXPECT_EQ(reply.text, c.reply) << c.endpoint;
    }
    // A log message that names an account still needs that account's valid cipher.
    EXPECT_EQ(Post("BackEndLog.php", {{"msg", "m"}, {"nick", "Rex"}, {"nickcr", Cipher("Rex", "guess")}}).status, 403);
    // Runs after all the requests, so it covers the refused one too.
    for (auto& line : log->Texts()) {
        EXPECT_EQ(line.find("private-text"), std::string::npos) << line;
        EXPECT_EQ(line.find(own), std::string::npos) << line;
    }
}

TEST_F(AccountEndpointsTest, StatisticsAchievementsAndMedalsAreKeptUnderTheirOwnCipherOnly) {
    for (const char* endpoint : {"TankStatistic.php", "UploadUserAchievement.php", "UploadUserMedals.php"}) {
        EXPECT_EQ(Post(endpoint, {{"nick", "Rex"}, {"nickcr", Cipher("Rex", "guess")}, {"ver", "233"}}).status, 403) << endpoint;
        // Uploads are counted per account and endpoint, so the 0 here and the 1 below belong to
        // this endpoint alone.
        EXPECT_EQ(store->UploadCount("Rex", endpoint), 0) << endpoint;
        EXPECT_EQ(Post(endpoint, {{"nick", "Rex"}, {"nickcr", Cipher("Rex")}, {"ver", "233"}}).text, "OK") << endpoint;
        EXPECT_EQ(store->UploadCount("Rex", endpoint), 1) << endpoint;
    }
    EXPECT_EQ(Post("IsBetterBackup.php", {{"ni", "Rex"}, {"nicr", Cipher("Rex", "guess")}}).status, 403);
    const BackendService::Reply noBetter = Post("IsBetterBackup.php", {{"ni", "Rex"}, {"nicr", Cipher("Rex")}});
    EXPECT_EQ(noBetter.status, 200);
    // Without a better backup the answer is an empty text with status 200, which keeps it apart
    // from the 403 for a wrong cipher.
    EXPECT_EQ(noBetter.text, "");
}

TEST_F(AccountEndpointsTest, AnAccountCopyUnderTheSecondNameIsStoredLikeTheUpload) {
    const std::string own = Cipher("Rex");
    EXPECT_EQ(Post("BackupAccount.php", {{"nick", "Rex"}, {"nickcr", Cipher("Rex", "guess")}, {"coins", "9"}, {"cs", "b"}}).status, 403);
    // A negative balance is refused as malformed even under the right cipher.
    EXPECT_EQ(Post("BackupAccount.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "-9"}, {"cs", "b"}}).status, 400);
    EXPECT_EQ(Post("BackupAccount.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "4100"}, {"cs", "backup"}}).text, "OK");
    // The coins become the account's balance, and the cs field is kept unchanged as its backup.
    EXPECT_EQ(store->Coins("Rex"), 4100);
    EXPECT_EQ(store->Backup("Rex"), "backup");
}

} // namespace
} // namespace zv::backendserver
