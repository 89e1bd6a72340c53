/*
 * Checks the markers drawn above vehicles and the damage numbers that rise from them. OtmManager
 * holds one item per vehicle with its marker, the marker's shadow, its label and ten reusable
 * HitOTM numbers. Spotting, distance, screen position, match state and teleporting decide on each
 * frame whether a marker shows, while ShowTankHit starts a number. RefreshTankList brings the
 * items in line with the vehicles in the match, and the later tests follow what it keeps, remakes
 * or drops.
 */
#include "match_hud/OtmManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Application.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/HitOTM.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "weapons/ShellFixture.h"

namespace zv::test {
namespace {

using engine::Vector3;

// The test map's match with the own vehicle followed by the camera, a spotted enemy and a friend
// ahead of it, and the battle started.
class OtmManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        own = &Own({50, 0, 50});
        enemy = &Join(1, {50, 0, 75}, false, true);
        friendly = &Join(2, {56, 0, 72}, false, false);
        // Both vehicles are spotted and ahead of the own one, so their markers show by default and
        // each test takes away just the condition it is about.
        enemy->IsSpotted(true);
        friendly->IsSpotted(true);
        Gm().isGameStarted = true;
        markers = OtmManager::Instance();
        ASSERT_NE(markers, nullptr);
        RunFrames(2);
    }
    // Null means the vehicle has no item. The pointer leads into tankItemArray, so fetch it again
    // once vehicles have joined or left.
    OtmManager::TankItem* Item(const VehicleController* v) {
        for (auto& item : markers->tankItemArray)
            if (item.tankController.Get() == v) return &item;
        return nullptr;
    }
    // A vehicle without an item, or an item without a marker, counts as not shown, so this can be
    // asked at any time.
    bool MarkerShown(const VehicleController* v) {
        OtmManager::TankItem* item = Item(v);
        return item && item->otmTrans && item->otmTrans->GetGameObject().ActiveSelf();
    }
    // A number counts only when its flag is set and its text is enabled, since the number objects
    // stay in the list between hits. A vehicle without an item gives an empty list.
    std::vector<HitOTM*> Visible(const VehicleController* v) {
        std::vector<HitOTM*> out;
        if (OtmManager::TankItem* item = Item(v))
            for (auto& n : item->otmHit)
                if (n && n->IsVisible && n->guiText->Enabled()) out.push_back(n.Get());
        return out;
    }
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
    VehicleController* friendly = nullptr;
    OtmManager* markers = nullptr;
};

TEST_F(OtmManagerTest, MarkersShowSpottedVehiclesInRangeAndOnScreenButNeverTheFollowedOne) {
    ASSERT_EQ(markers->tankItemArray.size(), 3u);
    EXPECT_TRUE(MarkerShown(enemy));
    EXPECT_TRUE(MarkerShown(friendly));
    EXPECT_FALSE(MarkerShown(own));
    // On screen a fortieth of its height above the camera target point, its shadow a pixel off
    // to the lower right, nearer markers drawn in front.
    for (VehicleController* v : {enemy, friendly}) {
        OtmManager::TankItem& item = *Item(v);
        const Vector3 point = engine::Camera::Main()->WorldToScreenPoint(v->CameraTarget()->GetTransform().Position());
        const Vector3 at = item.otmTrans->Position();
        EXPECT_NEAR(at.x, point.x, 0.01f);
        // 0.025 is the fortieth: on a screen 1080 pixels high the marker stands 27 pixels above
        // the point.
        EXPECT_NEAR(at.y, point.y + 0.025f * engine::Screen::Height(), 0.01f);
        const Vector3 shadow = item.otmShadowTrans->Position();
        EXPECT_NEAR(shadow.x - at.x, 1, 1e-3f);
        EXPECT_NEAR(shadow.y - at.y, -1, 1e-3f);
    }
    EXPECT_LT(Item(enemy)->otmTrans->LocalPosition().z, Item(friendly)->otmTrans->LocalPosition().z);

    // Each condition is broken alone and put back before the next, so a hidden marker has one
    // possible cause.
    enemy->IsSpotted(false);
    RunFrames(1);
    EXPECT_FALSE(MarkerShown(enemy)) << "unspotted, however near";
    enemy->IsSpotted(true);

    // The enemy stands 25 m from the own vehicle, well past this limit.
    markers->SetsqrCameraDistanceToCull(10);
    RunFrames(1);
    EXPECT_FALSE(MarkerShown(enemy)) << "beyond the marker distance from the followed vehicle";
    markers->SetsqrCameraDistanceToCull(300);

    enemy->GetTransform().SetPosition({50, 0, -40});
    RunFrames(1);
    EXPECT_FALSE(MarkerShown(enemy)) << "behind the camera";
}

