/*
 * Checks the show of medals earned in a match, from collecting them to handing over to the rank
 * panel. AddMedal looks up a medal's object among AllMedals and appends it to Medals, Setup lines
 * the collected objects up and rewinds the iterator, and ShowMedals then reveals them one after
 * another on the clock. The tests call them in that order. The end of the show is seen from
 * outside, by the rank panel's next object becoming active.
 */
#include "match/MedalResultController.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "menu/PanelUserRankinguUI.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

// The medal show with one hidden object per match medal and a rank panel to hand over to.
class MedalResultControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& owner = engine().CreateObject(MedalResultController::ObjectName);
        show = &owner.AddComponent<MedalResultController>();
        engine::SceneObject& rank = engine().CreateObject("PanelUserRanking");
        panel = &rank.AddComponent<PanelUserRankinguUI>();
        next = &engine().CreateObject("Next");
        // The object starts hidden because its activation is the only sign that HandedOver reads.
        next->SetActive(false);
        panel->next = next;
        show->panelUserRanking = panel;
        // This order fixes the indices used with Medal: 0 is Executioner, 1 AceGunner, 2
        // TankKiller and 3 Defender.
        for (MedalType type : {MedalType::Executioner, MedalType::AceGunner, MedalType::TankKiller, MedalType::Defender}) {
            engine::SceneObject& medal = engine().CreateObject(std::string("Medal") + ToString(type));
            auto& item = medal.AddComponent<MedalResultItem>();
            item._MedalType = type;
            auto& emitter = medal.AddComponent<engine::ParticleSystem>();
            // Neither the particles nor the sound may start just because the medal becomes active;
            // the timing checks need them started by the show.
            emitter.main.playOnAwake = false;
            emitter.Stop();
            item.Emitter = &emitter;
            auto& sound = medal.AddComponent<engine::AudioSource>();
            sound.playOnAwake = false;
            sound.clip = std::make_shared<engine::AudioClip>("Medal", 1.0f);
            medal.SetActive(false);
            show->AllMedals.emplace_back(&medal);
        }
    }
    // The index counts the scene's list, not the order of award, and it shifts when an entry is
    // erased from AllMedals.
    engine::SceneObject& Medal(int index) { return *show->AllMedals[static_cast<std::size_t>(index)].Get(); }
    // True when the rank panel has gone on.
    bool HandedOver() const { return next->ActiveSelf(); }

    MedalResultController* show = nullptr;
    PanelUserRankinguUI* panel = nullptr;
    engine::SceneObject* next = nullptr;
};

TEST_F(MedalResultControllerTest, EarnedMedalsLineUpCentredBy250) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Medal i of n stands at (i - (n - 1) / 2) * 250. For four medals the first is at -1.5 * 250 =
    // -375 and the last at 375.
    const Case cases[] = {{1, {0}}, {2, {-125, 125}}, {3, {-250, 0, 250}}, {4, {-375, -125, 125, 375}}};
    const MedalType order[] = {MedalType::Defender, MedalType::Executioner, MedalType::TankKiller, MedalType::AceGunner};
    for (const Case& c : cases) {
        // Dropping the list makes each case start empty; otherwise the medals of the earlier cases
        // would still be counted.
        show->Medals.reset();
        for (int i = 0; i < c.count; ++i) show->AddMedal(order[i]);
        // Any value but 0 will do here, so that the check after Setup proves the rewind.
        show->Iterator = 7;
        show->Setup();
        EXPECT_EQ(show->Iterator, 0);
        ASSERT_EQ(show->Medals->size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            engine::Vector3 p = (*show->Medals)[static_cast<std::size_t>(i)]->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(p.x, c.xs[static_cast<std::size_t>(i)]) << c.count << " medals, #" << i;
            EXPECT_FLOAT_EQ(p.y, 0);
        }
    }
    // The award order, not the scene's.
    EXPECT_EQ((*show->Medals)[0].Get(), &Medal(3));
}

TEST_F(MedalResultControllerTest, MedalsShowHalfASecondApartAndTheRankPanelGoesOnFiveSecondsAfterTheLast) {
    show->AddMedal(MedalType::Executioner);
    show->AddMedal(MedalType::TankKiller);
    show->AddMedal(MedalType::Defender);
    show->Setup();
    show->ShowMedals();
    const engine::SceneObject* medals[] = {&Medal(0), &Medal(2), &Medal(3)};
    // The medals are due at 0.5, 1.0 and 1.5 seconds, and the checks fall about 0.05 to either
    // side of the first.
    RunFor(0.45);
    EXPECT_FALSE(medals[0]->ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(medals[0]->ActiveSelf());
    EXPECT_FALSE(medals[1]->ActiveSelf());
    // The sound comes with the medal, but the particles start a little later: not yet at 0.55
    // seconds, running by 0.75.
    EXPECT_EQ(Medal(0).GetComponent<engine::AudioSource>()->PlayCount(), 1);
    EXPECT_FALSE(Medal(0).GetComponent<engine::ParticleSystem>()->IsPlaying());
    RunFor(0.2);
    EXPECT_TRUE(Medal(0).GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(log->Contains("Medal: Executioner"));
    EXPECT_TRUE(log->Contains("Emitter play: Executioner"));
    RunFor(0.3);  // 1.05 s
    EXPECT_TRUE(medals[1]->ActiveSelf());
    EXPECT_FALSE(medals[2]->ActiveSelf());
    RunFor(0.5);  // 1.55 s: the last is out
    EXPECT_TRUE(medals[2]->ActiveSelf());
    EXPECT_FALSE(Medal(1).ActiveSelf());
    // The wait counts from the last medal at 1.5 seconds, so the handover is due at 6.5. This run
    // ends at 6.4 and the next at 6.6.
    RunFor(4.85);
    EXPECT_FALSE(HandedOver());
    RunFor(0.2);
    EXPECT_TRUE(HandedOver());
}

TEST_F(MedalResultControllerTest, WithoutMedalsTheRankPanelGoesOnAfterThreeSeconds) {
    // With no AddMedal call the list was never made, and Setup and ShowMedals must cope with that.
    show->Setup();
    show->ShowMedals();
    RunFor(2.9);
    EXPECT_FALSE(HandedOver());
    RunFor(0.2);
    EXPECT_TRUE(HandedOver());
}

// A medal the scene has no object for is not shown; the others still are.
TEST_F(MedalResultControllerTest, AMedalWithoutItsObjectIsSkipped) {
    // The first entry is Executioner's object. With it gone the rest move up, so Medal(0) is now
    // AceGunner.
    show->AllMedals.erase(show->AllMedals.begin());
    show->AddMedal(MedalType::Executioner);
    // The failed lookup still creates the list, which then exists but is empty.
    ASSERT_TRUE(show->Medals.has_value());
    EXPECT_TRUE(show->Medals->empty());
    show->AddMedal(MedalType::AceGunner);
    show->Setup();
    show->ShowMedals();
    RunFor(0.6);
    EXPECT_TRUE(Medal(0).ActiveSelf());
    // A lone medal stands at 0, so the skipped one takes up no place in the line.
    EXPECT_FLOAT_EQ(Medal(0).GetTransform().LocalPosition().x, 0);
    // At 5.7 seconds the show is past 0.5 + 5, the time for a single medal, so the skipped one
    // adds no delay either.
    RunFor(5.1);
    EXPECT_TRUE(HandedOver());
}

} // namespace
} // namespace zv::test
