/*
 * Tests the backend's request handling by calling the service directly, with no socket or HTTP
 * between. Each test posts form fields to an endpoint, checks the text or status of the reply, and
 * then asks the store whether anything changed. Most requests depend on an account made earlier in
 * the same test and on a cipher, the nick encrypted with its password, which stands in for the
 * password after sign-up. The last test goes past the service and checks the store's own write
 * lock.
 */
#include "backendserver/BackendService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "StoreTest.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {
namespace {

class BackendServiceTest : public StoreTest {
protected:
    // Puts the game's path prefix before the endpoint; tests of other paths call Answer
    // themselves.
    BackendService::Reply Post(const std::string& endpoint, const BackendService::Fields& fields) {
        return service->Answer("/game1.3/" + endpoint, fields);
    }
    static std::string Cipher(const std::string& password, const std::string& nick) { return Encryptor(password).Encrypt(nick); }
};

TEST_F(BackendServiceTest, AnAccountSignsInAndIsConfirmedOnlyWithItsOwnCipher) {
    EXPECT_EQ(Post("IsExistNick.php", {{"nick", "Rex"}}).text, "FALSE");
    EXPECT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "secret1"}}).text, "TRUE");
    // The name is taken, so the second password must not replace the first; the sign-in with
    // secret1 below proves that it did not.
    EXPECT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "other"}}).text, "FALSE");
    EXPECT_EQ(Post("IsExistNick.php", {{"nick", "Rex"}}).text, "TRUE");
    EXPECT_EQ(Post("LogIn.php", {{"ni", "Rex"}, {"nickcrypt", Cipher("secret1", "Rex")}}).text, "OK");
    EXPECT_EQ(Post("LogIn.php", {{"ni", "Rex"}, {"nickcrypt", Cipher("guess", "Rex")}}).text, "WRONG PASSWORD");
    // Sign-in tells an unknown nick from a wrong password, while CheckAuthValues below answers a
    // bad cipher with a plain "REFUSED".
    EXPECT_EQ(Post("LogIn.php", {{"ni", "Rox"}, {"nickcrypt", Cipher("secret1", "Rox")}}).text, "NOT NICK");
    EXPECT_EQ(Post("CheckAuthValues.php", {{"user1", "Rex"}, {"crc1", Cipher("secret1", "Rex")}}).text, "OK Rex");
    EXPECT_EQ(Post("CheckAuthValues.php", {{"user1", "Rex"}, {"crc1", ""}}).text, "REFUSED");
    EXPECT_EQ(Post("CheckAuthValues.php", {{"user1", "Rex"}, {"crc1", Cipher("guess", "Rex")}}).text, "REFUSED");
    // The password is never stored, nor anywhere in the log.
    for (auto& line : log->Texts()) EXPECT_EQ(line.find("secret1"), std::string::npos) << line;
}

TEST_F(BackendServiceTest, UploadsWithAForgedCipherStoreNothing) {
    ASSERT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "secret1"}}).text, "TRUE");
    // The right nick under the wrong password: well formed, but not what the account's digest was
    // made from.
    const std::string forged = Cipher("guess", "Rex");
    const std::string own = Cipher("secret1", "Rex");
    const BackendService::Fields result = {{"nick", "Rex"}, {"rona", "room1"}, {"gr", "Victory"}, {"co", "900"}, {"tc", "4900"}};
    // Takes the fields by value, so the shared result stays without a cipher and can be sent first
    // with the forged one and then with the right one.
    auto with = [](BackendService::Fields f, const std::string& cipher) {
        f.emplace_back("nickcr", cipher);
        return f;
    };
    EXPECT_EQ(Post("UploadGameResults.php", with(result, forged)).status, 403);
    EXPECT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", forged}, {"coins", "99999"}}).status, 403);
    EXPECT_EQ(Post("TankStatistic.php", {{"nick", "Rex"}, {"nickcr", forged}}).status, 403);
    EXPECT_EQ(store->ResultCount("Rex"), 0);
    // A new account starts at 0, so this shows that neither 4900 nor 99999 got through.
    EXPECT_EQ(store->Coins("Rex"), 0);
    EXPECT_EQ(store->UploadCount("Rex", "TankStatistic.php"), 0);

    EXPECT_EQ(Post("UploadGameResults.php", with(result, own)).text, "OK");
    EXPECT_EQ(store->ResultCount("Rex"), 1);
    // The balance becomes the reported total tc, 4900; the 900 in co is not added to it.
    EXPECT_EQ(store->Coins("Rex"), 4900);
    // The cipher is right here, so the request gets past the account check and fails on the
    // number: 400 instead of 403.
    EXPECT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "-5"}}).status, 400);
    EXPECT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "5000"}}).text, "OK");
    EXPECT_EQ(store->Coins("Rex"), 5000);
}

// Covers blanks at either end, control characters, the packed-name separator, 13 units, and a zero
// byte inside the nick.
TEST_F(BackendServiceTest, ANickTheGameCouldNotUseIsRefusedByEveryAccountRequest) {
    const std::string nicks[] = {" Rex", "Rex ", "Re\nx", "Rex\x01", "Rex.%$%.1", "Abcdefghijklm", std::string("Re\0x", 4)};
    for (const std::string& nick : nicks) {
        const std::string cipher = Cipher("secret1", nick);
        // An unusable nick is reported as taken, although no such account exists yet.
        EXPECT_EQ(Post("IsExistNick.php", {{"nick", nick}}).text, "TRUE") << nick;
        EXPECT_EQ(Post("CreateAccount.php", {{"ni", nick}, {"psw", "secret1"}}).text, "FALSE") << nick;
        EXPECT_FALSE(store->HasAccount(nick)) << nick;
        // An account of that name from before the rule holds no more.
        ASSERT_TRUE(store->CreateAccount(nick, DigestOf(cipher)));
        EXPECT_EQ(Post("LogIn.php", {{"ni", nick}, {"nickcrypt", cipher}}).text, "NOT NICK") << nick;
        EXPECT_EQ(Post("CheckAuthValues.php", {{"user1", nick}, {"crc1", cipher}}).text, "REFUSED") << nick;
        EXPECT_EQ(Post("SaveCoins.php", {{"nick", nick}, {"nickcr", cipher}, {"coins", "5"}}).status, 403) << nick;
        EXPECT_EQ(store->Coins(nick), 0) << nick;
    }
}

