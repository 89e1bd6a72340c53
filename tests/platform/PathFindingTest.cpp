/*
 * Checks navigation at two levels: seekers asking for paths over a real map scene, and meshes
 * built directly from geometry. The fixture loads the map, lets a test add walls, then builds the
 * scene's surface; Ask sends a request through one shared seeker and runs frames until its
 * callback delivers the path. Results are judged by shape: two points mean a straight line, more
 * mean a detour, and length or clearance shows how wide it is. Failures arrive as a path with its
 * error flag and text set.
 */
#include "platform/PathFinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/MapScenes.h"
#include "content/SceneBuilding.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using engine::Vector3;

// A real map scene, its navigation mesh built by the scene's own surface.
class PathFindingTest : public EngineTest {
protected:
    // Loads the map, runs one frame, and calls the hook before the surface is built, so that
    // objects added by the hook become part of the mesh. Row 0 supplies the ground heights for the
    // scene loaded here.
    void LoadMap(const std::function<void()>& addBeforeBuild = {}) {
        engine::SceneManager::LoadScene("Scene001_MARS");
        RunFrames(1);
        if (addBeforeBuild) addBeforeBuild();
        surface = platform::NavMeshSurface::Current();
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(surface->EnsureBuilt());
        row = &content::MapRows()[0];
    }
    // Puts a point on the terrain of the loaded map. It reads row, so it can be used only after
    // LoadMap has finished, not inside the hook.
    Vector3 Ground(float x, float z) const { return {x, content::MapGroundHeight(*row, x, z), z}; }
    engine::SceneObject& Wall(const std::string& name, Vector3 centre, Vector3 size) {
        engine::SceneObject& wall = engine::SceneObject::Create(name);
        wall.GetTransform().SetPosition(centre);
        content::Box(wall, size);
        return wall;
    }
    // Asks through a seeker and runs frames until the answer comes.
    std::optional<platform::NavPath> Ask(Vector3 from, Vector3 to) {
        // One seeker serves all the questions of a test and is created at the first of them.
        if (!seeker) seeker = &engine::SceneObject::Create("Seeker").AddComponent<platform::PathSeeker>();
        std::optional<platform::NavPath> answer;
        seeker->StartPath(from, to, [&](const platform::NavPath& p) { answer = p; });
        EXPECT_FALSE(answer) << "answered inside the request's own frame";
        // Allows up to three frames; an empty result tells the caller that no answer came.
        for (int i = 0; i < 3 && !answer; ++i) RunFrames(1);
        return answer;
    }
    // The smallest ground-plane distance from the point to the path's polyline.
    static float Clearance(const platform::NavPath& path, Vector3 point) {
        // Samples 41 points on each segment, one per metre on a 40 m segment, and ignores height.
        // A path with fewer than two points has no segment and returns the huge starting value.
        float best = 1e9f;
        for (std::size_t i = 0; i + 1 < path.vectorPath.size(); ++i) {
            const Vector3 a = path.vectorPath[i], b = path.vectorPath[i + 1];
            for (int s = 0; s <= 40; ++s) {
                const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(s) / 40.0f);
                best = std::min(best, std::hypot(p.x - point.x, p.z - point.z));
            }
        }
        return best;
    }

    platform::NavMeshSurface* surface = nullptr;
    platform::PathSeeker* seeker = nullptr;
    const content::MapRow* row = nullptr;
};

TEST_F(PathFindingTest, PathLeadsAroundARockOfTheMap) {
    LoadMap();
    engine::SceneObject* rock = engine::FindObject("Rocks/Rock1");
    ASSERT_NE(rock, nullptr);
    const Vector3 c = rock->GetTransform().Position();
    // Both ends lie 10 m from the rock's centre at the same z, so the straight line between them
    // would run through the rock.
    std::optional<platform::NavPath> path = Ask(Ground(c.x - 10, c.z), Ground(c.x + 10, c.z));
    ASSERT_TRUE(path);
    ASSERT_FALSE(path->error) << path->errorLog;
    EXPECT_GT(path->vectorPath.size(), 2u);
    // The rock is 3 m wide; a vehicle of radius 1.5 keeps its middle at least that far from its face.
    EXPECT_GT(Clearance(*path, c), 1.5f + 1.4f);
    EXPECT_NEAR(path->vectorPath.back().x, c.x + 10, 0.5f);
}