TEST_F(OtmManagerTest, BeforeTheStartOnlyFriendsShowTheirMarkers) {
    // Both vehicles stay spotted and in view, so only their side can explain the different result.
    Gm().isGameStarted = false;
    RunFrames(1);
    EXPECT_FALSE(MarkerShown(enemy));
    EXPECT_TRUE(MarkerShown(friendly));
}

TEST_F(OtmManagerTest, BrigadeWarAndVeteranLeagueWithoutMarkersShowEnemiesOnlyWhileOutlined) {
    // With markers switched off, a brigade war or veteran league hides an enemy until it is
    // outlined. In the league the outline no longer helps once the own vehicle is destroyed (fifth
    // row). In the last row neither mode applies, and the enemy shows without an outline although
    // the setting is off.
    struct Case { bool brigade, league, ownDestroyed, outlined, shown; } cases[] = {
        {true, false, false, false, false}, {true, false, false, true, true},   {false, true, false, false, false},
        {false, true, false, true, true},   {false, true, true, true, false},   {false, false, false, false, true},
    };
    // Start reads the setting, so it has to be stored first and Start run again for it to count.
    platform::Preferences::SetInt("otmtopliga", 0);
    markers->Start();
    EXPECT_FALSE(markers->IsOTMEnabled);
    EXPECT_EQ(log->CountSubstring("SETUP OTM 0"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brigade << c.league << c.ownDestroyed << c.outlined);
        TeamPlay::IsBrigadeWar(c.brigade);
        markers->IsVeteranLegue = c.league;
        // The 100 brings the own vehicle back to life for the rows after one in which it was
        // destroyed.
        own->CurrentHP(c.ownDestroyed ? 0 : 100);
        enemy->SetTankOutlined(c.outlined);
        RunFrames(1);
        EXPECT_EQ(MarkerShown(enemy), c.shown);
        EXPECT_TRUE(MarkerShown(friendly));
    }
}

TEST_F(OtmManagerTest, NearestVehicleToTheAimShowsItsNicknameAsPlainTextAndHitPoints) {
    // The name holds a colour tag. Its angle brackets must come out as similar-looking characters,
    // or the text would treat the tag as formatting and colour the label.
    enemy->NickName("<color=red>Ace</color>");
    Cam().NearestTankToOTM(enemy);
    RunFrames(1);
    EXPECT_EQ(Item(enemy)->otm->GetText(),
              "‹color=red›Ace‹/color› (" + std::to_string(enemy->CurrentHP()) + "/" + std::to_string(enemy->MaxHP()) + ")\n▼");
    EXPECT_EQ(Item(friendly)->otm->GetText(), "▼");
}

TEST_F(OtmManagerTest, ShellHitShowsTheDamageRisingAndFadingForOnePointThreeSeconds) {
    // The damage is taken from the hit points before and after, so the test does not depend on
    // what the shell does.
    const int before = enemy->CurrentHP();
    Fire(*own, HullOf(*enemy));
    RunFrames(1);
    const int taken = before - enemy->CurrentHP();
    ASSERT_GT(taken, 0);
    std::vector<HitOTM*> shown = Visible(enemy);
    ASSERT_EQ(shown.size(), 1u);
    HitOTM& number = *shown[0];
    EXPECT_EQ(number.guiText->GetText(), "-" + std::to_string(taken));
    // It starts at the camera target point on screen, moved sideways by its own offset and its
    // random jitter, and rises from there by at most a few frames' climb.
    engine::Camera& camera = *engine::Camera::Main();
    const Vector3 view = camera.WorldToViewportPoint(enemy->CameraTarget()->GetTransform().Position());
    // The sideways shifts are fractions of the view and are added before the conversion to pixels,
    // so they grow with the screen's width.
    const Vector3 point = camera.ViewportToScreenPoint({view.x + number.HitPosX + number.actual_random_x, view.y, 0});
    const Vector3 start = number.GUITrans->Position();
    EXPECT_NEAR(start.x, point.x, 0.5f);
    EXPECT_GE(start.y, point.y);
    // HPSpeed is a share of the view's height per second, so 3 / 60 of it is three frames' climb.
    // Subtracting the converted zero point leaves a pure distance in pixels.
    const Vector3 climb = camera.ViewportToScreenPoint({0, 3 * markers->HPSpeed / 60.0f, 0}) - camera.ViewportToScreenPoint({});
    EXPECT_LE(start.y, point.y + climb.y);
    RunFor(0.3);
    EXPECT_GT(number.GUITrans->Position().y, start.y);
    EXPECT_FLOAT_EQ(number.guiText->color.a, 1.0f);
    RunFor(0.6);
    EXPECT_TRUE(number.IsVisible);
    EXPECT_LT(number.guiText->color.a, 1.0f) << "fading out";
    // The three waits add up to 0.3 + 0.6 + 0.45 = 1.35 s, just past the number's life; at 0.3 s
    // it was still opaque and at 0.9 s already fading.
    RunFor(0.45);
    EXPECT_FALSE(number.IsVisible);
    EXPECT_FALSE(number.guiText->Enabled());
}

