/*
 * Checks how a shell hit is turned into a damage number, where 0 stands for a ricochet. Ricochets
 * come from a grazing angle or from a random chance that is barred right after another ricochet.
 * Otherwise a roll in the shooter's damage range is divided by the armour factor written in the
 * collider's name. The last-ricochet flag is static state shared by all hits, so tests set it or
 * call Setup to control the next result.
 */
#include "weapons/BallisticsManager.h"

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

class BallisticsManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shooter = &engine::SceneObject::Create("Shooter").AddComponent<VehicleController>();
        Damage(10, 20);
        BallisticsManager::Setup();
    }
    void Damage(int min, int max) {
        shooter->shellDamageMin = min;
        shooter->shellDamageMax = max;
    }
    // A roll that cannot be a random ricochet.
    int Roll(const std::string& collider, float angle = 90) {
        // Pretending that the last hit ricocheted bars a random one now. With the default angle of
        // 90 degrees the grazing rule does not apply either, so the result is the damage alone.
        BallisticsManager::lastHitWasRico(true);
        return BallisticsManager::ResolveHitForce(*shooter, collider, angle);
    }
    VehicleController* shooter = nullptr;
};

TEST_F(BallisticsManagerTest, RandomRicochetsNeverStartAMatchNorFollowEachOther) {
    int ricochets = 0;
    for (int match = 0; match < 40; ++match) {
        BallisticsManager::Setup();
        // The first hit after Setup must do damage. It also means the loop below starts from a hit
        // that was no ricochet.
        EXPECT_GT(BallisticsManager::ResolveHitForce(*shooter, "Hull", 90), 0) << match;
        bool lastWasRico = false;
        for (int hit = 0; hit < 100; ++hit) {
            const bool rico = BallisticsManager::ResolveHitForce(*shooter, "Hull", 90) == 0;
            EXPECT_FALSE(rico && lastWasRico) << match << " " << hit;
            ricochets += rico;
            lastWasRico = rico;
        }
    }
    // About 5 in 100 of the hits that may ricochet.
    EXPECT_GT(ricochets, 100);
    // Of 4000 hits about 190 should ricochet, slightly under 5 in 100 because the hit after a
    // ricochet is exempt. The wide limits keep chance from failing the test.
    EXPECT_LT(ricochets, 320);
}

TEST_F(BallisticsManagerTest, GrazingHitsWithinSixDegreesMostlyRicochet) {
    struct Row {
        float angle;
        int minRicos, maxRicos;
    };
    // Six degrees still counts as grazing and 6.01 does not. Even at 0 degrees some hits must get
    // through, hence the upper limit of 990 in 1000.
    for (Row row : {Row{0, 900, 990}, Row{6, 900, 990}, Row{6.01f, 0, 0}, Row{90, 0, 0}}) {
        int ricochets = 0;
        for (int i = 0; i < 1000; ++i) ricochets += Roll("Hull", row.angle) == 0;
        EXPECT_GE(ricochets, row.minRicos) << row.angle;
        EXPECT_LE(ricochets, row.maxRicos) << row.angle;
    }
    // A grazing hit that passes its roll can still ricochet at random, unless the last hit did.
    BallisticsManager::Setup();
    int randomAfterGrazing = 0;
    for (int i = 0; i < 4000; ++i) {
        // Clearing the flag each time means a true value afterwards was set by this very hit. More
        // than 3000 of 4000 is far beyond the random chance, so grazing ricochets set the flag
        // too.
        BallisticsManager::lastHitWasRico(false);
        randomAfterGrazing += BallisticsManager::ResolveHitForce(*shooter, "Hull", 3) == 0 &&
                              BallisticsManager::lastHitWasRico();
    }
    EXPECT_GT(randomAfterGrazing, 3000);
}

TEST_F(BallisticsManagerTest, DamageIsAWholeNumberOfTheShootersRangeDividedByTheArmour) {
    struct Row {
        const char* collider;
        int min, max;
    };
    // The factor is the text between the underscore and the closing x. Turret_1.5x turns 10 and 20
    // into 6.67 and 13.33, cut to 6 and 13. A missing, zero or negative factor leaves the damage
    // whole.
    for (Row row : {Row{"Hull", 10, 20}, Row{"Hull_x", 10, 20}, Row{"Hull_", 10, 20}, Row{"Hull_0x", 10, 20},
                    Row{"Hull_2x", 5, 10}, Row{"Hull_3x", 3, 6}, Row{"Turret_1.5x", 6, 13}, Row{"Hull_-2x", 10, 20},
                    Row{"Box", 10, 20}}) {
        std::set<int> seen;
        // With at most 11 possible rolls, 600 tries practically ensure that both ends of the range
        // turn up.
        for (int i = 0; i < 600; ++i) seen.insert(Roll(row.collider));
        EXPECT_EQ(*seen.begin(), row.min) << row.collider;
        EXPECT_EQ(*seen.rbegin(), row.max) << row.collider;
    }
    // Truncated toward zero: 20 / 3 gives 6, 16 / 3 gives 5.
    Damage(16, 16);
    EXPECT_EQ(Roll("Hull_3x"), 5);
    Damage(30, 30);
    EXPECT_EQ(Roll("Hull"), 30);
}

TEST_F(BallisticsManagerTest, ArmourTextThatDoesNotReadLogsAndLeavesTheDamageWhole) {
    Damage(30, 30);
    EXPECT_EQ(Roll("Hull_Box"), 30);
    // The last character is dropped before reading, whatever it is, so "Box" is reported as "Bo".
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Input string was not in a correct format. StringToFloat s: Bo"))
        << (log->Texts().empty() ? "" : log->Texts().back());
    EXPECT_EQ(Roll("Hull_1e60x"), 30);
    // A tiny factor would give a quotient beyond any hit points: it stays a 32-bit number.
    EXPECT_EQ(Roll("Hull_0.0000000001x"), INT_MAX);
}

TEST_F(BallisticsManagerTest, ReversedAndExtremeDamagePairsRollWithinTheirEnds) {
    Damage(20, 10);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) seen.insert(Roll("Hull"));
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 20);

    // The width of this range does not fit in an int, so a roll computed as max minus min in int
    // would overflow.
    Damage(INT_MIN, INT_MAX);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        BallisticsManager::lastHitWasRico(true);
        // Without a collider name the raw roll comes back and can be negative, whereas a hit on a
        // named collider must not go below 0.
        const int v = BallisticsManager::ResolveHitForce(*shooter);
        negative |= v < 0;
        positive |= v > 0;
        EXPECT_GE(Roll("Hull_2x"), 0);
    }
    EXPECT_TRUE(negative && positive);
    Damage(INT_MAX, INT_MAX);
    // Dividing by 0.5 would double the largest int, so the result has to stop at INT_MAX.
    EXPECT_EQ(Roll("Hull_0.5x"), INT_MAX);
}

} // namespace
} // namespace zv::test
