// The game's clan tab against the local backend itself, its HTTP server and its request handling
// over a store file, as zelvantor-backend runs them: the clan founded for its price, its list,
// its chat both ways, and the server clock the war tab pairs with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ClanRoomFixture.h"
#include "backendserver/BackendHttpServer.h"
#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "engine/Settings.h"
#include "menu/MenuManager.h"

namespace zv::test {
namespace {

class ClanOnLocalBackendTest : public ClanRoomTest {
protected:
    void SetUp() override {
        ClanRoomTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("zelvantor-clan-backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::string error;
        store = backendserver::BackendStore::Open(folder.string(), error);
        ASSERT_TRUE(store) << error;
        service = std::make_unique<backendserver::BackendService>(*store);
        backendserver::BackendHttpConfig config;
        config.port = 0;
        server = std::make_unique<backendserver::BackendHttpServer>(*service, config);
        ASSERT_TRUE(server->Start(error)) << error;
        engine::Settings::Set("backend-url", "http://127.0.0.1:" + std::to_string(server->Port()) + "/");
        // Rex's account as his sign-up made it, with the coins his backups reported.
        ASSERT_TRUE(store->CreateAccount("Rex", backendserver::DigestOf(BackEndManager::AccountCryptor().Encrypt("Rex"))));
        ASSERT_TRUE(store->SetCoins("Rex", 1500000));
        engine().CreateObject("Words").AddComponent<VulgarWordList>();
        PropertiesManager::Coins(1500000);
        clan->HasClan(false);
    }
    void TearDown() override {
        server.reset();
        service.reset();
        store.reset();
        std::filesystem::remove_all(folder);
        ClanRoomTest::TearDown();
    }

    std::filesystem::path folder;
    std::unique_ptr<backendserver::BackendStore> store;
    std::unique_ptr<backendserver::BackendService> service;
    std::unique_ptr<backendserver::BackendHttpServer> server;
};

TEST_F(ClanOnLocalBackendTest, AClanFoundedOnTheBackendIsPaidForLoadedAndChattedIn) {
    clan->ClanName->SetText("Steel Bears");
    clan->ClanShortcut->SetText("STB");
    clan->ButtonCreateClan->GetComponent<engine::Button>()->onClick.Invoke();
    Settle();
    EXPECT_EQ(store->Coins("Rex"), 500000);
    EXPECT_EQ(clan->ClanNameString, "Steel Bears");
    EXPECT_EQ(clan->ClanShortcutString, "STB");
    ASSERT_TRUE(clan->MyUser);
    EXPECT_EQ(clan->MyUser->UserFunction(), StaticIdentifiers::GeneralID);

    clan->EnterMessage->SetText("hello bears");
    clan->SendClanMessage();
    Settle();
    clan->GetNewClanMessages();
    Settle();
    EXPECT_EQ(clan->lastClanMessage, 1);
    EXPECT_TRUE(log->ContainsSubstring("Backend: AddClanChat.php a line of Rex"));
    EXPECT_TRUE(log->ContainsSubstring("Backend: GetLastClanChat.php lines for Rex"));

    // The war tab pairs its clock with the backend's.
    engine::FindObject(ChatManager::ThisObjectName)->AddComponent<MenuManager>();
    wars->ServerTime.reset();
    b->GetServerTime();
    Settle();
    EXPECT_TRUE(wars->ServerTime.has_value());
    // In the menu no match manager is asked for.
    EXPECT_FALSE(log->ContainsSubstring("GameManager.instance is null"));
    for (const char* served : {"CreateClan.php Rex founded Steel Bears", "GetClanList.php answered Steel Bears",
                               "GetServerTime.php answered"})
        EXPECT_TRUE(log->ContainsSubstring(std::string("Backend: ") + served)) << served;
}

} // namespace
} // namespace zv::test
