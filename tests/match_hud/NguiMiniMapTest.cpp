/*
 * Checks the minimap's vehicle records and icons: where they are placed, which ones turn, and when
 * they show, blink or disappear. The tests change a vehicle's spotted state, hit points or
 * rotation, run frames so that the map updates, then read the matching record in tankItemArray.
 * The first sighting of an enemy also plays a voice line and switches culling on. The last test
 * builds a second map by hand to see what happens when the terrain or its data is absent.
 */
#include "match_hud/NguiMiniMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/AudioController.h"
#include "core/AudioList.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "profile/PropertiesManager.h"
#include "weapons/ShellFixture.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The test map (200 m square) with its HUD's 200-pixel minimap: one pixel per metre.
class NguiMiniMapTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        map = NguiMiniMap::Instance();
        // The expected positions below are written in metres and compared with pixels, which holds
        // only while both scale factors are 1.
        ASSERT_NE(map, nullptr);
        ASSERT_FLOAT_EQ(map->koefWidth, 1);
        ASSERT_FLOAT_EQ(map->koefHeight, 1);
    }
    // The pointer leads into tankItemArray, so look the record up again after frames that may add
    // or remove vehicles. Null means the vehicle has no record.
    NguiMapItem* Item(const VehicleController* v) {
        for (auto& item : map->tankItemArray)
            if (item.tankController.Get() == v) return &item;
        return nullptr;
    }
    // False covers both a hidden icon and a vehicle without a record; a test that must tell them
    // apart asks Item as well.
    bool IconShown(const VehicleController* v) {
        NguiMapItem* item = Item(v);
        return item && item->IsIconShown();
    }
    // An announcer with one enemy-sighted line in the player's language.
    engine::AudioSource& Announcer() {
        engine::SceneObject& manager = engine::SceneObject::Create("AudioManager");
        auto& controller = manager.AddComponent<AudioController>();
        auto& list = manager.AddComponent<AudioList>();
        list.LanguageIndicator = PropertiesManager::Language();
        auto& source = manager.AddComponent<engine::AudioSource>();
        // Nothing may play on creation, because the tests count plays from zero.
        source.playOnAwake = false;
        list.MainSource = &source;
        auto& group = manager.AddComponent<AudioGroup>();
        group.Samples = {std::make_shared<engine::AudioClip>("EnemySighted", 1.0f)};
        list.EnemySightedLoaded = &group;
        controller.AudioLists.emplace_back(&list);
        return source;
    }
    NguiMiniMap* map = nullptr;
};

