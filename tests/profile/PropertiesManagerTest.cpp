/*
 * Tests the cache that sits in front of the stored user settings. The static accessors go to the
 * current instance, which is a scene's own component if there is one and a process-wide cache
 * otherwise. A read fills the cached field from the store once, and a write updates both. The
 * tests tell a cached answer from a fetched one by writing straight to the store and looking at
 * whether the accessor notices.
 */
#include "profile/PropertiesManager.h"

#include "EngineTest.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class PropertiesManagerTest : public EngineTest {
protected:
    // Adds the component to the scene, which makes it the instance behind the static accessors.
    PropertiesManager& Cache() { return engine().CreateObject("Manager").AddComponent<PropertiesManager>(); }
    // The store beneath the cache; a write made here leaves cached fields as they were.
    DaoManagerEncrypted& Store() { return UserSettings::Instance().daoManager; }
};

TEST_F(PropertiesManagerTest, ReadsLoadOnceAndWritesGoThroughToTheStore) {
    auto& pm = Cache();
    Store().WriteInt("unsi", 700);
    EXPECT_EQ(PropertiesManager::Coins(), 700);
    EXPECT_EQ(pm._Coins, 700);
    Store().WriteInt("unsi", 800);  // past the cache
    EXPECT_EQ(PropertiesManager::Coins(), 700);
    PropertiesManager::ResetCache();
    EXPECT_EQ(PropertiesManager::Coins(), 800);

    PropertiesManager::CameraDistance(12.5f);
    EXPECT_EQ(Store().ReadFloat("cads", 0), 12.5f);
    PropertiesManager::PlayerName("Rex");
    EXPECT_EQ(Store().ReadString("pnk"), "Rex");
    EXPECT_EQ(PropertiesManager::PlayerName(), "Rex");
    PropertiesManager::RoomPhotonName("room-1");
    // The room name is kept in the plain preferences under its own key, so it is checked there and
    // not through the store.
    EXPECT_EQ(platform::Preferences::GetString("roomNameK"), "room-1");
    EXPECT_EQ(PropertiesManager::TapPointersInScene(), "17;3");
}

TEST_F(PropertiesManagerTest, StoredValuesEqualToTheMarksAreFetchedEveryTime) {
    auto& pm = Cache();
    // A field holding its mark counts as not loaded. When the stored value equals the mark, the
    // field still looks unloaded after a read, so the next read fetches again. That is why 5, 4.0
    // and "" show up below without a ResetCache.
    Store().WriteInt("unsi", PropertiesManager::IntMark);
    // The store keeps seven digits; only the full text reads back as the mark itself.
    Store().WriteString("cads", "-3.4028234663852886E+38");
    Store().WriteString("pnk", PropertiesManager::StringMark());
    EXPECT_EQ(PropertiesManager::Coins(), PropertiesManager::IntMark);
    EXPECT_EQ(PropertiesManager::CameraDistance(), PropertiesManager::FloatMark);
    EXPECT_EQ(PropertiesManager::PlayerName(), PropertiesManager::StringMark());
    Store().WriteInt("unsi", 5);
    Store().WriteFloat("cads", 4.0f);
    Store().WriteString("pnk", "");
    EXPECT_EQ(PropertiesManager::Coins(), 5);
    EXPECT_EQ(PropertiesManager::CameraDistance(), 4.0f);
    EXPECT_EQ(PropertiesManager::PlayerName(), "");
    Store().WriteString("pnk", "Other");
    EXPECT_EQ(PropertiesManager::PlayerName(), "");  // "" is a loaded text
    EXPECT_EQ(pm.DefaultString.size(), 44u);
}

