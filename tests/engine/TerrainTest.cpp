#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include <random>

#include "EngineTest.h"
#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/TerrainCollider.h"

namespace zv::test {
namespace {

using namespace engine;

class TerrainTest : public EngineTest {};

// A terrain of the given size whose samples are drawn from `random`, between 0 and 1.
std::shared_ptr<TerrainData> RandomHills(int resolution, Vector3 size, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<float> heights(static_cast<std::size_t>(resolution * resolution));
    for (float& h : heights) h = unit(random);
    auto data = std::make_shared<TerrainData>();
    data->SetSize(size);
    EXPECT_TRUE(data->SetHeights(resolution, heights));
    return data;
}

// Random hills of `resolution` samples a side over a square of `width` with its corner at
// (-width/2, 0, -width/2): a collider for the rays and a terrain to sample the ground on.
Terrain& RandomHillsGround(int resolution, float width, float relief, std::mt19937& random) {
    auto data = RandomHills(resolution, {width, relief, width}, random);
    auto& o = SceneObject::Create("Hills");
    o.GetTransform().SetPosition({-width / 2, 0, -width / 2});
    o.AddComponent<TerrainCollider>().SetTerrainData(data);
    Terrain& ground = o.AddComponent<Terrain>();
    ground.SetTerrainData(data);
    return ground;
}

// The physics library's own nearest hit along a ray: the nearest of the every-hit query's hits.
const RaycastHit& NearestOf(const std::vector<RaycastHit>& all) {
    return *std::min_element(all.begin(), all.end(),
                             [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// A ray's nearest hit by the nearest-hit query and by the library's own walk, when both find one.
struct BothHits {
    RaycastHit nearest, library;
};
std::optional<BothHits> CastBoth(Vector3 from, Vector3 dir, float length) {
    BothHits both;
    const bool hit = Physics::Raycast(from, dir, both.nearest, length);
    const std::vector<RaycastHit> all = Physics::RaycastAll(from, dir, length);
    EXPECT_EQ(hit, !all.empty()) << "from " << from.x << ", " << from.y << ", " << from.z;
    if (!hit || all.empty()) return std::nullopt;
    both.library = NearestOf(all);
    return both;
}

TEST_F(TerrainTest, SampleHeightFollowsTheHeightfieldRelativeToTheTerrainsOwnHeight) {
    auto& t = PhysicsScene::Terrain(true);
    t.GetTransform().SetPosition({-50, 7, 0});
    Terrain* terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NEAR(terrain->SampleHeight({-50, 0, 10}), 0.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({0, 100, 10}), 5.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({50, 0, 10}), 10.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({500, 0, 10}), 10.0f, 1e-4f);  // clamped at the edge
    EXPECT_EQ(terrain->GetTerrainData()->Size(), Vector3(100, 10, 100));
    // The collider matches the sampled surface.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-20, 100, 33}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 7 + terrain->SampleHeight({-20, 0, 33}), 1e-3f);
    EXPECT_EQ(hit.collider->GetGameObject().Layer(), LayerMask::NameToLayer("Terrain"));
}

TEST_F(TerrainTest, BumpyCellsSampleOnTheColliderTriangles) {
    auto data = std::make_shared<TerrainData>();
    data->SetSize({2, 4, 2});
    ASSERT_TRUE(data->SetHeights(3, {0, 1, 0, 0.5f, 0, 0.25f, 1, 0, 1}));
    auto& o = SceneObject::Create("Bumps");
    o.AddComponent<Terrain>().SetTerrainData(data);
    o.AddComponent<TerrainCollider>().SetTerrainData(data);
    const float points[][2] = {{0.3f, 0.2f}, {0.8f, 0.9f}, {1.4f, 0.3f}, {1.7f, 1.8f}, {0.5f, 1.5f}, {1.0f, 1.0f}};
    for (auto& p : points) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p[0], 10, p[1]}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, o.GetComponent<Terrain>()->SampleHeight({p[0], 0, p[1]}), 1e-3f)
            << p[0] << "," << p[1];
    }
}

// The nearest-hit query walks a terrain's cells itself; the all-hits query keeps the physics
// library's own walk, whose nearest hit on the terrain is the reference. Rays of every kind: long
// ones from outside the map, grazing ones, from below, straight down, and ones that miss.
TEST_F(TerrainTest, NearestHitOnBumpyTerrainIsTheHitOfEveryHitQuery) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    auto data = RandomHills(17, {37.3f, 6.1f, 29.9f}, random);
    auto& o = SceneObject::Create("Hills");
    o.GetTransform().SetPosition({-11.2f, 1.7f, 4.4f});
    o.AddComponent<TerrainCollider>().SetTerrainData(data);
    // A wall across the far part of the field: a ray that meets it first may still meet a hill nearer.
    auto& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({12, 4, 20});
    wall.AddComponent<BoxCollider>().SetSize({1, 8, 40});

