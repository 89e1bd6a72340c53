/*
 * Six bots are placed in two facing lines, joined to the match through GameManager and left to
 * fight until one side is gone or the frame limit is reached. While they play, sampled state is
 * latched into flags and a per-bot record. The assertions run only after the loop, on those flags,
 * the records and the vehicles' final state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bots/AIController.h"
#include "bots/AITracksController.h"
#include "content/MapScenes.h"
#include "content/VehicleTemplates.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "support/EngineTest.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::Vector3;

// One bot's baseline and progress: start is taken at placement, bot and startHP only after the
// join.
struct Watched {
    VehicleController* vehicle = nullptr;
    AIController* bot = nullptr;
    Vector3 start;
    float farthest = 0;
    int startHP = 0;
};

using BotsOnMapTest = EngineTest;

// Three bots a side on a real map, offline, with the map's own rule table, checkpoints and
// navigation mesh: nothing scripted but their start places.
TEST_F(BotsOnMapTest, BotsOnARealMapDriveToCheckpointsSeeFireHitDestroyAndReturnFire) {
    const content::MapRow& row = content::MapRows().front();
    engine::SceneManager::LoadScene(row.sceneName);
    RunFrames(2);
    const auto& rows = content::StrafingVehicleRows();
    std::vector<Watched> bots;
    for (int i = 0; i < 6; ++i) {
        const bool teamA = i % 2 == 0;
        // The integer division pairs opponents in one column: i = 0 and 1 give -12, 2 and 3 give
        // 0, 4 and 5 give +12 from the map's centre. Casting before dividing would break the
        // pairs.
        const float x = row.size / 2 + static_cast<float>(i / 2 - 1) * 12.0f;
        const float z = row.size / 2 + (teamA ? -1.0f : 1.0f) * row.sideDistance / 2;
        // The index wraps, so a table of fewer than six rows reuses its first templates.
        engine::SceneObject* obj = content::PlaceVehicle(rows[static_cast<std::size_t>(i) % rows.size()].prefabPath,
                                                         {x, content::MapGroundHeight(row, x, z) + 0.5f, z});
        ASSERT_NE(obj, nullptr);
        auto* vehicle = obj->GetComponent<VehicleController>();
        vehicle->isTeamA = teamA;
        obj->AddComponent<AIController>();
        bots.push_back({vehicle, nullptr, obj->GetTransform().Position()});
    }
    RunFrames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The join each vehicle's network component reports in a match.
    for (Watched& w : bots) GameManager::Instance()->OnTankJoinedTheGame(w.vehicle);
    ASSERT_EQ(GameManager::Instance()->GetLiveTank().size(), bots.size());
    for (Watched& w : bots) {
        w.bot = w.vehicle->aiController();
        ASSERT_NE(w.bot, nullptr);
        ASSERT_TRUE(w.bot->isStarted);
        w.startHP = w.vehicle->CurrentHP();
    }
    bool saw = false, fired = false, returned = false, pathDriven = false;
    auto sideAlive = [&](bool teamA) {
        return std::any_of(bots.begin(), bots.end(), [&](const Watched& w) { return w.vehicle->isTeamA == teamA && !w.vehicle->IsDestroyed(); });
    };
    // Four minutes of play at most; a side is usually gone well before.
    for (int f = 0; f < 60 * 240 && sideAlive(true) && sideAlive(false); ++f) {
        RunFrames(1);
        // Samples frames 0, 30, 60 and so on. A state that comes and goes between two samples is
        // not counted.
        if (f % 30) continue;
        for (Watched& w : bots) {
            if (w.vehicle->IsDestroyed()) continue;
            const Vector3 p = w.vehicle->GetTransform().Position();
            // Horizontal distance only, so settling from the half unit of drop adds nothing.
            // Keeping the maximum still counts a bot that drives out and comes back.
            w.farthest = std::max(w.farthest, std::hypot(p.x - w.start.x, p.z - w.start.z));
            saw = saw || w.bot->VisibleTank();
            fired = fired || w.bot->Fire;
            // Both must hold in the same sample: an aggressor is known and the last action was the
            // move toward it.
            returned = returned || (w.bot->Aggressor() && w.bot->lastAction == AIAction::MoveToAgresor);
            pathDriven = pathDriven || w.bot->trackController()->path.size() >= 2;
        }
    }
    int hit = 0, destroyed = 0, left = 0;
    for (const Watched& w : bots) {
        // A bot may be destroyed on its way out.
        left += w.farthest > 15.0f;
        hit += w.vehicle->CurrentHP() < w.startHP;
        destroyed += w.vehicle->IsDestroyed();
    }
    EXPECT_GE(left, 4);
    EXPECT_TRUE(pathDriven);
    EXPECT_TRUE(saw);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(returned);
    EXPECT_GE(hit, 2);
    // Follows from three bots a side: eliminating either one takes at least three.
    EXPECT_GE(destroyed, 3);
    EXPECT_TRUE(!sideAlive(true) || !sideAlive(false)) << "no side eliminated within four minutes";
}

} // namespace
} // namespace zv::test