TEST_F(OtmManagerTest, ThirdHitWithinTheBurstShowsNoNumberAndTheEarliestNumberRestartsWhenAllShow) {
    markers->ShowTankHit(friendly, 10);
    RunFor(0.1);
    markers->ShowTankHit(friendly, 11);
    RunFor(0.1);
    markers->ShowTankHit(friendly, 12);
    EXPECT_EQ(Visible(friendly).size(), 2u) << "a third hit within 0.2 s of the second";
    // The hits come at 0, 0.1 and 0.2 s, and the third is refused. The next, at 0.32 s, is 0.22 s
    // after the second and is accepted. Had the refused hit restarted the wait, only 0.12 s would
    // have passed.
    RunFor(0.12);
    markers->ShowTankHit(friendly, 13);
    EXPECT_EQ(Visible(friendly).size(), 3u) << "0.2 s after the last accepted one";

    // Ten numbers within their 1.3 s, two a burst.
    for (int burst = 0; burst < 5; ++burst) {
        // The pause of 0.21 s opens a new burst each time. The fifth burst falls at 0.84 s, before
        // the first numbers run out at 1.3 s, so all ten are showing together.
        if (burst > 0) RunFor(0.21);
        markers->ShowTankHit(enemy, 20 + 2 * burst);
        markers->ShowTankHit(enemy, 21 + 2 * burst);
    }
    ASSERT_EQ(Visible(enemy).size(), 10u);
    // The pointer is kept so that the test can see this same object change its text, and not
    // merely find the new text somewhere.
    HitOTM* earliest = nullptr;
    for (HitOTM* n : Visible(enemy))
        if (n->guiText->GetText() == "-20") earliest = n;
    ASSERT_NE(earliest, nullptr);
    // At 1.05 s no number is free yet, so the new hit has to take over the one that started first.
    RunFor(0.21);
    markers->ShowTankHit(enemy, 99);
    EXPECT_EQ(earliest->guiText->GetText(), "-99");
    EXPECT_EQ(Visible(enemy).size(), 10u);
}

TEST_F(OtmManagerTest, HazardShowsItsDamageOnEveryVehicleThatLivesThroughItAndNotOnTheOneItDestroys) {
    // The own vehicle shows damage numbers too, although its marker is hidden while the camera
    // follows it.
    Gm().HitTankByMagma(own, 7);
    ASSERT_EQ(Visible(own).size(), 1u);
    EXPECT_EQ(Visible(own)[0]->guiText->GetText(), "-7");
    Gm().HitTankByMagma(enemy, 3);
    ASSERT_EQ(Visible(enemy).size(), 1u);
    EXPECT_EQ(Visible(enemy)[0]->guiText->GetText(), "-3");
    // Damage equal to the remaining hit points destroys the enemy; the one number still visible is
    // the earlier 3.
    Gm().HitTankByMagma(enemy, enemy->CurrentHP());
    EXPECT_TRUE(enemy->IsDestroyed());
    EXPECT_EQ(Visible(enemy).size(), 1u);
}

TEST_F(OtmManagerTest, WhileAHitNumberShowsTheLabelFollowsItsVehicleThoughTheMarkerIsHidden) {
    markers->ShowTankHit(enemy, 10);
    ASSERT_EQ(Visible(enemy).size(), 1u);
    // Losing the spotting hides the marker but leaves the number running, and the running number
    // is what keeps the label up to date.
    enemy->IsSpotted(false);
    RunFrames(2);
    EXPECT_FALSE(MarkerShown(enemy));
    enemy->NickName("Ace");
    Cam().NearestTankToOTM(enemy);
    RunFrames(1);
    const std::string named = "Ace (" + std::to_string(enemy->CurrentHP()) + "/" + std::to_string(enemy->MaxHP()) + ")\n▼";
    EXPECT_EQ(Item(enemy)->otm->GetText(), named);

    // Once the number is gone, a hidden marker's label stays as it was.
    RunFor(1.4);
    ASSERT_TRUE(Visible(enemy).empty());
    // Were the label still updated, the enemy would drop back to the bare arrow now that another
    // vehicle is nearest to the aim. The old text shows that it is left alone.
    Cam().NearestTankToOTM(friendly);
    RunFrames(2);
    EXPECT_EQ(Item(enemy)->otm->GetText(), named);
}