TEST_F(PropertiesManagerTest, FlagWrittenBeforeAnyReadLoadsOnceFromTheStore) {
    auto& pm = Cache();
    // The write reaches the store but does not set the loaded flag, so the first read still
    // fetches. It gets the false just written, sets the flag, and from then on the direct write of
    // true goes unseen.
    PropertiesManager::IsMusic(false);
    EXPECT_FALSE(pm._IsMusic_WRITED);
    EXPECT_FALSE(PropertiesManager::IsMusic());
    EXPECT_TRUE(pm._IsMusic_WRITED);
    Store().WriteBool("musi", true);
    EXPECT_FALSE(PropertiesManager::IsMusic());

    // The store always answers the button; a later write is what this cache then answers.
    EXPECT_EQ(PropertiesManager::FireType(), FireTypeEnum::Button);
    PropertiesManager::FireType(FireTypeEnum::Tap);
    EXPECT_EQ(PropertiesManager::FireType(), FireTypeEnum::Tap);
    // Tap lived only in the cached field; once that is dropped, the answer comes from the store
    // again.
    PropertiesManager::ResetCache();
    EXPECT_EQ(PropertiesManager::FireType(), FireTypeEnum::Button);
}

TEST_F(PropertiesManagerTest, SelectedVehicleFollowsTheEraAndTheBotHost) {
    auto& pm = Cache();
    Store().WriteInt("stki", 0);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), 10101);
    EXPECT_EQ(pm._SelectedTankId, 10101);  // the store's read already maps 0

    // The id decides the era, and the era decides the key: 99999 counts as modern and goes to
    // "stknei", while 12345 below gives era none and goes to "stki".
    PropertiesManager::SelectedTankId(99999);
    EXPECT_EQ(AppManager::era(), EnumEra::modernEra);
    EXPECT_EQ(Store().ReadInt("stknei", 0), 99999);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), 99999);

    PropertiesManager::SelectedTankId(12345);
    EXPECT_EQ(AppManager::era(), EnumEra::none);
    EXPECT_EQ(Store().ReadInt("stki", 0), 12345);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), 12345);

    // While the AI is active its own vehicle is answered first; the cached 12345 stays untouched
    // underneath.
    MenuAiManager::IsActiveAI(true);
    MenuAiManager::SelectedTankId(10306);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), 10306);
    EXPECT_EQ(pm._SelectedTankId, 12345);
}

TEST_F(PropertiesManagerTest, RelationListsAreCutOnReadAndWrite) {
    Cache();
    std::string nicks;
    // Each nick is closed by the separator, the last one included, so the expected list must end
    // with it too.
    for (int i = 1; i <= 25; ++i) nicks += "p" + std::to_string(i) + "*%&%*";
    PropertiesManager::FriendListForChat(nicks);
    std::string first20;
    for (int i = 1; i <= 20; ++i) first20 += "p" + std::to_string(i) + "*%&%*";
    // The cut from 25 to 20 has to hold for the cached text and the stored text alike, or the list
    // would change after a ResetCache.
    EXPECT_EQ(PropertiesManager::FriendListForChat(), first20);
    EXPECT_EQ(Store().ReadString("flfc"), first20);
    PropertiesManager::BlackListForChat("");
    EXPECT_EQ(PropertiesManager::BlackListForChat(), "");
}

TEST_F(PropertiesManagerTest, ScenesWithoutTheComponentShareOneProcessCache) {
    PropertiesManager& processCache = PropertiesManager::Instance();
    EXPECT_EQ(&PropertiesManager::Instance(), &processCache);
    Store().WriteInt("unsi", 10);
    EXPECT_EQ(PropertiesManager::Coins(), 10);
    Store().WriteInt("unsi", 11);  // past the cache
    EXPECT_EQ(PropertiesManager::Coins(), 10);
    PropertiesManager::ResetCache();
    EXPECT_EQ(PropertiesManager::Coins(), 11);

    // A scene's own component takes over, and what is written through it is read afterwards.
    auto& pm = Cache();
    EXPECT_EQ(&PropertiesManager::Instance(), &pm);
    EXPECT_EQ(PropertiesManager::Coins(), 11);
    PropertiesManager::Coins(12);
    // The process cache last held 11, yet it must answer 12 once the component is gone, so it may
    // not serve what it loaded before the component took over. The later 13 goes unseen because 12
    // is cached by then.
    engine().Destroy(pm.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(&PropertiesManager::Instance(), &processCache);
    EXPECT_EQ(PropertiesManager::Coins(), 12);
    Store().WriteInt("unsi", 13);
    EXPECT_EQ(PropertiesManager::Coins(), 12);
}

} // namespace
} // namespace zv::test