// Each request has one bad field and is otherwise valid, with the right cipher, so the 400 can be
// traced to that field. For results, tc and co take the bad value in turn.
TEST_F(BackendServiceTest, ANumberFieldThatIsNotWhollyANumberInRangeStoresNothing) {
    ASSERT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "secret1"}}).text, "TRUE");
    const std::string own = Cipher("secret1", "Rex");
    // Starts from 7 rather than 0, so that a bad number read as 0 and stored would show in the
    // balance.
    ASSERT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", "7"}}).text, "OK");
    const std::string bad[] = {"", std::string("\0", 1), std::string("4\0junk", 6), "4junk", " 4", "+4", "-5", "2147483648"};
    for (const std::string& number : bad) {
        EXPECT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", number}}).status, 400) << number;
        EXPECT_EQ(Post("UploadUserData.php", {{"nick", "Rex"}, {"nickcr", own}, {"coins", number}, {"cs", "backup"}}).status, 400)
            << number;
        EXPECT_EQ(Post("UploadGameResults.php",
                       {{"nick", "Rex"}, {"nickcr", own}, {"rona", "r"}, {"gr", "Victory"}, {"co", "1"}, {"tc", number}})
                      .status,
                  400)
            << number;
        EXPECT_EQ(Post("UploadGameResults.php",
                       {{"nick", "Rex"}, {"nickcr", own}, {"rona", "r"}, {"gr", "Victory"}, {"co", number}, {"tc", "9"}})
                      .status,
                  400)
            << number;
    }
    EXPECT_EQ(store->Coins("Rex"), 7);
    // The backup came in the same request as the bad coins, so the refusal must drop both.
    EXPECT_EQ(store->Backup("Rex"), "");
    EXPECT_EQ(store->ResultCount("Rex"), 0);
}

TEST_F(BackendServiceTest, ARequestItDoesNotServeGetsAnErrorAndOneLogLine) {
    // The second path has a known endpoint under the wrong prefix: the file name alone is not
    // enough.
    for (const std::string path : {"/game1.3/Unknown.php", "/elsewhere/LogIn.php"}) {
        // Lines from set-up or from the previous path would spoil the count of one.
        log->Clear();
        const BackendService::Reply reply = service->Answer(path, {{"psw", "secret1"}});
        EXPECT_EQ(reply.status, 404) << path;
        ASSERT_EQ(log->Texts().size(), 1u) << path;
        EXPECT_NE(log->Texts()[0].find("no such request: " + path), std::string::npos);
    }
    // The one request here in a subfolder of the prefix, and it needs neither account nor fields.
    EXPECT_EQ(service->Answer("/game1.3/devel/GetLastVersion.php", {}).text, BackendService::kLastVersion);
}

TEST_F(BackendServiceTest, TheStoreKeepsAccountsAcrossAReopen) {
    ASSERT_EQ(Post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "secret1"}}).text, "TRUE");
    ASSERT_EQ(Post("SaveCoins.php", {{"nick", "Rex"}, {"nickcr", Cipher("secret1", "Rex")}, {"coins", "7"}}).text, "OK");
    // From here on, the balance and the sign-in must come from what was written before the reopen.
    OpenStore();
    EXPECT_EQ(store->Coins("Rex"), 7);
    EXPECT_EQ(Post("LogIn.php", {{"ni", "Rex"}, {"nickcrypt", Cipher("secret1", "Rex")}}).text, "OK");
}

// Two writers add to one balance at once, the first pausing between its read and its write: the
// second waits for the first to finish, so neither addition is lost.
TEST_F(BackendServiceTest, ReadModifyWritesOnOneAccountAtOnceLoseNoUpdate) {
    // Nobody signs in here, so any text will do as the digest.
    ASSERT_TRUE(store->CreateAccount("Rex", "digest"));
    std::atomic<bool> firstHasRead = false;
    // The read and the write both happen inside one store->Write call, which is what keeps the
    // other thread out between them.
    auto addOne = [&](bool pause) {
        return store->Write([&] {
            const int coins = store->Coins("Rex").value_or(-1);
            if (pause) {
                // Set after the read and inside the write, so the second thread starts while the
                // first holds an old balance. Without exclusion both would read 0 and store 1.
                firstHasRead = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            return store->SetCoins("Rex", coins + 1);
        });
    };
    // A plain bool is enough, because it is read after the join of the thread that sets it.
    bool secondStored = false;
    std::thread first([&] { EXPECT_TRUE(addOne(true)); });
    while (!firstHasRead) std::this_thread::yield();
    std::thread second([&] { secondStored = addOne(false); });
    first.join();
    second.join();
    // The second writer had to wait up to 200 ms; it must come through that and store, not give up
    // because the store was busy.
    EXPECT_TRUE(secondStored);
    EXPECT_EQ(store->Coins("Rex"), 2);
}

} // namespace
} // namespace zv::backendserver