TEST_F(OtmManagerTest, TeleportedVehicleKeepsMarkerAndNumbersHiddenForASecond) {
    Gm().HideOTMInTeleport(enemy);
    RunFrames(1);
    EXPECT_FALSE(MarkerShown(enemy));
    // A hit during the hidden second is dropped: no number appears for it, while the same call
    // after the second has passed shows one.
    markers->ShowTankHit(enemy, 10);
    EXPECT_TRUE(Visible(enemy).empty());
    RunFor(0.9);
    EXPECT_FALSE(MarkerShown(enemy));
    // One frame and 0.9 s were still inside the second; these 0.15 s bring the total to about 1.07
    // s.
    RunFor(0.15);
    EXPECT_TRUE(MarkerShown(enemy));
    markers->ShowTankHit(enemy, 10);
    EXPECT_EQ(Visible(enemy).size(), 1u);
}

TEST_F(OtmManagerTest, VehicleRemovedFromTheSceneIsDroppedAtTheNextFrame) {
    engine::Destroy(&friendly->GetGameObject());
    RunFrames(3);
    EXPECT_EQ(markers->tankItemArray.size(), 2u);
    EXPECT_EQ(Item(friendly), nullptr);
    EXPECT_TRUE(MarkerShown(enemy));
}

TEST_F(OtmManagerTest, JoinAddsTheNewVehiclesItemAndKeepsEveryOtherWithItsNumbersInFlight) {
    markers->ShowTankHit(enemy, 10);
    // The plain address shows later that the enemy's marker is the same object, while the friend's
    // Ref shows when its marker is destroyed.
    engine::Transform* enemyMarker = Item(enemy)->otmTrans.Get();
    engine::Ref<engine::Transform> friendMarker = Item(friendly)->otmTrans;
    VehicleController& late = Join(1, {44, 0, 72}, false, true);
    late.IsSpotted(true);
    RunFrames(1);
    // One item per vehicle in the match's order, as a rebuild of the whole list gives it.
    std::vector<VehicleController*> order;
    for (auto& ref : Gm().GetAllTankControllers()) order.push_back(ref.Get());
    ASSERT_EQ(markers->tankItemArray.size(), order.size());
    // Comparing place by place also catches a new item put at the wrong position, which a check of
    // the size alone would miss.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(markers->tankItemArray[i].tankController.Get(), order[i]);
    ASSERT_NE(Item(&late)->otm.Get(), nullptr);
    EXPECT_EQ(Item(&late)->otmHit.size(), 10u);
    EXPECT_TRUE(MarkerShown(&late));
    EXPECT_EQ(Item(enemy)->otmTrans.Get(), enemyMarker);
    EXPECT_EQ(Visible(enemy).size(), 1u);

    // A vehicle that leaves takes its marker and numbers with it.
    std::vector<engine::Ref<HitOTM>> friendNumbers = Item(friendly)->otmHit;
    // The friend's Refs were copied beforehand, because its item can no longer be looked up after
    // the removal.
    engine::Destroy(&friendly->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(friendMarker);
    for (auto& number : friendNumbers) EXPECT_FALSE(number);
    EXPECT_EQ(Item(enemy)->otmTrans.Get(), enemyMarker);
}

TEST_F(OtmManagerTest, VehicleThatChangedSidesGetsItsMarkerRemadeFromTheOtherTemplate) {
    engine::Ref<engine::Transform> before = Item(enemy)->otmTrans;
    // The vehicle keeps its item but now belongs to the own side, so the refresh has to replace
    // the marker and not reuse it.
    enemy->isTeamA = own->isTeamA;
    markers->RefreshTankList();
    RunFrames(1);
    EXPECT_FALSE(before);
    ASSERT_NE(Item(enemy)->otm.Get(), nullptr);
    // The colour tells which template was used: it must now match that of the other friend.
    EXPECT_EQ(Item(enemy)->otm->color, Item(friendly)->otm->color);
    EXPECT_TRUE(MarkerShown(enemy));
}

TEST_F(OtmManagerTest, MarkerTemplateThatCannotBeMadeLeavesTheVehicleWithoutMarkerOrNumbers) {
    markers->enemyOtmPrefab = "UI/NoSuchMarker";
    // The enemy already had a marker from the set-up. With the new template path the refresh
    // remakes it, fails, logs the error once and keeps the item with a null label and no numbers.
    markers->RefreshTankList();
    EXPECT_EQ(log->CountSubstring("ERR otmTrans == null"), 1);
    ASSERT_NE(Item(enemy), nullptr);
    EXPECT_EQ(Item(enemy)->otm.Get(), nullptr);
    EXPECT_TRUE(Item(enemy)->otmHit.empty());
    // A hit on a vehicle without numbers must pass without effect, and the next frame must still
    // draw the friend's marker.
    markers->ShowTankHit(enemy, 10);
    RunFrames(1);
    EXPECT_TRUE(MarkerShown(friendly));
}

} // namespace
} // namespace zv::test