TEST_F(NguiMiniMapTest, SpottedVehiclesSitAtTheirScaledPlaceAndOnlyTheOwnIconTurns) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {120, 0, 30}, false, true);
    VehicleController& mate = Join(2, {60, 0, 80}, false, false);
    own.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    mate.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    own.IsSpotted(true);
    enemy.IsSpotted(true);
    mate.IsSpotted(false);
    RunFrames(1);

    ASSERT_EQ(map->tankItemArray.size(), 3u);
    // The map's world origin is the picture's lower-left corner; the picture's own origin its upper-left.
    const Vector3 enemyAt = Item(&enemy)->miniMapTankIcon->GetTransform().LocalPosition();
    EXPECT_NEAR(enemyAt.x, 120, 1e-3);
    // World z grows upwards from the lower edge while the picture's y is 0 at its upper edge, so
    // 200 is taken off: z 30 becomes -170, and the own vehicle's z 50 becomes -150.
    EXPECT_NEAR(enemyAt.y, 30 - 200, 1e-3);
    EXPECT_TRUE(IconShown(&enemy));
    EXPECT_FALSE(IconShown(&mate)) << "not spotted";

    NguiMapItem& mine = *Item(&own);
    const Vector3 ownAt = mine.miniMapTankIcon->GetTransform().LocalPosition();
    EXPECT_NEAR(ownAt.x, 50, 1e-3);
    EXPECT_NEAR(ownAt.y, -150, 1e-3);
    // A right turn of 90 degrees is a clockwise quarter turn on screen.
    EXPECT_NEAR(mine.miniMapTankIcon->GetTransform().LocalEulerAngles().z, 270, 1e-2);
    // The view-range area: on the icon, as wide as the view range's diameter, turned with the camera.
    engine::Image& area = *mine.miniMapEyeShotIcon;
    EXPECT_TRUE(area.GetGameObject().ActiveSelf());
    EXPECT_EQ(area.GetTransform().LocalPosition(), ownAt);
    // The diameter in metres can be compared directly with the width in pixels because the scale
    // is one to one.
    EXPECT_NEAR(area.GetRectTransform()->SizeDelta().x, own.viewRange * 2.0f, 1e-3);
    const float cameraYaw = engine::Camera::Main()->GetTransform().EulerAngles().y;
    // Screen angles grow counter-clockwise and yaw grows clockwise, so the angle is subtracted
    // from 360: z 270 stands for yaw 90. The second 360 and the remainder bring the result into 0
    // to 360, so z 0 gives 0 and not 360.
    EXPECT_NEAR(std::fmod(360 - area.GetTransform().LocalEulerAngles().z + 360, 360.0f), std::fmod(cameraYaw + 360, 360.0f), 0.1);

    mate.IsSpotted(true);
    RunFrames(1);
    EXPECT_TRUE(IconShown(&mate));
    // The mate itself is turned by 45 degrees, so an unrotated icon shows that its yaw is not
    // carried over.
    EXPECT_EQ(Item(&mate)->miniMapTankIcon->GetTransform().LocalRotation(), Quaternion::identity())
        << "a teammate's icon is only placed";
}

TEST_F(NguiMiniMapTest, FirstEnemySightedPlaysTheVoiceAtMostOnceInFiveSecondsAndSwitchesCullingOnOnce) {
    engine::AudioSource& voice = Announcer();
    Own({50, 0, 50});
    VehicleController& first = Join(1, {60, 0, 90}, false, true);
    VehicleController& second = Join(2, {70, 0, 90}, false, true);
    VehicleController& third = Join(3, {80, 0, 90}, false, true);
    // Three enemies are needed because each check depends on a vehicle that has not been sighted
    // before.
    Gm().isGameStarted = true;
    ASSERT_FALSE(Gm().IsCanTurnCullOn());
    RunFrames(1);
    EXPECT_EQ(voice.PlayCount(), 0) << "nothing spotted yet";

    first.IsSpotted(true);
    RunFrames(1);
    EXPECT_EQ(voice.PlayCount(), 1);
    EXPECT_TRUE(Gm().IsCanTurnCullOn());

    // Culling switched off by hand stays off: only the first sighting of the match switches it.
    Gm().isCanTurnCullOn = false;
    RunFor(2);
    second.IsSpotted(true);
    RunFrames(1);
    EXPECT_EQ(voice.PlayCount(), 1) << "within 5 s of the first";

    // The second sighting came at about 2 s and stayed silent. It must not restart the wait: the
    // third comes only 4 s after it, but 6 s after the line last played, so the voice is heard
    // again.
    RunFor(4);
    third.IsSpotted(true);
    RunFrames(1);
    EXPECT_EQ(voice.PlayCount(), 2) << "6 s after the first";
}

TEST_F(NguiMiniMapTest, DestroyedVehicleLosesItsIconTheNextFrame) {
    Own({50, 0, 50});
    VehicleController& enemy = Join(1, {60, 0, 90}, false, true);
    enemy.IsSpotted(true);
    RunFrames(1);
    // The Ref turns false when its icon is destroyed, so it can still be tested after the record
    // that held it has gone.
    engine::Ref<engine::Image> icon = Item(&enemy)->miniMapTankIcon;
    ASSERT_TRUE(icon);
    enemy.CurrentHP(0);
    RunFrames(2);
    EXPECT_EQ(Item(&enemy), nullptr);
    EXPECT_FALSE(icon) << "the icon is destroyed with its record";
    EXPECT_EQ(map->tankItemArray.size(), 1u);
}

