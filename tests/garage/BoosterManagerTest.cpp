/*
 * Exercises BoosterManager against the saved booster record, a text of slot ids, owned ids and
 * refill flags split by slashes. The tests seed that record through the shared
 * DaoManagerEncrypted, build a manager for one tank id, which reads it, and then compare the
 * object, the stored text, the coins and the log. BoosterManagerUUI uses the same key, so the
 * first test reads through it what a profile reset left behind.
 */
#include "garage/BoosterManager.h"

#include "EngineTest.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/TankUpgrades.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class BoosterManagerTest : public EngineTest {
protected:
    static DaoManagerEncrypted& Store() { return UserSettings::Instance().daoManager; }
};

TEST_F(BoosterManagerTest, ProfileResetDeletesEveryRecordAndTheLiveSlotsStartEmpty) {
    for (int id : {10101, 10210, 10310}) Store().WriteString(BoosterManager::DaoKey(id), "1,6,11,16/1,6/1,1,1,1");
    TankManager::Instance().ResetAllTanks();
    for (int id : {10101, 10210, 10310}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Store().IsSet("tbs" + std::to_string(id)));
        // With the key gone a new manager starts from its defaults, so the owned group between the
        // two slashes is empty.
        BoosterManagerUUI live(id);
        EXPECT_EQ(live.RecordText(), "0,0,0,0//0,0,0,0");
        EXPECT_TRUE(live.Slot1Booster().IsEmpty());
        EXPECT_TRUE(live.purchasedList.empty());
        EXPECT_FALSE(live.IsSlotAutoRefill(SlotId::slot01));
        // Clearing and reading the slots leaves no upgrade record behind.
        EXPECT_FALSE(TankUpgrades::HasAnyDaoRecord(id));
    }
}

TEST_F(BoosterManagerTest, ALiveGenerationIdReadsUnchangedButGivesTheEmptyBooster) {
    Store().WriteString(BoosterManager::DaoKey(10101), "4,1,0,0/4/0,0,0,0");
    BoosterManager m(10101);
    EXPECT_EQ(m.slot1boosterId, BoosterId::Ammo4);
    log->Clear();
    const Booster first = m.Slot1Booster();
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.SpriteName(), "addbutton_frame");
    EXPECT_EQ(log->Count("Missing creator for BoosterId: 4"), 1);
    const Booster second = m.Slot2Booster();
    EXPECT_EQ(second.Id(), BoosterId::AmmoAP);
    EXPECT_EQ(second.SpriteName(), "boost_ammo_AP");
    EXPECT_EQ(second.Price(), 2100);
    // Untouched ids survive a write of this generation, and it logs no record line.
    log->Clear();
    m.SetSlotAutoRefill(SlotId::slot04, true);
    // Only the last flag differs from the seeded text. The 4 stays in both groups although no
    // booster can be created for it.
    EXPECT_EQ(Store().ReadString(BoosterManager::DaoKey(10101)), "4,1,0,0/4/0,0,0,1");
    EXPECT_FALSE(log->ContainsSubstring("write booster>"));
}

TEST_F(BoosterManagerTest, PurchaseThroughTheAccountAndApplicationWithoutTheViewRange) {
    UserManager::Coins(10000);
    BoosterManager m(10105);  // tier 5: the 3x sight costs 9800
    const Booster sight = m.CreateBoosterById(BoosterId::ViewRange2);
    EXPECT_EQ(sight.Price(), 9800);
    EXPECT_TRUE(m.Purchase(sight));
    // Already owned, so this succeeds without a charge: 10000 - 9800 leaves 200 once.
    EXPECT_TRUE(m.Purchase(sight));
    EXPECT_EQ(UserManager::Coins(), 200);
    EXPECT_FALSE(m.Purchase(m.CreateBoosterById(BoosterId::AmmoHE)));
    EXPECT_EQ(UserManager::Coins(), 200);
    m.SetBoosterToSlot(SlotId::slot01, sight);
    m.SetBoosterToSlot(SlotId::slot02, m.CreateBoosterById(BoosterId::Armor1));

    TankSettings s;
    s.HP(95);
    s.ViewRange(100);
    s.SniperFieldOfView(20);
    m.ApplyBoosters(s);
    EXPECT_EQ(s.HP(), 99);  // 99.75 truncated
    // The slotted sight narrows the sniper field of view from 20 to 12, while this class leaves
    // the view range as it was.
    EXPECT_EQ(s.ViewRange(), 100);
    EXPECT_EQ(s.SniperFieldOfView(), 12);

    m.DeleteAllBoosters();
    EXPECT_FALSE(Store().IsSet(BoosterManager::DaoKey(10105)));
    EXPECT_TRUE(m.Slot1Booster().IsEmpty());
    EXPECT_TRUE(m.IsPurchased(BoosterId::ViewRange2));  // the object's own list stays
}

} // namespace
} // namespace zv::test
