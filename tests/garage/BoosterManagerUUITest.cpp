/*
 * Covers the booster catalogue and BoosterManagerUUI: prices, effects, icons, the record format,
 * purchases, the match-start refill, the effect on tank settings and the unlock rating. A manager
 * reads its tank's record when it is built and writes it back on a change, so most tests store a
 * text with Record(), act through a manager and read the result with Stored(). Coins live outside
 * the record in PropertiesManager and are set before each purchase check.
 */
#include "garage/BoosterManagerUUI.h"

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "content/BoosterIcons.h"
#include "engine/SceneObject.h"
#include "garage/BoosterSpritesList.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

constexpr int Scout = 10101;       // tier 1, WW2
constexpr int Aurora = 10105;      // tier 5, WW2
constexpr int Devastator = 10210;  // tier 10, WW2
constexpr int Modern5 = 20105;     // tier 5, modern by its id

class BoosterManagerUUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registered by hand, after the base set-up, so that boosters can be priced for a modern
        // vehicle as well.
        TankManager::Instance().Register(std::make_unique<Tank>(Modern5));
    }
    static DaoManagerEncrypted& Store() { return UserSettings::Instance().daoManager; }
    static void Record(int tankId, const std::string& text) { Store().WriteString(BoosterManagerUUI::DaoKey(tankId), text); }
    // The fallback text tells a key that was never written from a record with empty groups.
    static std::string Stored(int tankId) { return Store().ReadString(BoosterManagerUUI::DaoKey(tankId), "<none>"); }
    static BoosteruUI Make(BoosterId id, int tankId = Scout) { return BoosteruUI::CreateBooster(id, tankId); }
};