TEST_F(NguiMiniMapTest, BlinkShowsAnUnspottedSendersIconAndTheSpottingCheckHidesItAfter) {
    Own({50, 0, 50});
    VehicleController& mate = Join(1, {60, 0, 90}, false, false);
    RunFrames(1);
    ASSERT_FALSE(IconShown(&mate));
    map->BlinkingIconByPlayerId(mate.PlayerId());
    // The loop below may run 240 frames, or 4 s, which leaves room for the 3.5 s that seven blinks
    // take and still ends if the blinking never stops.
    int shownHalves = 0;
    bool wasShown = false;
    // Seven blinks of 0.5 s; the icon is counted each time it comes back.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        RunFrames(1);
        const bool shown = IconShown(&mate);
        // Only the change from hidden to shown is counted, so an icon that stays on for many
        // frames adds one.
        if (shown && !wasShown) ++shownHalves;
        wasShown = shown;
        if (!Item(&mate)->isBlinking) break;
    }
    EXPECT_EQ(shownHalves, NguiMiniMap::quantityBlinks);
    EXPECT_FALSE(Item(&mate)->isBlinking);
    // The mate was never spotted, so one ordinary frame after the blinking is enough for the icon
    // to go.
    RunFrames(1);
    EXPECT_FALSE(IconShown(&mate)) << "hidden again by the spotting check";
}

TEST_F(NguiMiniMapTest, MapWithoutATerrainReportsItAndPlacesNothing) {
    // A spotted vehicle is present, so an empty list on the second map cannot be put down to
    // having nothing to place.
    Own({50, 0, 50}).IsSpotted(true);
    engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    // This copy keeps the data alive while the terrain component is given none, and lets each case
    // put it back.
    const std::shared_ptr<engine::TerrainData> realData = terrain->GetTerrainData();
    // The map reads the terrain component's own data; the ground's collider keeps its data.
    const struct { const char* name; bool terrainShown; std::shared_ptr<engine::TerrainData> data; } cases[] = {
        {"no terrain", false, realData},
        {"a terrain without its data", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        terrain->SetEnabled(c.terrainShown);
        terrain->GetGameObject().SetTag(c.terrainShown ? "Terrain" : "Untagged");
        terrain->SetTerrainData(c.data);
        engine::SceneObject& object = engine::SceneObject::Create("OtherMap");
        // The object stays inactive until its picture is assigned and the log cleared, because the
        // map looks for its terrain when the object is activated. Activated earlier, it would
        // start without a picture and its error would be wiped from the log.
        object.SetActive(false);
        auto& other = object.AddComponent<NguiMiniMap>();
        object.AddComponent<engine::RectTransform>().SizeDelta({200, 200});
        auto& picture = object.AddComponent<engine::Image>();
        other.miniMapSprite = &picture;
        log->Clear();
        object.SetActive(true);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Terrain must have tag - Terrain !"));
        EXPECT_FALSE(other.HasScale());
        // Both steps are called directly on a map without a scale; they must leave the list empty
        // and not ready.
        other.RefreshTankList();
        other.Update();
        EXPECT_TRUE(other.tankItemArray.empty());
        EXPECT_FALSE(other.isTankListReady);
        engine::Destroy(&object);
        // The terrain is restored before the next frame runs, since the fixture's own minimap is
        // still in the scene and the next case starts from a complete terrain.
        terrain->SetEnabled(true);
        terrain->GetGameObject().SetTag("Terrain");
        terrain->SetTerrainData(realData);
        RunFrames(1);
    }
}

} // namespace
} // namespace zv::test
