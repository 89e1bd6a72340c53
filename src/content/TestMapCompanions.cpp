/*
 * Sets up the test map's aiming extras and then places three standing vehicles, two on side A and
 * one on side B.
 */
#include "content/TestMapCompanions.h"

#include "content/TargetMarkersContent.h"
#include "content/VehicleTemplates.h"
#include "engine/SceneObject.h"
#include "vehicles/VehicleController.h"

namespace zv::content {

using namespace zv::engine;

namespace {
void Stand(const char* name, Vector3 at, bool teamA) {
    // The name is both folder and file: "010101_Scout" gives "010101_Scout/010101_Scout".
    const std::string path = std::string(name) + "/" + name;
    // When no vehicle comes back, this one is skipped.
    if (SceneObject* vehicle = PlaceVehicle(path, at, Quaternion::Euler(0, 90, 0)))
        vehicle->GetComponent<VehicleController>()->isTeamA = teamA;
}
} // namespace

void AddTestMapCompanions() {
    AddTestMapAimingExtras();
    // The own vehicle is on side B; the bot is on side A.
    Stand(TestMapCompanions::nearEnemyName, TestMapCompanions::nearEnemyAt, true);
    Stand(TestMapCompanions::farEnemyName, TestMapCompanions::farEnemyAt, true);
    Stand(TestMapCompanions::friendName, TestMapCompanions::friendAt, false);
}

} // namespace zv::content