TEST_F(PathFindingTest, ALaterPathBendsAroundAMovingObstacleAndStraightensWhenItGoes) {
    LoadMap();
    const Vector3 from = Ground(30, 20), to = Ground(70, 20), middle = Ground(50, 20);
    std::optional<platform::NavPath> open = Ask(from, to);
    ASSERT_TRUE(open && !open->error) << (open ? open->errorLog : "");
    // Just the start and the end: nothing stands in the way yet, which makes the later bend
    // attributable to the obstacle.
    EXPECT_EQ(open->vectorPath.size(), 2u);

    const std::uint32_t id = surface->AddObstacle(middle, 2.0f, 2.0f);
    // Zero is not a valid obstacle id.
    ASSERT_NE(id, 0u);
    std::optional<platform::NavPath> blocked = Ask(from, to);
    ASSERT_TRUE(blocked && !blocked->error) << (blocked ? blocked->errorLog : "");
    EXPECT_GT(blocked->vectorPath.size(), 2u);
    // The obstacle's own radius and the vehicle's, less a cell of the grid.
    EXPECT_GT(Clearance(*blocked, middle), 2.0f + 1.5f - 0.5f);

    surface->RemoveObstacle(id);
    std::optional<platform::NavPath> again = Ask(from, to);
    ASSERT_TRUE(again && !again->error);
    EXPECT_EQ(again->vectorPath.size(), 2u);
}

// Obstacle changes gathered until the next path give the mesh that applying each change on its
// own gives: more changes than the cache takes at once, moves of one obstacle, and obstacles
// taken away and put back where they stood.
TEST_F(PathFindingTest, ObstacleChangesMadeTogetherGiveThePathsOfChangesMadeOneByOne) {
    LoadMap();
    std::string error;
    const platform::NavMeshGeometry geometry = platform::NavMeshGeometry::FromScenes();
    // Both meshes start from the same geometry and agent, so any later difference can come only
    // from when the obstacle changes are applied.
    std::unique_ptr<platform::NavMesh> together = platform::NavMesh::Build(geometry, surface->agent, error);
    std::unique_ptr<platform::NavMesh> oneByOne = platform::NavMesh::Build(geometry, surface->agent, error);
    ASSERT_TRUE(together && oneByOne) << error;
    struct Placed {
        std::uint32_t together = 0, oneByOne = 0;
    };
    std::vector<Placed> placed;
    // Each mesh hands out its own id, so both are kept. Only oneByOne is updated after the change;
    // together lets its changes pile up.
    auto place = [&](Vector3 at) {
        Placed p{together->AddObstacle(at, 1.5f, 2.0f), oneByOne->AddObstacle(at, 1.5f, 2.0f)};
        oneByOne->UpdateObstacles();
        return p;
    };
    auto remove = [&](const Placed& p) {
        together->RemoveObstacle(p.together);
        oneByOne->RemoveObstacle(p.oneByOne);
        oneByOne->UpdateObstacles();
    };
    // Lays out nine rows of ten, 7 m apart in x and 9 m in z. Obstacle 37, for instance, is in
    // column 7 of row 3, at x = 24 + 49 = 73 and z = 12 + 27 = 39.
    for (int i = 0; i < 90; ++i) placed.push_back(place(Ground(24.0f + 7.0f * (i % 10), 12.0f + 9.0f * (i / 10))));
    ASSERT_EQ(together->ObstacleCount(), 90);
    // Moves every third obstacle three times, 2 m further each time: obstacle 0 goes from x = 24
    // to 26, 28 and 30. For together, the steps in between are all still waiting.
    for (int step = 1; step <= 3; ++step)
        for (int i = 0; i < 90; i += 3) {
            remove(placed[i]);
            placed[i] = place(Ground(24.0f + 7.0f * (i % 10) + 2.0f * step, 12.0f + 9.0f * (i / 10)));
        }
    // Takes out obstacles 1, 10, 19 and so on and puts them back on the same spot. None of these
    // indices is a multiple of three, so they have not been moved before.
    for (int i = 1; i < 90; i += 9) {
        remove(placed[i]);
        placed[i] = place(Ground(24.0f + 7.0f * (i % 10), 12.0f + 9.0f * (i / 10)));
    }
    // Removes eight for good, among them 24 and 57, which were moved, and 46, which was put back.
    // That leaves 82.
    for (int i = 2; i < 90; i += 11) remove(placed[i]);
    EXPECT_EQ(together->ObstacleCount(), oneByOne->ObstacleCount());

    int bent = 0;
    for (int k = 0; k < 12; ++k) {
        const Vector3 from = Ground(20.0f + 3.0f * k, 8), to = Ground(100.0f - 4.0f * k, 95);
        // The first search on together has the whole backlog of changes to deal with, while
        // oneByOne has none left.
        const platform::NavPath a = together->FindPath(from, to), b = oneByOne->FindPath(from, to);
        ASSERT_EQ(a.error, b.error) << k;
        ASSERT_EQ(a.vectorPath.size(), b.vectorPath.size()) << k;
        for (std::size_t j = 0; j < a.vectorPath.size(); ++j) {
            // Exact equality is intended: identical meshes give identical corners, and a tolerance
            // could hide a tile that was built differently.
            EXPECT_EQ(a.vectorPath[j].x, b.vectorPath[j].x) << k << " " << j;
            EXPECT_EQ(a.vectorPath[j].y, b.vectorPath[j].y) << k << " " << j;
            EXPECT_EQ(a.vectorPath[j].z, b.vectorPath[j].z) << k << " " << j;
        }
        if (a.vectorPath.size() > 3) ++bent;
    }
    // More than half of the twelve paths must have real corners; otherwise the comparison would
    // mostly be between straight lines that no obstacle touches.
    EXPECT_GT(bent, 6);
}