    int hits = 0, misses = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 from(-60 + 120 * unit(random), -5 + 20 * unit(random), -50 + 110 * unit(random));
        // Toward a point over or under the field, from anywhere around it.
        const Vector3 target(-11.2f + 37.3f * unit(random), 1.7f + 8 * unit(random) - 1, 4.4f + 29.9f * unit(random));
        Vector3 dir = target - from;
        if (i % 10 == 0) dir = {0, -1, 0};
        if (i % 10 == 1) dir.y = -0.02f * dir.Magnitude();  // grazing
        const float length = i % 3 == 0 ? 2000.0f : 5 + 60 * unit(random);
        const std::optional<BothHits> both = CastBoth(from, dir, length);
        if (!both) {
            ++misses;
            continue;
        }
        ++hits;
        const RaycastHit &nearest = both->nearest, &first = both->library;
        EXPECT_FLOAT_EQ(nearest.distance, first.distance) << "ray " << i;
        EXPECT_NEAR((nearest.point - first.point).Magnitude(), 0, 1e-4f) << "ray " << i;
        EXPECT_NEAR((nearest.normal - first.normal).Magnitude(), 0, 1e-5f) << "ray " << i;
        EXPECT_EQ(nearest.collider.Get(), first.collider.Get()) << "ray " << i;
    }
    // Both kinds of ray occur often enough to mean something.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 50);
}

// The library's triangle test takes a point a hair outside a triangle for one on it, so a ray that
// meets the ground right at a cell's edge may get its hit from the cell on the other side of the
// edge, and a little nearer: the nearest-hit walk gives that same hit, to the bit, for rays steep
// and shallow, short and long, met at points on the cells' edges.
TEST_F(TerrainTest, ARayMeetingTheGroundAtACellsEdgeGetsTheLibrarysHitToTheBit) {
    constexpr int resolution = 33;
    const float width = 90;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    Terrain& ground = RandomHillsGround(resolution, width, 3, random);
    RunFrames(1);
    const float cell = width / (resolution - 1);
    int differ = 0, offEdge = 0, rays = 0, edgeRays = 0, nearEdgeRays = 0;
    for (int i = 0; i < 6000; ++i) {
        // A point on an edge (or a corner) of a cell, on the ground.
        float x = -45 + cell * static_cast<float>(1 + static_cast<int>(unit(random) * (resolution - 3)));
        float z = -45 + cell * static_cast<float>(1 + static_cast<int>(unit(random) * (resolution - 3)));
        // On the edge or a hair to either side of it, where either cell's triangle may answer.
        const float hair = cell * 4e-5f * (unit(random) - 0.5f) * static_cast<float>(i % 5);
        if (i % 3 == 1) x += cell * unit(random), z += hair;
        if (i % 3 == 2) z += cell * unit(random), x += hair;
        const Vector3 onGround(x, ground.SampleHeight({x, 0, z}), z);
        // Down steeply like a wheel's probe, at a slant like a sight line, or from afar over many
        // cells like a gun sight's.
        const bool far = i % 7 == 6 && i % 3 != 0;
        const float slant = far ? 5.0f : i % 2 == 0 ? 0.05f : 0.6f;
        const Vector3 dir = Vector3(slant * (unit(random) - 0.5f), -1, slant * (unit(random) - 0.5f)).Normalized();
        const float before = far ? 60.0f : i % 4 == 0 ? 0.5f : 20.0f;
        const Vector3 from = onGround - dir * before;
        const float length = far ? 100.0f : i % 4 == 0 ? 100.0f : 60.0f;
        const std::optional<BothHits> both = CastBoth(from, dir, length);
        if (!both) continue;
        ++rays;
        const RaycastHit &nearest = both->nearest, &first = both->library;
        if (i % 3 == 0) {
            // At a corner up to six triangles meet the ray at one point, and which of them answers
            // is the order of either walk: the same point, not always the same normal.
            EXPECT_NEAR(nearest.distance, first.distance, 1e-5f) << "ray " << i;
            continue;
        }
        const bool same = SameBits(nearest.distance, first.distance) && SameBits(nearest.normal.x, first.normal.x) &&
                          SameBits(nearest.normal.z, first.normal.z);
        if (hair == 0) {
            ++edgeRays;
            differ += !same;
        } else {
            ++nearEdgeRays;
            offEdge += !same;
            EXPECT_NEAR(nearest.distance, first.distance, 1e-3f) << "ray " << i;
        }
    }
    EXPECT_GT(rays, 5000);
    EXPECT_EQ(differ, 0) << "of " << edgeRays << " rays met on an edge";
    // A hair off an edge the library still answers from the other cell in a very few rays, a
    // fraction of a millimetre nearer; without the widened stretch of each cell, several times as many.
    EXPECT_LE(offEdge, 3) << "of " << nearEdgeRays << " rays met a hair off an edge";
}

