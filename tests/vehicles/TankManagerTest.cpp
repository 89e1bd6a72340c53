/*
 * Pins down the vehicle catalogue: its registered types and stats, and what is derived from an id,
 * such as tier, league, era, price and nation. Further tests cover lookups, extremes, purchases,
 * battle statistics and the stat table reader. Each type holds a start record and a maximum
 * record, and the current stats lie between them according to upgrade levels stored per id. Tests
 * therefore write levels or statistics first and query the catalogue afterwards, which picks them
 * up from the store.
 */
#include "vehicles/TankManager.h"

#include <vector>

#include "EngineTest.h"
#include "bots/MenuAiManager.h"
#include "engine/Resources.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"
#include "vehicles/TankCsvConfiger.h"
#include "vehicles/TankTypes.h"

namespace zv::test {
namespace {

class TankManagerTest : public EngineTest {
protected:
    TankManager& catalogue() { return TankManager::Instance(); }
    // The local object is dropped on return, yet later catalogue queries see the levels, because
    // the setters store them under the id. Setting levels does not buy the type, so sums over
    // purchased types ignore it until PurchaseTank is called.
    void SetLevels(int id, int fire, int protection, int mobility, int view, int crew) {
        TankUpgrades u(id);
        u.FirePowerLevel(fire);
        u.ProtectionLevel(protection);
        u.MobilityLevel(mobility);
        u.ViewRangeLevel(view);
        u.CrewLevel(crew);
    }
};

// Expected values for one type. A name ending in 0 belongs to the start record and one ending in 1
// to the maximum record. The turret value is in seconds for a full turn, so an upgrade makes it
// smaller, as in 8 to 7.
struct Row {
    int id;
    const char* name;
    const char* path;
    int hp0, hp1, speed0, speed1, reverse0, reverse1;
    float rate0, rate1;
    int dmin0, dmin1, dmax0, dmax1, turret0, turret1, view0, view1;
};

// The rows stand in registration order, not sorted by id, and are compared with the catalogue by
// index. A newly registered type needs its row at the same position, and the count of 49 in the
// test below has to change with it.
const Row kCatalogue[] = {
    {10201, "SPY", "010201_Spydrone/010201_Spydrone", 305, 385, 33, 37, 29, 33, 250, 310, 3, 5, 5, 8, 6, 5, 320, 350},
    {10101, "SCOUT", "010101_Scout/010101_Scout", 285, 360, 36, 40, 31, 36, 100, 150, 8, 12, 12, 15, 7, 6, 320, 350},
    {10301, "SEEKER", "010301_Seeker/010301_Seeker", 285, 360, 36, 40, 31, 36, 300, 330, 2, 4, 4, 7, 8, 6, 325, 355},
    {10103, "KRUGER", "010103_Kruger/010103_Kruger", 450, 585, 28, 32, 25, 28, 30, 40, 7, 10, 10, 13, 8, 7, 300, 330},
    {10102, "LUNOXOD", "010102_Spybuggy/010102_Spybuggy", 345, 450, 32, 37, 28, 32, 125, 135, 4, 8, 7, 10, 8, 7, 310, 340},
    {10203, "TERMINATOR", "010203_Terminator/010203_Terminator", 450, 600, 27, 31, 23, 27, 20, 30, 18, 22, 21, 25, 9, 8, 300, 330},
    {10302, "ROLLO", "010302_Rollo/010302_Rollo", 345, 458, 40, 50, 37, 40, 25, 28, 16, 25, 25, 31, 9, 8, 310, 340},
    {10204, "VENOM", "010204_Venom/010204_Venom", 600, 750, 25, 30, 21, 25, 30, 35, 15, 22, 22, 31, 8, 7, 300, 330},
    {10202, "RUNNER", "010202_Runner/010202_Runner", 345, 465, 40, 45, 32, 40, 41, 50, 13, 18, 18, 25, 5, 4, 310, 340},
    {10303, "PTEROPTICON", "010303_Pteropticon/010303_Pteropticon", 450, 615, 28, 32, 24, 28, 50, 60, 8, 16, 16, 20, 8, 7, 315, 345},
    {10304, "STRIDER", "010304_Strider/010304_Strider", 610, 760, 26, 31, 22, 26, 30, 40, 15, 22, 20, 26, 7, 6, 300, 330},
    {10104, "HYDRA", "010104_Hydra/010104_Hydra", 615, 765, 26, 31, 22, 26, 50, 58, 10, 22, 22, 26, 8, 7, 300, 330},
    {10305, "VEKTOR", "010305_Vektor/010305_Vektor", 765, 1050, 25, 30, 21, 25, 30, 40, 11, 15, 15, 21, 7, 6, 300, 330},
    {10306, "HELMET", "010306_Helmet/010306_Helmet", 940, 1320, 29, 34, 25, 29, 30, 40, 13, 19, 18, 23, 7, 6, 300, 330},
    {10205, "BULLDOZER", "010205_Bulldozer/010205_Bulldozer", 780, 1065, 25, 30, 21, 25, 25, 30, 20, 30, 30, 42, 8, 7, 300, 330},
    {10105, "AURORA", "010105_Aurora/010105_Aurora", 760, 1035, 30, 35, 25, 30, 28, 32, 19, 26, 28, 40, 8, 7, 300, 330},
    {10206, "GOTCHA", "010206_Gotcha/010206_Gotcha", 960, 1340, 35, 40, 30, 35, 15, 20, 85, 110, 110, 120, 8, 7, 300, 330},
    {10106, "RAPTOR", "010106_Raptor/010106_Raptor", 950, 1330, 26, 30, 22, 26, 50, 60, 17, 27, 27, 35, 8, 7, 300, 330},
    {10207, "ARMATA", "010207_Armata/010207_Armata", 1310, 1705, 30, 35, 25, 30, 15, 20, 50, 67, 65, 72, 9, 8, 315, 345},
    {10307, "MECANO", "010307_Mecano/010307_Mecano", 1305, 1700, 27, 32, 22, 27, 12, 14, 68, 80, 85, 111, 8, 7, 300, 330},
    {10107, "CORE", "010107_Core/010107_Core", 1295, 1695, 27, 32, 22, 27, 260, 300, 7, 11, 10, 14, 8, 7, 300, 330},
    {10108, "SPIDER", "010108_Spider/010108_Spider", 1685, 2070, 26, 30, 20, 26, 8, 10, 195, 290, 290, 325, 8, 7, 300, 330},
    {10208, "ARTIFICER", "010208_Artificer/010208_Artificer", 1695, 2145, 28, 32, 22, 28, 240, 300, 11, 12, 12, 16, 8, 7, 300, 330},
    {10209, "ARTILLA", "010209_Artilla/010209_Artilla", 2090, 2540, 27, 32, 22, 27, 3, 4, 780, 880, 880, 990, 14, 12, 310, 340},
    {10210, "DEVASTATOR", "010210_Devastator/010210_Devastator", 2415, 3060, 20, 23, 18, 20, 100, 120, 32, 45, 45, 58, 22, 18, 305, 335},
    {10308, "CHIMERA", "010308_Chimera/010308_Chimera", 1675, 2055, 30, 34, 25, 30, 7, 8, 240, 330, 330, 445, 7, 6, 300, 330},
    {10309, "PSYCHO", "010309_Psycho/010309_Psycho", 2100, 2555, 26, 30, 20, 26, 9, 11, 105, 145, 135, 180, 15, 13, 300, 330},
    {10310, "MAMMOTH MKI", "010310_Mammoth_MKI/010310_Mammoth_MKI", 2395, 2990, 18, 21, 16, 18, 2, 3, 1242, 1426, 1426, 1564, 30, 25, 310, 340},
    {10109, "TANK MKII", "010109_Tank_MKII/010109_Tank_MKII", 2105, 2575, 28, 33, 23, 28, 8, 10, 260, 340, 340, 410, 16, 14, 300, 330},
    {10110, "BUNKER", "010110_Bunker/010110_Bunker", 2155, 2700, 26, 30, 21, 25, 2, 4, 260, 340, 340, 410, 25, 21, 275, 305},
    {10294, "αVENOM", "010294_Venom_ALPHA/010294_Venom_ALPHA", 660, 825, 25, 30, 21, 25, 30, 35, 17, 24, 24, 34, 8, 7, 300, 330},
    {10395, "αVEKTOR", "010395_Vektor_ALPHA/010395_Vektor_ALPHA", 850, 1155, 25, 30, 21, 25, 30, 40, 12, 17, 17, 23, 7, 6, 300, 330},
    {10196, "αRAPTOR", "010196_Raptor_ALPHA/010196_Raptor_ALPHA", 1050, 1460, 26, 30, 22, 26, 50, 60, 19, 30, 30, 39, 8, 7, 300, 330},
    {10397, "αMECANO", "010397_Mecano_ALPHA/010397_Mecano_ALPHA", 1430, 1870, 27, 32, 22, 27, 12, 14, 75, 88, 94, 122, 8, 7, 300, 330},
    {10298, "αARTIFICER", "010298_Artificer_ALPHA/010298_Artificer_ALPHA", 1865, 2360, 28, 32, 22, 28, 240, 300, 12, 13, 13, 18, 8, 7, 300, 330},
    {10199, "αTANK MKII", "010199_Tank_MKII_ALPHA/010199_Tank_MKII_ALPHA", 2315, 2835, 28, 33, 23, 28, 8, 10, 286, 374, 374, 451, 16, 14, 300, 330},
    {10401, "SENTINEL", "010401_Sentinel/010401_Sentinel", 285, 360, 33, 37, 29, 33, 110, 140, 3, 5, 5, 8, 8, 7, 320, 350},
    {10402, "PREDATOR", "010402_Predator/010402_Predator", 345, 460, 36, 41, 32, 36, 120, 130, 8, 13, 13, 18, 8, 7, 310, 340},
    {10403, "COMANCHE", "010403_Comanche/010403_Comanche", 450, 610, 27, 31, 23, 27, 120, 130, 4, 5, 5, 11, 7, 6, 300, 330},
    {10404, "WALKER", "010404_Walker/010404_Walker", 605, 755, 30, 35, 26, 30, 35, 40, 26, 38, 39, 52, 7, 6, 300, 330},
    {10405, "PANZER", "010405_Panzer/010405_Panzer", 770, 1060, 27, 32, 23, 27, 35, 45, 18, 28, 26, 40, 8, 7, 300, 330},
    {10406, "AGGRESSOR", "010406_Aggressor/010406_Aggressor", 945, 1325, 28, 33, 24, 28, 60, 70, 15, 24, 24, 31, 8, 7, 300, 330},
    {10407, "PYRO", "010407_Pyro/010407_Pyro", 1310, 1690, 27, 32, 22, 27, 74, 84, 15, 24, 24, 31, 9, 8, 300, 330},
    {10408, "ARACHNOID", "010408_Arachnoid/010408_Arachnoid", 1685, 2050, 29, 33, 24, 29, 8, 10, 200, 300, 280, 350, 8, 7, 300, 330},
    {10409, "PROTECTOR", "010409_Protector/010409_Protector", 2105, 2560, 26, 29, 20, 26, 280, 320, 7, 11, 10, 14, 16, 14, 300, 330},
    {10501, "STALKER", "010501_Stalker/010501_Stalker", 285, 360, 36, 40, 31, 36, 200, 230, 4, 6, 7, 11, 7, 6, 320, 350},
    {10502, "BANDIT", "010502_Bandit/010502_Bandit", 345, 462, 32, 37, 28, 32, 60, 70, 5, 8, 8, 11, 7, 6, 310, 340},
    {10503, "SENTRY", "010503_Sentry/010503_Sentry", 450, 605, 37, 40, 33, 37, 50, 60, 6, 10, 10, 13, 8, 7, 300, 330},
    {99999, "Test Tank", "010101_BT-2/BT-2", 190, 240, 37, 45, 15, 20, 20, 22, 15, 25, 35, 45, 13, 11, 300, 330},
};

TEST_F(TankManagerTest, CatalogueHoldsTheFortyNineTypesInRegistrationOrderWithTheirStats) {
    std::vector<int> ids = catalogue().GetAvailableTankIdList();
    // This has to stop the test on failure, since the loop below indexes the lists and the table
    // up to 48.
    ASSERT_EQ(ids.size(), 49u);
    EXPECT_EQ(catalogue().GetTankIDList(), ids);
    std::vector<std::string> names = catalogue().GetTankNameList();
    for (std::size_t i = 0; i < 49; ++i) {
        const Row& r = kCatalogue[i];
        SCOPED_TRACE(r.id);
        // A mismatch here means that the table and the catalogue are out of step, so the test ends
        // rather than comparing the stats of two different types.
        ASSERT_EQ(ids[i], r.id);
        EXPECT_EQ(names[i], r.name);
        Tank& t = catalogue().GetTank(r.id);
        EXPECT_EQ(t.prefabPath, r.path);
        EXPECT_EQ(t.PrefabPath(), std::string("UNITS/") + r.path);
        EXPECT_EQ(t.PrefabIconPath(), std::string("UNITS/") + r.path + "-icon");
        const TankSettings& b = t.StartSettings();
        const TankSettings& m = t.MaxSettings();
        // The addresses are compared, not the values: Info hands out the maximum record itself, so
        // a change made through one is visible through the other.
        EXPECT_EQ(&m, &t.Info());
        EXPECT_EQ(b.HP(), r.hp0);
        EXPECT_EQ(m.HP(), r.hp1);
        EXPECT_EQ(b.MaxSpeed(), r.speed0);
        EXPECT_EQ(m.MaxSpeed(), r.speed1);
        EXPECT_EQ(b.MaxReverseSpeed(), r.reverse0);
        EXPECT_EQ(m.MaxReverseSpeed(), r.reverse1);
        EXPECT_EQ(b.ShotsPerMinute(), r.rate0);
        EXPECT_EQ(m.ShotsPerMinute(), r.rate1);
        EXPECT_EQ(b.ShellDamageMin(), r.dmin0);
        EXPECT_EQ(m.ShellDamageMin(), r.dmin1);
        EXPECT_EQ(b.ShellDamageMax(), r.dmax0);
        EXPECT_EQ(m.ShellDamageMax(), r.dmax1);
        EXPECT_EQ(b.Turret360RotationInSecs(), r.turret0);
        EXPECT_EQ(m.Turret360RotationInSecs(), r.turret1);
        EXPECT_EQ(b.ViewRange(), r.view0);
        EXPECT_EQ(m.ViewRange(), r.view1);
        EXPECT_EQ(b.SniperFieldOfView(), 16.0f);
        EXPECT_EQ(m.SniperFieldOfView(), 16.0f);
        EXPECT_FALSE(b.IsDoseShots());
        EXPECT_EQ(m.NumbersShotsInDose(), 1);
        // The field stays at none for the registered types. The era is then worked out from the
        // id, as the next check shows.
        EXPECT_EQ(t.Era, EnumEra::none);
        // Only the test entry lies above 20000.
        EXPECT_EQ(t.IsModernEra(), r.id == 99999);
        EXPECT_EQ(t.Price(), 0);
        EXPECT_FALSE(t.IsPriceSet());
        EXPECT_FALSE(t.EnableBurstFire());

        // An ace has last two digits above 90, such as 10294 with 94. The test entry 99999 ends in
        // 99 and would match too, so it is excluded by id.
        bool ace = r.id % 100 > 90 && r.id != 99999;
        EXPECT_EQ(t.IsAceTank(), ace);
        // Ten shots is the usual burst, with 10302 at five and the test entry at one.
        int burst = r.id == 10302 ? 5 : r.id == 99999 ? 1 : 10;
        EXPECT_EQ(t.NumberOfShotsInBurst(), burst);
        EXPECT_EQ(t.TimeBetweenShots(), r.id == 99999 ? 0.5f : 0.2f);
        // Two types have a limited turret arc, 10209 from -10 to 8 and 10302 from -6 to 6. For the
        // others both limits are 0.
        float tmin = r.id == 10209 ? -10.0f : r.id == 10302 ? -6.0f : 0.0f;
        float tmax = r.id == 10209 ? 8.0f : r.id == 10302 ? 6.0f : 0.0f;
        EXPECT_EQ(t.TurretRotationAngleMin(), tmin);
        EXPECT_EQ(t.TurretRotationAngleMax(), tmax);
    }
    // A pointer cast gives null on a mismatch, so this shows that 10301 is registered as the
    // derived SeekerRobot and not as a plain Tank.
    EXPECT_EQ(dynamic_cast<SeekerRobot*>(&catalogue().GetTank(10301)) != nullptr, true);
    // The escape is the Greek letter alpha, the same character that the table above writes
    // directly.
    EXPECT_EQ(catalogue().GetTank(10294).Name(), "\u03b1VENOM");
}

// The tier comes from the last two digits, with 90 taken off for an ace: 10306 gives 6, 10110
// gives 10 and 10196 gives 96 - 90 = 6. Leagues group the tiers, so that tier 1 is league 0, tiers
// 2 and 3 are league 1, 4 and 6 are league 2, and 8 to 10 are league 3. The last two cases are not
// registered and get tier 0, league 0 and no era, but still a price, so a price does not prove
// that an id is valid.
TEST_F(TankManagerTest, TierLeagueEraAndPriceFollowTheId) {
    struct Case {
        int id, tier, league;
        EnumEra era;
        int price;
    } cases[] = {
        {10101, 1, 0, EnumEra::ww2, 4000},       {10202, 2, 1, EnumEra::ww2, 8000},
        {10203, 3, 1, EnumEra::ww2, 40000},      {10104, 4, 2, EnumEra::ww2, 120000},
        {10306, 6, 2, EnumEra::ww2, 800000},     {10109, 9, 3, EnumEra::ww2, 4050000},
        {10110, 10, 3, EnumEra::ww2, 6050000},   {10196, 6, 2, EnumEra::ww2, 800000},
        {10199, 9, 3, EnumEra::ww2, 4050000},    {10208, 8, 3, EnumEra::ww2, 2160000},
        {99999, 9, 3, EnumEra::modernEra, 4050000}, {12345, 0, 0, EnumEra::none, 6050000},
        {20105, 0, 0, EnumEra::none, 4050000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(catalogue().ResolveTierById(c.id), c.tier);
        EXPECT_EQ(catalogue().ResolveLeagueById(c.id), c.league);
        EXPECT_EQ(catalogue().GetTankEra(c.id), c.era);
        EXPECT_EQ(catalogue().GetTankPrice(c.id), c.price);
    }
    EXPECT_EQ(catalogue().GetTank(10101).tier, 1);  // kept after the first request
    EXPECT_EQ(catalogue().GetTank(10310).Tier(), 10);
}

// Registration is what makes 20105 modern for the catalogue: as an unknown id it has no era and
// costs 4050000, and once registered it costs 820000.
TEST_F(TankManagerTest, TypesAboveTwentyThousandAreModernAndPricedByTheSecondTable) {
    auto modern = std::make_unique<Tank>(20105);
    modern->name = "M5";
    // The catalogue takes ownership, so the pointer is empty after the move and the type has to be
    // fully set up beforehand.
    catalogue().Register(std::move(modern));
    auto modern9 = std::make_unique<Tank>(20109);
    catalogue().Register(std::move(modern9));
    EXPECT_EQ(catalogue().GetTankEra(20105), EnumEra::modernEra);
    EXPECT_EQ(catalogue().GetTankPrice(20105), 820000);
    EXPECT_EQ(catalogue().GetTankPrice(20109), 4050000);

    // The boundary is exclusive: 20000 is not yet modern, 20001 is.
    Tank at20000(20000), at20001(20001);
    EXPECT_FALSE(at20000.IsModernEra());
    EXPECT_TRUE(at20001.IsModernEra());
    EXPECT_EQ(at20001.GetEra(), EnumEra::modernEra);
    // An era set explicitly wins over the one derived from the id, so 20001 stops being modern.
    at20001.Era = EnumEra::ww2;
    EXPECT_FALSE(at20001.IsModernEra());
}

TEST_F(TankManagerTest, MinimumRatingAndNationOfAType) {
    EXPECT_FLOAT_EQ(catalogue().GetTank(10101).MinVR(), 3.1f);
    EXPECT_FLOAT_EQ(catalogue().GetTank(10105).MinVR(), 19.5f);
    EXPECT_FLOAT_EQ(catalogue().GetTank(10110).MinVR(), 40.0f);
    // The rating needs only the id, so an unregistered object will do. At 33.1 it lies exactly 30
    // above 10101, which has the same last two digits.
    Tank modern(20101);
    EXPECT_FLOAT_EQ(modern.MinVR(), 33.1f);
    // The hundreds digit selects the nation: 1 is Russia, 2 Germany and 3 the US. The other digits
    // tried here, 4, 5 and 9, give Russia as well.
    struct Case {
        int id;
        TankNation nation;
    } cases[] = {{10101, TankNation::Russia}, {10201, TankNation::Germany}, {10301, TankNation::US},
                 {10401, TankNation::Russia}, {10501, TankNation::Russia}, {99999, TankNation::Russia}};
    for (const Case& c : cases) EXPECT_EQ(Tank::ResolveNation(c.id), c.nation) << c.id;
    EXPECT_FALSE(Tank::IsExperimental(10101));
}

TEST_F(TankManagerTest, UnknownIdLogsAndFallsBackWithoutCrashing) {
    // GetTank returns a reference and so has to yield some type: an unknown id gives 10101.
    // Callers that must tell the two apart need IsTankIdValid, since the returned object looks
    // like any other.
    Tank& t = catalogue().GetTank(12345);
    EXPECT_EQ(t.GetTankID(), 10101);
    EXPECT_EQ(t.Name(), "SCOUT");
    EXPECT_TRUE(log->Contains("Invalid tank ID:12345"));
    EXPECT_FALSE(catalogue().IsTankIdValid(12345));
    EXPECT_TRUE(catalogue().IsTankIdValid(99999));
    // The lookups differ on an unknown id. The name becomes a marker text, while the resource path
    // and both settings queries quietly use the data of 10101, hence the 285 hit points.
    EXPECT_EQ(catalogue().ResolveNameById(12345), "NA");
    EXPECT_EQ(catalogue().ResolveTankIconResourcePathById(12345), "");
    EXPECT_EQ(catalogue().ResolveTankResourcePathById(12345), "UNITS/010101_Scout/010101_Scout");
    EXPECT_EQ(catalogue().GetStartTankSettingsById(12345).HP(), 285);
    EXPECT_EQ(catalogue().GetCurrentTankSettingsById(12345).HP(), 285);
}

TEST_F(TankManagerTest, LookupsByTemplateNameAndDisplayNameAreExact) {
    EXPECT_EQ(catalogue().ResolveTankResourcePathById(10101), "UNITS/010101_Scout/010101_Scout");
    EXPECT_EQ(catalogue().ResolveTankIconResourcePathById(10101), "UNITS/010101_Scout/010101_Scout-icon");
    EXPECT_EQ(catalogue().ResolveTankIconResourcePathById(10310), "UNITS/010310_Mammoth_MKI/010310_Mammoth_MKI-icon");
    // The template name is the part of the path after the slash, so "010101_BT-2/BT-2" gives
    // "BT-2", and the lookup below leads back to 99999.
    EXPECT_EQ(catalogue().ResolvePrefabNameById(99999), "BT-2");
    EXPECT_EQ(catalogue().ResolveIdByPrefabName("BT-2"), 99999);
    // A miss by template name gives 0. The engine's suffix for instantiated objects is not
    // stripped, so callers have to remove it first.
    EXPECT_EQ(catalogue().ResolveIdByPrefabName("010101_Scout(Clone)"), 0);
    EXPECT_EQ(catalogue().ResolveIdByPrefabName("010294_Venom_ALPHA"), 10294);
    // A path without a slash is returned whole.
    EXPECT_EQ(TankManager::ResolvePrefabNameByPath("noslash"), "noslash");
    EXPECT_EQ(catalogue().ResolveIdByName("\u03b1VENOM"), 10294);
    // A miss by display name gives 10101 instead of 0. Matching is case-sensitive, so "scout"
    // below also ends at 10101 by way of the fallback and not because it matches "SCOUT".
    EXPECT_EQ(catalogue().ResolveIdByName("venom"), 10101);
    EXPECT_EQ(catalogue().ResolveIdByName("scout"), 10101);
    EXPECT_EQ(catalogue().ResolveIdByName("MAMMOTH MKI"), 10310);
}

// The test entry 99999 takes part in the extremes: it supplies the lowest hit points, 190, and the
// lowest reverse speed, 15. Adding a type with a more extreme stat changes these numbers.
TEST_F(TankManagerTest, StatExtremesOverAllTypes) {
    TankManager& c = catalogue();
    EXPECT_EQ(c.GetMaxHPInAllTanks(), 2415);
    EXPECT_EQ(c.GetMinHPInAllTanks(), 190);
    EXPECT_EQ(c.GetMaxSpeedInAllTanks(), 40);
    EXPECT_EQ(c.GetMinSpeedInAllTanks(), 18);
    EXPECT_EQ(c.GetMaxReverseSpeedInAllTanks(), 37);
    EXPECT_EQ(c.GetMinReverseSpeedInAllTanks(), 15);
    EXPECT_EQ(c.GetMaxShotPerMinuteInAllTanks(), 300.0f);
    EXPECT_EQ(c.GetMinShotPerMinuteInAllTanks(), 2.0f);
    EXPECT_EQ(c.GetMaxTurretRotationInAllTanks(), 30);
    EXPECT_EQ(c.GetMinTurretRotationInAllTanks(), 5);
    EXPECT_EQ(c.GetMaxViewRangeInAllTanks(), 325);
    EXPECT_EQ(c.GetMinViewRangeInAllTanks(), 275);
    // Shell damage is compared by the mean of its lower and upper bound: for 10310 that is (1242 +
    // 1426) / 2 = 1334. The minimum of 3 comes from 10301 with (2 + 4) / 2.
    EXPECT_EQ(c.GetMaxShellDamageInAllTanks(), 1334);
    EXPECT_EQ(c.GetMinShellDamageInAllTanks(), 3);
    EXPECT_EQ(c.GetMaxHPInAllTanksMaxSettings(), 3060);
    EXPECT_EQ(c.GetMaxSpeedInAllTanksMaxSettings(), 50);
    EXPECT_EQ(c.GetMaxReverseSpeedInAllTanksMaxSettings(), 40);
    EXPECT_EQ(c.GetMaxShotPerMinuteInAllTanksMaxSettings(), 330.0f);
    // The largest turret value is the slowest turn, so even among the maximum records this names
    // the least agile turret, that of 10310.
    EXPECT_EQ(c.GetMaxTurretRotationInAllTanksMaxSettings(), 25);
    EXPECT_EQ(c.GetMaxViewRangeInAllTanksMaxSettings(), 355);
    // The same mean over the maximum record of 10310, (1426 + 1564) / 2 = 1495.
    EXPECT_EQ(c.GetMaxShellDamageInAllTanksMaxSettings(), 1495);
    // The logged figures come from the maximum records: the view range is 355, where the start
    // records reach 325.
    c.LogMaxValue();
    EXPECT_TRUE(log->Contains("Max ViewRange:355"));
    EXPECT_TRUE(log->Contains("Max ShellDamage:1495"));
}

TEST_F(TankManagerTest, CurrentStatsFollowTheStoredUpgradeLevels) {
    // No upgrade: the start record.
    TankSettings none = catalogue().GetCurrentTankSettingsById(10101);
    // The fields run as hit points, turret seconds, speed, reverse speed, lowest and highest
    // damage, shots per minute, sniper field of view, view range, dose flag and shots in a dose. A
    // change of order or number format breaks this text.
    EXPECT_EQ(none.Serialize(), "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00");

    // Tier 1: maxima 6, 6, 5, 4, 5.
    SetLevels(10101, 3, 3, 0, 2, 0);
    TankSettings mid = catalogue().GetCurrentTankSettingsById(10101);
    EXPECT_EQ(mid.HP(), 322);  // 285 + 75 * 0.5, cut toward zero
    EXPECT_EQ(mid.ShellDamageMin(), 10);
    EXPECT_EQ(mid.ShellDamageMax(), 13);  // 12 + 3 * 0.5
    EXPECT_EQ(mid.ViewRange(), 335);
    EXPECT_EQ(mid.MaxSpeed(), 36);

    SetLevels(10101, 6, 6, 5, 4, 5);
    TankSettings full = catalogue().GetCurrentTankSettingsById(10101);
    // With every level at its maximum the result equals the maximum record, with no rounding loss.
    EXPECT_EQ(full.Serialize(), "360|6|40|36|12|15|150.00|16.00|350|False|1|0.00");
    EXPECT_TRUE(TankUpgrades(10101).IsFullUpgrade());

    // Venom, tier 4: crew level 4 of 8 halves the way from 8 to 7 s and from 30 to 35 shots.
    SetLevels(10204, 0, 0, 0, 0, 4);
    TankSettings crew = catalogue().GetCurrentTankSettingsById(10204);
    // Whole-number stats lose their fraction even when a smaller value is the better one, so 7.5
    // seconds becomes 7 and the full gain shows at half the levels. The rate of fire is a float
    // and keeps its 32.5.
    EXPECT_EQ(crew.Turret360RotationInSecs(), 7);  // 8 - 0.5 cut toward zero
    EXPECT_FLOAT_EQ(crew.ShotsPerMinute(), 32.5f);

    // The result belongs to the caller.
    full.HP(1);
    EXPECT_EQ(catalogue().GetStartTankSettingsById(10101).HP(), 285);
    EXPECT_EQ(catalogue().GetMaxTankSettingsById(10101).HP(), 360);
}

TEST_F(TankManagerTest, BotHostDrawsHitPointsWithinMostOfTheUpgradeRange) {
    MenuAiManager::IsActiveAI(true);
    // The draw is random, so it is repeated and checked against bounds. The upper one is 285 + 75
    // * 0.8 = 345, short of the full 360. The view range stays at its start value.
    for (int i = 0; i < 50; ++i) {
        TankSettings s = catalogue().GetCurrentTankSettingsById(10101);
        EXPECT_GE(s.HP(), 285);
        EXPECT_LE(s.HP(), 345);
        EXPECT_EQ(s.ViewRange(), 320);
    }
}

TEST_F(TankManagerTest, PurchasesUpgradesAndResets) {
    EXPECT_EQ(catalogue().PurchasedTanks(), 0);
    EXPECT_FALSE(catalogue().HasAnyTankDaoRecord());
    TankUpgrades(10101).PurchaseTank();
    TankUpgrades(10298).PurchaseTank();  // an ace gets every level at its maximum
    SetLevels(10202, 2, 2, 2, 2, 2);     // not bought: ignored by the sums
    EXPECT_EQ(catalogue().PurchasedTanks(), 2);
    TankUpgrades ace(10298);
    EXPECT_TRUE(ace.IsFullUpgrade());
    // These are the maxima for tier 8, each 7 above those of tier 1, which are 6, 6, 5, 4 and 5.
    // They add up to 61.
    EXPECT_EQ(ace.GetAllUpgrades(), 13 + 13 + 12 + 11 + 12);
    // The bought 10101 has no upgrades and adds 0. The ten levels of 10202 would give 71 if types
    // not bought were counted.
    EXPECT_EQ(catalogue().GetAllUpgrades(), 61);
    // The ace 10298 counts as tier 8, from 98 - 90.
    EXPECT_EQ(catalogue().GetCountTankTier(8), 1);
    EXPECT_EQ(catalogue().GetMaxTierInPurchasedTanks(), 8);
    // This record sits under its own key beside the upgrade data, so the reset has to remove it
    // separately for the check below to hold.
    UserSettings::Instance().daoManager.WriteString("tbs10101", "1,2,3,4");

    catalogue().ResetAllTanks();
    EXPECT_EQ(catalogue().PurchasedTanks(), 0);
    EXPECT_FALSE(catalogue().HasAnyTankDaoRecord());
    EXPECT_FALSE(platform::Preferences::HasKey("tbs10101"));
    // With nothing bought the highest tier is 0, which no registered type has.
    EXPECT_EQ(catalogue().GetMaxTierInPurchasedTanks(), 0);
}

TEST_F(TankManagerTest, StatisticSumsAddEveryTypeAndLogTheTotal) {
    // After four date and time fields come battles, wins, kills and damage, here 5, 3, 7 and 900.
    UserSettings::SaveTankStats(10101, "01.01.2020,10:00,02.01.2020,11:00,5,3,7,900");
    // This record ends after the battles. The fields it lacks count as 0, so it raises the battles
    // to 5 + 2 = 7 and leaves the other sums unchanged.
    UserSettings::SaveTankStats(10202, "01.01.2020,10:00,02.01.2020,11:00,2");
    EXPECT_EQ(catalogue().GetAllBattles(), 7);
    EXPECT_EQ(catalogue().GetAllWinBattles(), 3);
    EXPECT_EQ(catalogue().GetAllKillsTank(), 7);
    EXPECT_EQ(catalogue().GetAllDamage(), 900);
    // The getters log their totals as they run, so these lines appear only because the sums were
    // requested above.
    EXPECT_TRUE(log->Contains("battles = 7"));
    EXPECT_TRUE(log->Contains("win battles = 3"));
    EXPECT_TRUE(log->Contains("kills tank = 7"));
    EXPECT_TRUE(log->Contains("all damages = 900"));
}

TEST_F(TankManagerTest, StatTableReaderGivesDefaultRecordsWhateverItHolds) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = "1,10101,5,6\n2,10202";
    // The asset has to be registered before the reader is fetched, because the rows are expected
    // to be there right after Instance() with no separate load call.
    engine::Resources::RegisterAsset("TankSettings", asset);
    TankCsvConfiger& reader = TankCsvConfiger::Instance();
    ASSERT_EQ(reader.tankConfig.size(), 2u);
    // Rows are keyed by their second column and padded to 19 entries, however few the text has.
    // Index 3 is the fourth column, 6 in the first row.
    EXPECT_EQ(reader.tankConfig[10101].size(), 19u);
    EXPECT_EQ(reader.tankConfig[10101][3], 6);
    EXPECT_EQ(reader.GetMinVR(10101), 10.0f);
    Tank t(10101);
    // Non-zero hit points are set first so that the 0 below proves that SetupByCSV replaced the
    // record and did not merely leave it untouched.
    t.HP(285, 360);
    t.SetupByCSV(10101);
    EXPECT_EQ(t.StartSettings().HP(), 0);
    EXPECT_EQ(t.MaxSettings().NumbersShotsInDose(), 1);
}

} // namespace
} // namespace zv::test