TEST_F(PathFindingTest, ATargetInsideAClosedPenGivesAnErrorText) {
    const float x = 40, z = 140;
    LoadMap([&] {
        // The fixture's row is not set until after this hook has run, so the map row is fetched
        // directly.
        const content::MapRow& map = content::MapRows()[0];
        const float y = content::MapGroundHeight(map, x, z);
        // The walls stand 6 m from the centre and are 13 m long, so each reaches 6.5 m to either
        // side and overlaps its neighbours at the corners. Their centre is 2 m up with a height of
        // 6 m, which sinks them 1 m below the ground height at the middle.
        Wall("PenN", {x, y + 2, z + 6}, {13, 6, 1});
        Wall("PenS", {x, y + 2, z - 6}, {13, 6, 1});
        Wall("PenE", {x + 6, y + 2, z}, {1, 6, 13});
        Wall("PenW", {x - 6, y + 2, z}, {1, 6, 13});
    });
    std::optional<platform::NavPath> path = Ask(Ground(x - 20, z), Ground(x, z));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->error);
    EXPECT_EQ(path->errorLog, "the target cannot be reached");
    // An unreachable target yields no partial path towards the wall.
    EXPECT_TRUE(path->vectorPath.empty());
}

TEST_F(PathFindingTest, OnlyTheLatestRequestOfASeekerIsAnsweredAndNeverAfterItIsGone) {
    LoadMap();
    auto& obj = engine::SceneObject::Create("Seeker");
    auto& s = obj.AddComponent<platform::PathSeeker>();
    int first = 0, second = 0;
    s.StartPath(Ground(30, 20), Ground(70, 20), [&](const platform::NavPath&) { ++first; });
    // Replaces the first request before a frame has run, so the first callback must stay silent.
    s.StartPath(Ground(30, 20), Ground(60, 20), [&](const platform::NavPath&) { ++second; });
    RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(s.IsDone());

    int late = 0;
    s.StartPath(Ground(30, 20), Ground(60, 20), [&](const platform::NavPath&) { ++late; });
    // Destroyed while the request is still pending; the frames that follow give a late callback
    // the chance to show itself.
    engine::Destroy(&obj);
    RunFrames(3);
    EXPECT_EQ(late, 0);
}