// Each cell is split along its diagonal from (x+1, z) to (x, z+1), and the library's triangle test
// takes a point a hair off a triangle for one on it: a ray that meets the ground on a diagonal, a
// hair to either side of it or a little further off gets the library's own hit, to the bit, on
// gentle ground and on steep, for rays down like a wheel's probe and slanted like a sight line.
TEST_F(TerrainTest, ARayMeetingTheGroundNearACellsDiagonalGetsTheLibrarysHitToTheBit) {
    constexpr int resolution = 33;
    const float width = 90;
    const float reliefs[] = {3, 60};
    for (float relief : reliefs) {
        std::mt19937 random(13);
        std::uniform_real_distribution<float> unit(0, 1);
        Terrain& ground = RandomHillsGround(resolution, width, relief, random);
        RunFrames(1);
        const float cell = width / (resolution - 1);
        int rays = 0, differ = 0;
        for (int i = 0; i < 4000; ++i) {
            // A point along a cell's diagonal, away from its corners, then moved across it: not at
            // all, a hair, or up to a tenth of the cell.
            const float cellX = -45 + cell * static_cast<float>(static_cast<int>(unit(random) * (resolution - 1)));
            const float cellZ = -45 + cell * static_cast<float>(static_cast<int>(unit(random) * (resolution - 1)));
            const float along = 0.05f + 0.9f * unit(random);
            const float across = (unit(random) - 0.5f) * cell * (i % 3 == 0 ? 0.0f : i % 3 == 1 ? 2e-4f : 0.2f);
            const float x = cellX + cell * (1 - along) + across, z = cellZ + cell * along + across;
            const Vector3 onGround(x, ground.SampleHeight({x, 0, z}), z);
            const float slant = i % 4 == 0 ? 0.0f : i % 2 == 0 ? 0.05f : 0.6f;
            const Vector3 dir = Vector3(slant * (unit(random) - 0.5f), -1, slant * (unit(random) - 0.5f)).Normalized();
            const std::optional<BothHits> both = CastBoth(onGround - dir * 20, dir, 100);
            if (!both) continue;
            ++rays;
            const RaycastHit &nearest = both->nearest, &first = both->library;
            differ += !(SameBits(nearest.distance, first.distance) && SameBits(nearest.normal.x, first.normal.x) &&
                        SameBits(nearest.normal.y, first.normal.y) && SameBits(nearest.normal.z, first.normal.z));
        }
        EXPECT_GT(rays, 3900) << "relief " << relief;
        EXPECT_EQ(differ, 0) << "of " << rays << " rays, relief " << relief;
        Destroy(&ground.GetGameObject());
        RunFrames(1);
    }
}