TEST_F(BoosterManagerUUITest, PricesFollowTheVehiclesTierAndEra) {
    struct Case { BoosterId id; int tankId; int price; };
    // The rows fit 200 coins per tier: AmmoHE rises from 1500 to 2300 over four tiers, AmmoAP from
    // 2100 to 3900 over nine. At tier 5 the modern vehicle pays 800 more for AmmoHE than the WW2
    // one. The empty booster costs nothing on either.
    const Case cases[] = {
        {BoosterId::AmmoHE, Scout, 1500},    {BoosterId::AmmoHE, Aurora, 2300}, {BoosterId::AmmoHE, Modern5, 3100},
        {BoosterId::AmmoAP, Scout, 2100},    {BoosterId::AmmoAP, Devastator, 3900},
        {BoosterId::ViewRange5, Aurora, 23800},
        {BoosterId::Empty, Scout, 0},        {BoosterId::Empty, Devastator, 0}, {BoosterId::Empty, Modern5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Make(c.id, c.tankId).Price(), c.price) << static_cast<int>(c.id) << " on " << c.tankId;
}

TEST_F(BoosterManagerUUITest, CatalogueEffectsAndIconsFromTheSceneList) {
    // Made before the scene's list exists, a booster has no icon.
    EXPECT_EQ(Make(BoosterId::AmmoAP).SpriteName(), nullptr);
    // The list is found by its object name, and boosters created from here on carry an icon.
    content::AddBoosterSpritesList(engine::SceneObject::Create(BoosterSpritesList::ObjectName));

    // A 0 means that the booster has no effect of that kind, not a product with zero. Damage,
    // armor and speed are factors, viewRange is an amount that is added, sniper is the new field
    // of view, and unlock is the share of the tank's rating range at which the booster opens.
    struct Case { BoosterId id; const char* icon; float damage, armor, speed; int viewRange; float sniper, unlock; };
    const Case cases[] = {
        {BoosterId::Empty, "Empty", 0, 0, 0, 0, 0, 0},
        {BoosterId::AmmoAP, "Ammo02", 1.1f, 0, 0, 0, 0, 0.25f},
        {BoosterId::AmmoHE, "Ammo01", 1.05f, 0, 0, 0, 0, 0.1f},
        {BoosterId::Ammo5, "Ammo05", 1.25f, 0, 0, 0, 0, 0.95f},
        {BoosterId::Armor2, "Armor02", 0, 1.1f, 0, 0, 0, 0.3f},
        {BoosterId::Filter, "Engine01", 0, 0, 1.05f, 0, 0, 0.15f},
        {BoosterId::Engine5, "Engine05", 0, 0, 1.25f, 0, 0, 0.75f},
        {BoosterId::ViewRange1, "ViewRange01", 0, 0, 0, 2, 14, 0.25f},
        {BoosterId::ViewRange3, "ViewRange03", 0, 0, 0, 6, 10, 0.6f},
        {BoosterId::ViewRange5, "ViewRange05", 0, 0, 0, 10, 6, 0.95f},
    };
    for (const Case& c : cases) {
        const BoosteruUI b = Make(c.id, Aurora);
        SCOPED_TRACE(static_cast<int>(c.id));
        EXPECT_EQ(b.Id(), c.id);
        EXPECT_EQ(b.TankId(), Aurora);
        ASSERT_NE(b.SpriteName(), nullptr);
        EXPECT_EQ(b.SpriteName()->name, c.icon);
        // Compared exactly, without a tolerance, so the catalogue has to hold the same float
        // values as this table.
        EXPECT_EQ(b.ShellDamageFactor(), c.damage);
        EXPECT_EQ(b.ArmorFactor(), c.armor);
        EXPECT_EQ(b.SpeedFactor(), c.speed);
        EXPECT_EQ(b.ViewRangeFactor(), c.viewRange);
        EXPECT_EQ(b.SniperFieldOfView(), c.sniper);
        EXPECT_EQ(b.VRcoefToUnlock(), c.unlock);
    }

    log->Clear();
    // ViewRange5 has id 20, so 21 is the first id past the table and -1 the first one before it.
    // Both give the empty booster and one log line each.
    EXPECT_TRUE(BoosteruUI::CreateBooster(21, Scout).IsEmpty());
    EXPECT_TRUE(BoosteruUI::CreateBooster(-1, Scout).IsEmpty());
    EXPECT_EQ(log->Count("Missing creator for BoosterId: 21"), 1);
    EXPECT_EQ(log->Count("Missing creator for BoosterId: -1"), 1);
}

TEST_F(BoosterManagerUUITest, RecordReadsInItsFormsAndWritesBackNormalised) {
    // One stored text with what a manager should make of it: slots, owned ids, refill flags, the
    // text it would write back, and the log lines, each expected once. A null stored text stands
    // for a tank without a record.
    struct Case {
        const char* stored;
        std::vector<BoosterId> slots, owned;
        std::vector<bool> refill;
        const char* text;
        std::vector<std::string> errors;
    };
    using B = BoosterId;
    const Case cases[] = {
        {nullptr, {B::Empty, B::Empty, B::Empty, B::Empty}, {}, {false, false, false, false}, "0,0,0,0//0,0,0,0", {}},
        {"1,0,0,0/1,12/1,0,0,0", {B::AmmoAP, B::Empty, B::Empty, B::Empty}, {B::AmmoAP, B::Oil},
         {true, false, false, false}, "1,0,0,0/1,12/1,0,0,0", {}},
        // An escaped copy from a backup reads the same.
        {"1,\\0,0,0/1,\\12/\\1,0,0,0", {B::AmmoAP, B::Empty, B::Empty, B::Empty}, {B::AmmoAP, B::Oil},
         {true, false, false, false}, "1,0,0,0/1,12/1,0,0,0", {}},
        // Missing groups and numbers are empty slots and flags off.
        {"16,2", {B::ViewRange1, B::AmmoHE, B::Empty, B::Empty}, {}, {false, false, false, false}, "16,2,0,0//0,0,0,0", {}},
        // Numbers past the four are ignored; the owned list skips 0 and repeats.
        {"1,2,3,4,5/6,0,6,7,6/1,1,0,7,1", {B::AmmoAP, B::AmmoHE, B::AmmoCM, B::Ammo4}, {B::Armor1, B::Armor2},
         {true, true, false, true}, "1,2,3,4/6,7/1,1,0,1", {}},
        // Ids outside the table are the empty booster; an unreadable number is 0.
        {"25,7,-3,x/30,20/1", {B::Empty, B::Armor2, B::Empty, B::Empty}, {B::ViewRange5}, {true, false, false, false},
         "0,7,0,0/20/1,0,0,0", {"Missing creator for BoosterId: 25", "Missing creator for BoosterId: -3",
                                "Missing creator for BoosterId: 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no record");
        // The null case needs the key to be absent, which is not the same as an empty text.
        if (c.stored) Record(Scout, c.stored); else Store().DeleteKey(BoosterManagerUUI::DaoKey(Scout));
        // Cleared before the manager is built, because building it reads the record and may log
        // unknown ids.
        log->Clear();
        BoosterManagerUUI m(Scout);
        EXPECT_EQ((std::vector<B>{m.slot1boosterId, m.slot2boosterId, m.slot3boosterId, m.slot4boosterId}), c.slots);
        EXPECT_EQ(m.purchasedList, c.owned);
        EXPECT_EQ((std::vector<bool>{m.isSlot1AutoRefill, m.isSlot2AutoRefill, m.isSlot3AutoRefill, m.isSlot4AutoRefill}),
                  c.refill);
        // In the last case 25 and -3 become 0, x becomes 0 without a log line, and 30 is dropped
        // from the owned list, which leaves "0,7,0,0/20/1,0,0,0". Unknown ids are therefore lost
        // at the next write.
        EXPECT_EQ(m.RecordText(), c.text);
        for (const std::string& e : c.errors) EXPECT_EQ(log->Count(e), 1) << e;
    }
}

TEST_F(BoosterManagerUUITest, EveryChangeWritesTheRecordAndSlotsOutsideOneToFourDoNothing) {
    BoosterManagerUUI m(Aurora);
    // Building a manager only reads; the key appears with the first change.
    EXPECT_EQ(Stored(Aurora), "<none>");
    m.SetSlotAutoRefill(SlotId::slot02, true);
    EXPECT_EQ(Stored(Aurora), "0,0,0,0//0,1,0,0");
    EXPECT_TRUE(log->Contains("write booster>tbs10105 0,0,0,0//0,1,0,0"));
    m.SetBoosterToSlot(SlotId::slot03, Make(BoosterId::Fuel, Aurora));
    // Fuel is id 13 and lands in the third place, while the flag set earlier is written again with
    // it, as each write covers the whole record.
    EXPECT_EQ(Stored(Aurora), "0,0,13,0//0,1,0,0");
    m.Slot4Booster(Make(BoosterId::Armor5, Aurora));
    EXPECT_EQ(Stored(Aurora), "0,0,13,10//0,1,0,0");
    EXPECT_EQ(BoosterManagerUUI(Aurora).GetSlotBooster(SlotId::slot03)->Id(), BoosterId::Fuel);

    const auto outside = static_cast<SlotId>(5);
    EXPECT_FALSE(m.GetSlotBooster(outside).has_value());
    EXPECT_FALSE(m.GetSlotBooster(static_cast<SlotId>(0)).has_value());
    // A slot outside the four reads as refill on, while GetSlotBooster() gives no value for it, so
    // this flag does not tell whether a slot exists.
    EXPECT_TRUE(m.IsSlotAutoRefill(outside));
    m.SetBoosterToSlot(outside, Make(BoosterId::AmmoAP, Aurora));
    m.SetSlotAutoRefill(outside, true);
    m.Slot5Booster(Make(BoosterId::AmmoAP, Aurora));  // the fifth slot stays out of the record
    EXPECT_EQ(Stored(Aurora), "0,0,13,10//0,1,0,0");
    EXPECT_EQ(m.Slot5Booster().Id(), BoosterId::AmmoAP);

    m.AddToPurchasedList(BoosterId::Oil);
    m.ResetBoostersToDefault();
    // The reset empties the slots and the owned list, so Oil is gone too, but slot 2 keeps its
    // refill flag.
    EXPECT_EQ(Stored(Aurora), "0,0,0,0//0,1,0,0");
}

TEST_F(BoosterManagerUUITest, PurchaseTakesCoinsOnlyWhenCoveredAndOnlyOnce) {
    const BoosteruUI ap = Make(BoosterId::AmmoAP);  // 2100 on the scout
    // One coin below the price: the refusal must leave the coins, the owned list and the store
    // untouched.
    PropertiesManager::Coins(2099);
    BoosterManagerUUI m(Scout);
    EXPECT_FALSE(m.IsPurchasable(ap));
    EXPECT_FALSE(m.Purchase(ap));
    EXPECT_EQ(PropertiesManager::Coins(), 2099);
    EXPECT_FALSE(m.IsPurchased(BoosterId::AmmoAP));
    EXPECT_EQ(Stored(Scout), "<none>");

    // Exactly the price is enough, and the balance may go down to zero.
    PropertiesManager::Coins(2100);
    EXPECT_TRUE(m.IsPurchasable(ap));
    EXPECT_TRUE(m.Purchase(ap));
    EXPECT_EQ(PropertiesManager::Coins(), 0);
    EXPECT_EQ(UserManager::Coins(), 0);
    EXPECT_EQ(Stored(Scout), "0,0,0,0/1/0,0,0,0");

    // A double tap or a stale button: owned already, so nothing is charged again.
    PropertiesManager::Coins(5000);
    EXPECT_TRUE(m.Purchase(ap));
    // A new manager knows of the purchase only through the record, so this checks that ownership
    // was stored and not just remembered by m.
    EXPECT_TRUE(BoosterManagerUUI(Scout).Purchase(ap));
    EXPECT_EQ(PropertiesManager::Coins(), 5000);
    EXPECT_EQ(BoosterManagerUUI(Scout).purchasedList, std::vector<BoosterId>{BoosterId::AmmoAP});

    // The empty booster is never bought.
    EXPECT_FALSE(m.Purchase(Make(BoosterId::Empty)));
    EXPECT_EQ(Stored(Scout), "0,0,0,0/1/0,0,0,0");
}

TEST_F(BoosterManagerUUITest, MatchStartUsesUpEverySlotAndRefillsWhereOnAndPaid) {
    struct Case { const char* name; const char* stored; int coins; const char* after; int coinsAfter; };
    // Taken from the catalogue, so the table states how many purchases happen and does not depend
    // on the amounts.
    const int ap = Make(BoosterId::AmmoAP).Price();
    const int sniper = Make(BoosterId::ViewRange1).Price();
    // A slotted booster leaves both its slot and the owned list; a refill then buys it again at
    // full price. In "refill off" 1 and 7 go, while 12 is owned but not slotted and stays. In
    // "second slot refills" 6 is used up for good and 16 is paid for and put back. Flags on empty
    // slots buy nothing.
    const Case cases[] = {
        {"refilled", "1,0,0,0/1/1,0,0,0", 10000, "1,0,0,0/1/1,0,0,0", 10000 - ap},
        {"too few coins", "1,0,0,0/1/1,0,0,0", ap - 1, "0,0,0,0//1,0,0,0", ap - 1},
        {"refill off", "1,7,0,0/1,7,12/0,0,0,0", 10000, "0,0,0,0/12/0,0,0,0", 10000},
        // One id in two slots is used up once and comes back only in the first.
        {"same id twice", "1,1,0,0/1/1,1,0,0", 10000, "1,0,0,0/1/1,1,0,0", 10000 - ap},
        {"second slot refills", "6,0,0,16/6,16/0,0,0,1", 10000, "0,0,0,16/16/0,0,0,1", 10000 - sniper},
        {"nothing slotted", "0,0,0,0/12/1,1,1,1", 10000, "0,0,0,0/12/1,1,1,1", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(Scout, c.stored);
        PropertiesManager::Coins(c.coins);
        BoosterManagerUUI(Scout).ConsumeAndAutoRefillAll();
        // Read from the store, since the manager that did the work was a temporary.
        EXPECT_EQ(Stored(Scout), c.after);
        EXPECT_EQ(PropertiesManager::Coins(), c.coinsAfter);
    }
}

TEST_F(BoosterManagerUUITest, BoostersApplyInSlotOrderEachProductTruncated) {
    TankSettings base;
    // Values whose products with the factors have fractions, so rounding instead of truncating
    // would show in the results.
    base.HP(95);
    base.ShellDamageMin(33);
    base.ShellDamageMax(47);
    base.MaxSpeed(21);
    base.MaxReverseSpeed(17);
    base.ViewRange(100);
    base.SniperFieldOfView(20);
    struct Case { const char* stored; int hp, dmgMin, dmgMax, speed, reverse, view; float sniper; };
    // In the last row ids 16 and 18 add 2 and 6 to the view range of 100, giving 108. Their sights
    // are 14 and 10, and the later slot's 10 replaces the earlier one.
    const Case cases[] = {
        {"0,0,0,0//0,0,0,0", 95, 33, 47, 21, 17, 100, 20},
        {"7,0,0,0//0,0,0,0", 104, 33, 47, 21, 17, 100, 20},  // 104.5 truncated
        // 95 x 1.1 = 104, then x 1.15 = 119 (not 120 from the factors multiplied first).
        {"7,8,3,12//0,0,0,0", 119, 37, 54, 23, 18, 100, 20},
        {"0,16,0,18//0,0,0,0", 95, 33, 47, 21, 17, 108, 10},  // view ranges add, the last sight wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Record(Scout, c.stored);
        // A new copy for each case, because ApplyBoosters() changes the settings it is given and
        // returns a reference to that same object.
        TankSettings s = base;
        TankSettings& returned = BoosterManagerUUI(Scout).ApplyBoosters(s);
        EXPECT_EQ(&returned, &s);
        EXPECT_EQ(s.HP(), c.hp);
        EXPECT_EQ(s.ShellDamageMin(), c.dmgMin);
        EXPECT_EQ(s.ShellDamageMax(), c.dmgMax);
        EXPECT_EQ(s.MaxSpeed(), c.speed);
        EXPECT_EQ(s.MaxReverseSpeed(), c.reverse);
        EXPECT_EQ(s.ViewRange(), c.view);
        EXPECT_EQ(s.SniperFieldOfView(), c.sniper);
    }

    // Products past the int range clamp instead of overflowing.
    TankSettings huge;
    huge.HP(2147483000);
    huge.ViewRange(2147483646);
    // Armor multiplies and view range adds, so both kinds of arithmetic are driven past the limit.
    // For the view range, 2147483646 + 10 would be 9 above the largest int.
    Record(Scout, "10,20,0,0//0,0,0,0");
    BoosterManagerUUI(Scout).ApplyBoosters(huge);
    EXPECT_EQ(huge.HP(), 2147483647);
    EXPECT_EQ(huge.ViewRange(), 2147483647);
}

TEST_F(BoosterManagerUUITest, ABoosterUnlocksAtItsShareOfTheRatingRange) {
    // The scout: rating 3.1 to 5.7 over its 26 possible levels.
    BoosterManagerUUI fresh(Scout);
    // The lock rating is the bottom plus the booster's share of the range: 3.1 + 0.1 x 2.6 = 3.36.
    // For Ammo5 it is 3.1 + 0.95 x 2.6 = 5.57, shown as 5.6.
    EXPECT_FLOAT_EQ(fresh.tankVR().GetBoosterLockVR(Make(BoosterId::AmmoHE)), 3.4f);  // 3.36 to one decimal
    EXPECT_FLOAT_EQ(fresh.tankVR().GetBoosterLockVR(Make(BoosterId::Ammo5)), 5.6f);
    EXPECT_TRUE(fresh.IsLocked(Make(BoosterId::AmmoHE)));
    // The empty booster's share is 0, so the bottom rating already opens it.
    EXPECT_FALSE(fresh.IsLocked(Make(BoosterId::Empty)));

    // Three levels at 2.6 / 26 = 0.1 each lift the rating from 3.1 to 3.4. The level is stored
    // before the second manager is built.
    Store().WriteInt("10101u0", 3);
    BoosterManagerUUI upgraded(Scout);  // rating 3.4
    // The rating equals the rounded lock rating of 3.4, and reaching it is enough.
    EXPECT_FALSE(upgraded.IsLocked(Make(BoosterId::AmmoHE)));
    EXPECT_TRUE(upgraded.IsLocked(Make(BoosterId::Armor1)));  // 3.49 to 3.5
}

} // namespace
} // namespace zv::test