TEST_F(PathFindingTest, ASceneWithoutAMeshAnswersWithAnErrorOnTheNextFrame) {
    // LoadMap is not called, so there is no surface to search.
    auto& s = engine::SceneObject::Create("Seeker").AddComponent<platform::PathSeeker>();
    std::optional<platform::NavPath> answer;
    s.StartPath({0, 0, 0}, {10, 0, 0}, [&](const platform::NavPath& p) { answer = p; });
    EXPECT_FALSE(answer);
    RunFrames(2);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->error);
    EXPECT_EQ(answer->errorLog, "the scene has no navigation mesh");
}

TEST(NavMeshBuildTest, GeometryWithoutAFloorIsRefusedWithItsReason) {
    std::string error;
    EXPECT_EQ(platform::NavMesh::Build({}, {}, error), nullptr);
    EXPECT_EQ(error, "no geometry to build from");
    platform::NavMeshGeometry bad;
    bad.vertices = {{0, 0, 0}};
    // Only vertex 0 exists, so indices 1 and 2 are out of range. The geometry is not empty, which
    // takes it past the first refusal to the index check.
    bad.triangles = {0, 1, 2};
    EXPECT_EQ(platform::NavMesh::Build(bad, {}, error), nullptr);
    EXPECT_EQ(error, "a triangle names a vertex that does not exist");
}

// Geometry whose triangles each span many tiles of the mesh: a floor of two triangles 120 m
// across, and a wall 80 m long through its middle.
TEST(NavMeshBuildTest, TrianglesSpanningManyTilesReachEveryTileTheyCross) {
    platform::NavMeshGeometry g;
    g.AddTriangle({0, 0, 0}, {0, 0, 120}, {120, 0, 120});
    g.AddTriangle({0, 0, 0}, {120, 0, 120}, {120, 0, 0});
    const float x0 = 20, x1 = 100, z0 = 59, z1 = 61, h = 4;
    const Vector3 c[8] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1},
                          {x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1}};
    // Corners 0 to 3 form the bottom and 4 to 7 lie straight above them. Each face is split along
    // the diagonal from its first to its third corner, giving twelve triangles.
    const int faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};
    for (const auto& f : faces) {
        g.AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
        g.AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
    std::string error;
    std::unique_ptr<platform::NavMesh> mesh = platform::NavMesh::Build(g, {}, error);
    ASSERT_TRUE(mesh) << error;

    // Adds up the segment lengths; a path with fewer than two points has length 0.
    auto length = [](const platform::NavPath& path) {
        float sum = 0;
        for (std::size_t i = 0; i + 1 < path.vectorPath.size(); ++i)
            sum += Vector3::Distance(path.vectorPath[i], path.vectorPath[i + 1]);
        return sum;
    };
    // Open floor all the way: the path is about as long as the straight line, 104.4 m.
    const platform::NavPath open = mesh->FindPath({10, 0, 10}, {110, 0, 40});
    ASSERT_FALSE(open.error) << open.errorLog;
    // The straight line is the root of 100² + 30², about 104.4 m. Floor left out of a crossed tile
    // would force a detour beyond the 1.6 m of slack.
    EXPECT_LT(length(open), 106.0f);
    EXPECT_NEAR(open.vectorPath.back().x, 110, 0.5f);

    // Straight across is 10 m; round the nearer end of the wall it is more than 60.
    const platform::NavPath across = mesh->FindPath({60, 0, 55}, {60, 0, 65});
    ASSERT_FALSE(across.error) << across.errorLog;
    // The wall runs from x = 20 to 100, so from x = 60 either end is 40 m away and the way round
    // takes about 80 m. A tile that lost its piece of the wall would open a shorter way through.
    EXPECT_GT(length(across), 60.0f);
    EXPECT_NEAR(across.vectorPath.back().z, 65, 0.5f);
}

} // namespace
} // namespace zv::test