// A long ray high over low ground passes whole stretches of cells without looking at them one by
// one, and dips down to peaks that stand out of the plain: across a field of 128 x 128 cells with a
// peak here and there, rays shallow and steep, along an axis of the grid, along its diagonals and
// at any bearing, from above the peaks or between them, get the library's own nearest hit, to the bit.
TEST_F(TerrainTest, ALongRayOverLowGroundGetsTheLibrarysHitToTheBit) {
    constexpr int resolution = 129;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<float> heights(static_cast<std::size_t>(resolution * resolution));
    for (float& h : heights) h = unit(random) < 0.02f ? unit(random) : 0.05f * unit(random);
    auto data = std::make_shared<TerrainData>();
    data->SetSize({256, 40, 256});
    ASSERT_TRUE(data->SetHeights(resolution, heights));
    auto& o = SceneObject::Create("Peaks");
    o.GetTransform().SetPosition({-128, 0, -128});
    o.AddComponent<TerrainCollider>().SetTerrainData(data);
    int hits = 0, differ = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 from(-128 + 256 * unit(random), 2 + 40 * unit(random), -128 + 256 * unit(random));
        const float bearing = unit(random) * 2 * Mathf::PI;
        Vector3 along(std::cos(bearing), 0, std::sin(bearing));
        if (i % 5 == 1) along = {i % 2 ? 1.0f : -1.0f, 0, 0};
        if (i % 5 == 2) along = {0, 0, i % 2 ? 1.0f : -1.0f};
        if (i % 5 == 3) along = {i % 2 ? 1.0f : -1.0f, 0, i % 4 == 3 ? 1.0f : -1.0f};
        const float drop = i % 3 == 0 ? 0.05f + 0.1f * unit(random) : 0.15f + 0.5f * unit(random);
        const Vector3 dir = along.Normalized() + Vector3(0, -drop, 0);
        const float length = i % 2 ? 1000.0f : 50 + 200 * unit(random);
        const std::optional<BothHits> both = CastBoth(from, dir, length);
        if (!both) continue;
        ++hits;
        const RaycastHit &nearest = both->nearest, &first = both->library;
        differ += !(SameBits(nearest.distance, first.distance) && SameBits(nearest.normal.x, first.normal.x) &&
                    SameBits(nearest.normal.y, first.normal.y) && SameBits(nearest.normal.z, first.normal.z));
    }
    EXPECT_GT(hits, 1000);
    EXPECT_EQ(differ, 0) << "of " << hits << " hits";
}

// The ground is asked first and the rest of the world only as far as the ground hit: a collider on
// or above the ground still answers, one under it never does, wherever along the ray it lies.
TEST_F(TerrainTest, AColliderOnOrAboveTheGroundAnswersAndOneUnderItNever) {
    // Ground height is a tenth of x.
    PhysicsScene::Terrain(true);
    PhysicsScene::Box("Floating", {30, 3 + 2, 40});
    PhysicsScene::Box("Resting", {20, 2 + 0.5f, 60});
    PhysicsScene::Box("Buried", {60, 6 - 2, 40});
    PhysicsScene::Box("DeepUnderTheRay", {60, -5, 20}, {2, 2, 2});
    struct Case {
        Vector3 from, to;
        const char* collider;
        float distance;
    } cases[] = {
        {{30, 50, 40}, {30, 0, 40}, "Floating", 50 - 5.5f},
        {{20, 50, 60}, {20, 0, 60}, "Resting", 50 - 3},
        {{60, 50, 40}, {60, 0, 40}, "Terrain", 50 - 6},
        // Slanting down across the slope: it meets the ground at x = 41.67 and would reach the box
        // at x = 60 only far under it.
        {{10, 20, 20}, {60, -5, 20}, "Terrain", std::sqrt(31.667f * 31.667f + 15.833f * 15.833f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.to - c.from, hit, 1000));
        EXPECT_EQ(hit.collider->Name(), c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    }
}

// Records a trigger's touches.
class TouchLog : public Component, public TriggerReceiver {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& o) override { events.push_back("Enter " + o.Name()); }
    void OnTriggerExit(Collider& o) override { events.push_back("Exit " + o.Name()); }
};

struct RidingTrigger {
    SceneObject& vehicle;
    SceneObject& zone;
};

// A kinematic vehicle with a 3 x 1 x 5 trigger box on a child object of the given name.
RidingTrigger RidingTriggerBox(const char* name) {
    auto& vehicle = SceneObject::Create("Vehicle");
    PhysicsScene::Body(vehicle).SetIsKinematic(true);
    auto& zone = SceneObject::Create(name);
    zone.GetTransform().SetParent(&vehicle.GetTransform(), false);
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({3, 1, 5});
    box.SetIsTrigger(true);
    return {vehicle, zone};
}

// A box riding with a vehicle is tested against only the terrain triangles it may touch: turned and
// tilted over a flat terrain that is itself moved, or level over a slope, it touches the ground once
// its lowest point dips 5 cm in, and no longer once that point is 20 cm clear.
TEST_F(TerrainTest, ARidingTriggerTouchesTheGroundOnlyWhileItDipsIn) {
    auto [vehicle, zone] = RidingTriggerBox("Zone");
    auto& log = zone.AddComponent<TouchLog>();
    struct Case {
        bool slope;
        Vector3 euler;
        float x, z;
        float ground;  // under the box's lowest point, the terrain standing at (-50, 1.5, -50)
        float hang;    // of the box's lowest point below its centre
    } cases[] = {
        {false, {8, 35, 0}, 3, -7, 1.5f, 0.5f * std::cos(8 * Mathf::Deg2Rad) + 2.5f * std::sin(8 * Mathf::Deg2Rad)},
        // Ground a tenth of the terrain's own x: highest under the box's side at x + 1.5.
        {true, {0, 0, 0}, 20, 10, 1.5f + 0.1f * (20 + 50 + 1.5f), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        auto& ground = PhysicsScene::Terrain(c.slope);
        ground.GetTransform().SetPosition({-50, 1.5f, -50});
        vehicle.GetTransform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        log.events.clear();
        for (float clearance : {1.0f, -0.05f, 0.2f}) {
            vehicle.GetTransform().SetPosition({c.x, c.ground + c.hang + clearance, c.z});
            RunFrames(2, 0.02f);
        }
        EXPECT_EQ(log.events, (std::vector<std::string>{"Enter Terrain", "Exit Terrain"}));
        Destroy(&ground);
        RunFrames(1, 0.02f);
    }
}

// A flat terrain of 32 x 32 cells, 100 x 100 m, standing at (-50, 0, -50), with one sample raised 2 m.
SceneObject& FlatGroundWithPeak(int x, int z) {
    constexpr int res = 33;
    std::vector<float> heights(static_cast<std::size_t>(res * res), 0.0f);
    heights[static_cast<std::size_t>(z * res + x)] = 0.2f;
    auto data = std::make_shared<TerrainData>();
    data->SetSize({100, 10, 100});
    EXPECT_TRUE(data->SetHeights(res, heights));
    auto& ground = SceneObject::Create("Terrain");
    ground.SetLayer(10);
    ground.AddComponent<Terrain>().SetTerrainData(data);
    ground.AddComponent<TerrainCollider>().SetTerrainData(data);
    ground.GetTransform().SetPosition({-50, 0, -50});
    return ground;
}

// The terrain looks for the cells under a box that reach its height block by block: a lone peak
// reaches a box over low ground wherever it stands, on the edge between blocks of cells, at a block's
// corner, inside one or at the terrain's far edge, and the box touches it once it dips 10 cm in.
TEST_F(TerrainTest, ARidingTriggerTouchesALonePeakWhereverItStands) {
    auto [vehicle, zone] = RidingTriggerBox("Zone");
    auto& log = zone.AddComponent<TouchLog>();
    const int peaks[][2] = {{8, 8}, {16, 5}, {3, 24}, {12, 20}, {31, 17}, {32, 32}, {0, 9}};
    for (const auto& peak : peaks) {
        SCOPED_TRACE(testing::Message() << "peak at sample " << peak[0] << ", " << peak[1]);
        auto& ground = FlatGroundWithPeak(peak[0], peak[1]);
        const float x = -50 + 100.0f / 32 * static_cast<float>(peak[0]), z = -50 + 100.0f / 32 * static_cast<float>(peak[1]);
        log.events.clear();
        // The box's lowest point hangs half a metre under its centre.
        for (float clearance : {1.0f, -0.1f, 0.3f}) {
            vehicle.GetTransform().SetPosition({x, 2 + 0.5f + clearance, z});
            RunFrames(2, 0.02f);
        }
        EXPECT_EQ(log.events, (std::vector<std::string>{"Enter Terrain", "Exit Terrain"}));
        Destroy(&ground);
        RunFrames(1, 0.02f);
    }
}

// A riding trigger half sunk in the ground and carried through it, 30 cm a frame, keeps touching
// it until it is lifted out: it hears the ground enter once and leave once, whether the ground is
// flat or a slope, and the box level or tilted.
TEST_F(TerrainTest, ARidingTriggerCarriedThroughTheGroundTouchesItAllTheWay) {
    auto [vehicle, zone] = RidingTriggerBox("Zone");
    auto& log = zone.AddComponent<TouchLog>();
    struct Case {
        bool slope;
        float tilt;
    } cases[] = {{false, 0}, {false, 10}, {true, 0}, {true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.slope << " tilt " << c.tilt);
        auto& ground = PhysicsScene::Terrain(c.slope);
        ground.GetTransform().SetPosition({-50, 1.5f, -50});
        vehicle.GetTransform().SetRotation(Quaternion::Euler(c.tilt, 20, c.tilt));
        log.events.clear();
        for (int frame = 0; frame < 20; ++frame) {
            const float x = 10 + 0.3f * static_cast<float>(frame);
            // The box's centre on the ground: a tenth of the terrain's own x on the slope.
            const float groundY = 1.5f + (c.slope ? 0.1f * (x + 50) : 0.0f);
            vehicle.GetTransform().SetPosition({x, groundY, 0});
            RunFrames(1, 0.02f);
        }
        vehicle.GetTransform().SetPosition({20, 30, 0});
        RunFrames(2, 0.02f);
        EXPECT_EQ(log.events, (std::vector<std::string>{"Enter Terrain", "Exit Terrain"}));
        Destroy(&ground);
        RunFrames(1, 0.02f);
    }
}

// A vehicle's trigger box on the ground that nobody listens to is tested against the ground once,
// when the two begin to overlap, and not again: its contacts stay as that test left them while the
// vehicle rises clear. A listener added to the vehicle has it tested again, and hears it enter.
TEST_F(TerrainTest, ARidingTriggerNobodyHearsIsNotTestedAgainstTheGroundAgain) {
    PhysicsScene::Terrain(true);  // the ground at x = 51.5, under the box's high side, stands at 5.15
    auto [vehicle, zone] = RidingTriggerBox("CtfCollider");
    auto contacts = [] {
        btDispatcher& dispatcher = *PhysicsWorld::Get().Internal().world->getDispatcher();
        EXPECT_EQ(dispatcher.getNumManifolds(), 1);
        return dispatcher.getNumManifolds() == 1 ? dispatcher.getManifoldByIndexInternal(0)->getNumContacts() : -1;
    };
    const Vector3 dipping{50, 5.6f, 50}, clear{50, 6.0f, 50};
    vehicle.GetTransform().SetPosition(dipping);
    RunFrames(3, 0.02f);
    const int first = contacts();
    EXPECT_GT(first, 0);
    vehicle.GetTransform().SetPosition(clear);
    RunFrames(2, 0.02f);
    EXPECT_EQ(contacts(), first);
    auto& log = vehicle.AddComponent<TouchLog>();
    RunFrames(1, 0.02f);
    EXPECT_EQ(contacts(), 0);
    vehicle.GetTransform().SetPosition(dipping);
    RunFrames(1, 0.02f);
    EXPECT_EQ(log.events, std::vector<std::string>{"Enter Terrain"});
}

class ContactLog : public Component {
public:
    std::vector<std::string> events;
    void OnCollisionEnter(const Collision& c) override { events.push_back("Enter " + c.collider->Name()); }
    void OnCollisionExit(const Collision& c) override { events.push_back("Exit " + c.collider->Name()); }
};

// A hull's box sits off its body's centre and may be turned against it: tilted and turned over a flat
// terrain, or level over a slope, it touches the ground once its lowest point dips in and no longer
// once it is lifted clear.
TEST_F(TerrainTest, ABodysTurnedBoxTouchesTheGroundOnlyWhileItDipsIn) {
    auto& vehicle = SceneObject::Create("Vehicle");
    auto& body = PhysicsScene::Body(vehicle, 10);
    body.SetUseGravity(false);
    auto& hull = SceneObject::Create("Hull");
    hull.GetTransform().SetParent(&vehicle.GetTransform(), false);
    const Vector3 half{1.5f, 0.5f, 2.5f};
    hull.AddComponent<BoxCollider>().SetSize(half * 2.0f);
    auto& log = vehicle.AddComponent<ContactLog>();
    const Vector3 hullAt{0.5f, 0.3f, -0.4f};
    hull.GetTransform().SetLocalPosition(hullAt);
    struct Case {
        bool slope;
        Vector3 vehicleEuler, hullEuler;
        float x, z;  // of the hull's centre
    } cases[] = {
        {false, {8, 35, 0}, {0, 0, 0}, 3, -7},
        {false, {0, 35, 0}, {-10, 20, 6}, -12, 4},
        {true, {0, 0, 0}, {0, 0, 0}, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto& ground = PhysicsScene::Terrain(c.slope);
        ground.GetTransform().SetPosition({-50, 1.5f, -50});
        const Quaternion vehicleRot = Quaternion::Euler(c.vehicleEuler.x, c.vehicleEuler.y, c.vehicleEuler.z);
        const Quaternion hullRot = Quaternion::Euler(c.hullEuler.x, c.hullEuler.y, c.hullEuler.z);
        vehicle.GetTransform().SetRotation(vehicleRot);
        hull.GetTransform().SetLocalRotation(hullRot);
        float hang = 0;  // of the box's lowest point below its centre
        for (int i = 0; i < 3; ++i) {
            Vector3 axis;
            axis[i] = 1;
            hang += std::fabs((vehicleRot * hullRot * axis).y) * half[i];
        }
        // The slope is a tenth of the terrain's own x: highest under the level box's side at x + 1.5.
        const float groundHeight = c.slope ? 1.5f + 0.1f * (c.x + 1.5f + 50) : 1.5f;
        log.events.clear();
        for (float clearance : {1.0f, -0.05f, 0.2f}) {
            const Vector3 centre{c.x, groundHeight + hang + clearance, c.z};
            vehicle.GetTransform().SetPosition(centre - vehicleRot * hullAt);
            body.SetVelocity({});
            body.SetAngularVelocity({});
            RunFrames(2, 0.02f);
        }
        EXPECT_EQ(log.events, (std::vector<std::string>{"Enter Terrain", "Exit Terrain"}));
        Destroy(&ground);
        RunFrames(1, 0.02f);
    }
}

// A box leaning over the ground in any pose touches it once its lowest corner dips in, and no longer
// once that corner is lifted clear: the triangle under the corner always has its contacts tested.
TEST_F(TerrainTest, ABoxLeaningAnyWayTouchesTheGroundWhereItsLowestCornerDipsIn) {
    auto& ground = PhysicsScene::Terrain(false);
    ground.GetTransform().SetPosition({-50, 1.5f, -50});
    auto& vehicle = SceneObject::Create("Vehicle");
    auto& body = PhysicsScene::Body(vehicle, 10);
    body.SetUseGravity(false);
    const Vector3 half{1.5f, 0.5f, 2.5f};
    vehicle.AddComponent<BoxCollider>().SetSize(half * 2.0f);
    auto& log = vehicle.AddComponent<ContactLog>();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int pose = 0; pose < 60; ++pose) {
        const Quaternion rot = Quaternion::Euler(70 * unit(random) - 35, 360 * unit(random), 70 * unit(random) - 35);
        const float x = 60 * unit(random) - 30, z = 60 * unit(random) - 30;
        SCOPED_TRACE(testing::Message() << "pose " << pose);
        float hang = 0;  // of the box's lowest corner below its centre
        for (int i = 0; i < 3; ++i) {
            Vector3 axis;
            axis[i] = 1;
            hang += std::fabs((rot * axis).y) * half[i];
        }
        vehicle.GetTransform().SetRotation(rot);
        log.events.clear();
        for (float clearance : {-0.05f, 0.5f}) {
            vehicle.GetTransform().SetPosition({x, 1.5f + hang + clearance, z});
            body.SetVelocity({});
            body.SetAngularVelocity({});
            RunFrames(2, 0.02f);
        }
        EXPECT_EQ(log.events, (std::vector<std::string>{"Enter Terrain", "Exit Terrain"}));
    }
}

// A small, thin body falls onto the ground from a height, as a wreck's debris does, and comes to rest
// on it: landing, it moves further in one step than it is thick, and tipped on landing it sinks its
// centre below the ground's surface.
TEST_F(TerrainTest, AThinBodyFallingFromAHeightComesToRestOnTheGround) {
    struct Case {
        bool slope;
        float drop;        // metres above the ground
        Vector3 velocity;  // at the start
        Vector3 euler;
    };
    std::vector<Case> cases = {
        {false, 8.25f, {0, 0, 0}, {0, 0, 0}},
        {false, 8.25f, {-1.5f, 1.0f, -1.2f}, {0, 30, 0}},
        {true, 6.0f, {0.5f, 0, 0.3f}, {12, 0, -7}},
        {false, 2.0f, {0, -30, 0}, {0, 0, 0}},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 40; ++i)
        cases.push_back({i % 2 == 1, 1 + 9 * unit(random), {4 * unit(random) - 2, 4 * unit(random) - 1, 4 * unit(random) - 2},
                         {40 * unit(random) - 20, 360 * unit(random), 40 * unit(random) - 20}});
    for (bool slope : {false, true}) {
        auto& ground = PhysicsScene::Terrain(slope);
        ground.GetTransform().SetPosition({-50, 0, -50});
        for (const Case& c : cases) {
            if (c.slope != slope) continue;
            SCOPED_TRACE(testing::Message() << "drop " << c.drop << (slope ? " on the slope" : " on flat ground"));
            // The slope rises a tenth of a metre a metre along x, from 0 at the terrain's edge.
            auto heightAt = [slope](float x) { return slope ? 0.1f * (x + 50) : 0.0f; };
            auto& part = PhysicsScene::Box("Part", {0, heightAt(0) + c.drop, 0}, {0.4f, 0.2f, 0.4f});
            part.GetTransform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
            PhysicsScene::Body(part, 50).SetVelocity(c.velocity);
            RunFrames(150, 0.02f);
            const Vector3 at = part.GetTransform().Position();
            EXPECT_GT(at.y, heightAt(at.x)) << "at " << at.x << ", " << at.y << ", " << at.z;
            EXPECT_LT(at.y, heightAt(at.x) + 0.5f) << "at " << at.x << ", " << at.y << ", " << at.z;
            Destroy(&part);
            RunFrames(1, 0.02f);
        }
        Destroy(&ground);
        RunFrames(1, 0.02f);
    }
}

// New heights under a terrain that stays where it is reach the collider by the next query.
TEST_F(TerrainTest, RaysMeetTheNewHeightsOfATerrainThatStaysInPlace) {
    auto& ground = PhysicsScene::Terrain(false);
    RunFrames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({50, 20, 50}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Raised to half the terrain's 10 m height everywhere.
    const auto& data = ground.GetComponent<TerrainCollider>()->GetTerrainData();
    ASSERT_TRUE(data->SetHeights(33, std::vector<float>(33 * 33, 0.5f)));
    RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({50, 20, 50}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
}

TEST_F(TerrainTest, BadHeightsAreRefusedAndKeepTheOldField) {
    TerrainData data;
    ASSERT_TRUE(data.SetHeights(2, {0, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(data.SetHeights(3, {0, 0, 0}));
    EXPECT_FALSE(data.SetHeights(2, {0, 0, 2, 0}));
    EXPECT_FALSE(data.SetHeights(2, {0, 0, std::nanf(""), 0}));
    EXPECT_TRUE(log->ContainsSubstring("TerrainData: refused heights"));
    EXPECT_EQ(data.HeightmapResolution(), 2);
    EXPECT_FLOAT_EQ(data.GetHeight01(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(data.GetHeight01(5, 1), 0.0f);
    data.SetSize({0, 1, 1});
    EXPECT_EQ(data.Size(), Vector3(1, 1, 1));
}

TEST_F(TerrainTest, NoTerrainMeansNoActiveTerrain) {
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
    auto& t = PhysicsScene::Terrain(false);
    EXPECT_NE(Terrain::ActiveTerrain(), nullptr);
    t.SetActive(false);
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
}

} // namespace
} // namespace zv::test
