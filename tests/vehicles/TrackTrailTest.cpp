/*
 * Checks how moving emitters leave a strip of ground patches in a mesh held by a shared renderer.
 * An active emitter holds a start point on the ground and hands over a patch once it has moved far
 * enough, lost the ground or crossed a crease. The renderer gives each vehicle one mesh slot,
 * divides its patches among the vehicle's emitters and reuses the oldest patch when a share is
 * full. A renderer must exist and a frame must run after activation before a vehicle has a mesh to
 * look at. Tests of the mesh layout skip the driving and call AddPatch or SplitPatch directly.
 */
#include "vehicles/TrackTrail.h"

#include <cmath>
#include <string>

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/WreckTemplates.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TrackTrailRenderer.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using Mesh = TrackTrailRenderer::TrackTrailMesh;

// The log is searched for this message, so it has to match the renderer's wording exactly.
constexpr const char* NoFreeSlot =
    "Free available meshRenderer has not been found! Please ensure that TrackTrailRenderer has enough child game "
    "objects with mesh renderers available!";

// A vehicle: an owner with a vehicle controller and one emitter 0.2 above the flat ground.
struct Vehicle {
    SceneObject* owner = nullptr;
    TrackTrail* trail = nullptr;
    // The emitter is a child of the owner, so moving the owner carries it along.
    void MoveTo(Vector3 p) { owner->GetTransform().SetPosition(p); }
};

class TrackTrailTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        // Low quality suppresses emission, so each test starts with it off.
        PropertiesManager::IsGameGraphicsLowQuality(false);
    }

    TrackTrailRenderer& Renderer(int slots = 2, bool fade = false, int patches = 1000) {
        SceneObject& obj = content::BuildTrackTrailRenderer(slots);
        auto* r = obj.GetComponent<TrackTrailRenderer>();
        r->_enableFadeOut = fade;
        // Set before a vehicle registers, because the mesh arrays get their size then: 20 patches
        // give 40 alpha values, 1000 give 4000 vertices.
        r->_maxNumPatches = patches;
        return *r;
    }

    Vehicle MakeVehicle(const std::string& name, Vector3 at = {20, 0, 20}) {
        Vehicle v;
        v.owner = &SceneObject::Create(name);
        v.owner->AddComponent<VehicleController>();
        SceneObject& emitter = SceneObject::Create(name + "_trail");
        // Parented without keeping the world pose, so the local offset below is measured from the
        // owner wherever it is moved.
        emitter.GetTransform().SetParent(&v.owner->GetTransform(), false);
        emitter.GetTransform().SetLocalPosition({0, 0.2f, 0});
        v.trail = &emitter.AddComponent<TrackTrail>();
        v.MoveTo(at);
        return v;
    }
};

// Middle of a patch edge. Within a patch, vertices 0 and 1 form the start edge and 2 and 3 the end
// edge, so (2, 3) is the end of the first patch and (4, 5) the start of the second.
Vector3 Centre(const Mesh& m, int a, int b) { return (m._meshVertices[a] + m._meshVertices[b]) * 0.5f; }

TEST_F(TrackTrailTest, MovingLessThanAPatchEmitsNothingAndPastItOnePatchOfTheMovedLength) {
    TrackTrailRenderer& renderer = Renderer();
    Vehicle v = MakeVehicle("tank", {20, 0, 20});
    v.trail->Active(true);
    // The first frame only registers the vehicle and stores the start point; it has no distance
    // yet to make a patch from.
    RunFrames(1);
    Mesh* mesh = renderer.FindMesh(v.owner);
    ASSERT_NE(mesh, nullptr) << "the first emitting frame registers the vehicle";
    EXPECT_TRUE(mesh->_mesh->IsDynamic());
    // 1000 patches of four vertices each, with six indices for the two triangles of a patch.
    EXPECT_EQ(mesh->_meshVertices.size(), 4000u);
    EXPECT_EQ(mesh->_meshIndices.size(), 6000u);
    EXPECT_TRUE(v.trail->_patchStart);

    v.MoveTo({20.3f, 0, 20});
    RunFrames(3);
    EXPECT_TRUE(mesh->_callerInfo.empty()) << "0.3 is less than a patch";

    // Distance counts from the held start, not from the last frame: 0.3 and then 0.1 more give one
    // patch of 0.4 beginning at x = 20.
    v.MoveTo({20.4f, 0, 20});
    RunFrames(1);
    ASSERT_EQ(mesh->_callerInfo.size(), 1u);
    // PatchIndex is the next slot to write, so it reads 1 once slot 0 is filled.
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 1);
    // Start edge at the first ground point, end edge 0.4 on, 0.3 wide, lifted 0.01.
    EXPECT_TRUE(mesh->_meshVertices[0] == Vector3(20, 0.01f, 19.85f));
    EXPECT_TRUE(mesh->_meshVertices[1] == Vector3(20, 0.01f, 20.15f));
    EXPECT_TRUE(mesh->_meshVertices[2] == Vector3(20.4f, 0.01f, 20.15f));
    EXPECT_TRUE(mesh->_meshVertices[3] == Vector3(20.4f, 0.01f, 19.85f));
    // The texture repeats every 0.33 of length, so a patch of 0.4 ends at about 1.21.
    EXPECT_NEAR(mesh->_meshUVs[3].y, 0.4f / 0.33f, 1e-4f);
    EXPECT_TRUE(mesh->_mesh->Vertices()[2] == mesh->_meshVertices[2]) << "uploaded the same frame";

    // Standing still sends nothing more.
    const int uploads = mesh->_mesh->UploadCount();
    RunFrames(10);
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 1);
    EXPECT_EQ(mesh->_mesh->UploadCount(), uploads);

    // Driving on appends one patch per stretch, and the arrays go up at most once a frame.
    for (int i = 1; i <= 20; ++i) {
        v.MoveTo({20.4f + 0.4f * i, 0, 20});
        RunFrames(1);
    }
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 21);
    // The bound allows a count of three per frame, 60 over the twenty frames.
    EXPECT_LE(mesh->_mesh->UploadCount() - uploads, 20 * 3);
    // Vertices run around the quad, so the end edge is stored in the opposite order to the start
    // edge. Vertex 4 therefore meets vertex 3, not vertex 2.
    EXPECT_TRUE(mesh->_meshVertices[4] == mesh->_meshVertices[3]) << "an appended patch continues the strip";
    // The texture carries on where the last patch ended, keeping only the fraction: 1.21 becomes
    // 0.21. The coordinate thus does not grow with the length of the strip.
    EXPECT_NEAR(mesh->_meshUVs[4].y, std::fmod(0.4f / 0.33f, 1.0f), 1e-4f);
}

TEST_F(TrackTrailTest, LosingTheGroundClosesTheStripOnlyWhenEnoughIsLeft) {
    struct Case {
        float left;
        int patches;
    };
    // A remainder of 0.25 is still worth a closing patch and one of 0.2 is dropped, so the limit
    // lies between them.
    for (Case c : {Case{0.25f, 1}, Case{0.2f, 0}}) {
        TrackTrailRenderer& renderer = Renderer();
        Vehicle v = MakeVehicle("tank" + std::to_string(c.patches), {20, 0, 20});
        v.trail->Active(true);
        RunFrames(1);
        // The last hit lies short of a patch length from the held start.
        v.trail->_patchStartPoint = {20, 0, 20};
        v.trail->_groundHitPoint = {20 + c.left, 0, 20};
        // At height 5 the emitter no longer reaches the ground, so this frame has to finish the
        // strip from the two points set above.
        v.MoveTo({21, 5, 20});
        RunFrames(1);
        Mesh* mesh = renderer.FindMesh(v.owner);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->_callerInfo.empty() ? 0 : mesh->_callerInfo[0].PatchIndex(), c.patches) << c.left;
        EXPECT_FALSE(v.trail->_patchStart);
        EXPECT_FALSE(v.trail->_appendPatch) << "the next strip starts afresh";
        // Removed at once, because the next round builds its own renderer and two must not exist
        // together.
        engine::Engine::Current().DestroyImmediate(renderer.GetGameObject());
        engine::Engine::Current().DestroyImmediate(*v.owner);
    }
}

TEST_F(TrackTrailTest, ACreaseOfTheGroundSplitsThePatchWhereTheTwoPlanesMeet) {
    TrackTrailRenderer& renderer = Renderer();
    Vehicle v = MakeVehicle("tank");
    v.trail->Active(true);
    RunFrames(1);
    Mesh* mesh = renderer.FindMesh(v.owner);
    ASSERT_NE(mesh, nullptr);

    const float slope = 20 * engine::Mathf::Deg2Rad;
    const Vector3 up(0, 1, 0);
    // Perpendicular to a surface that rises along +x by 20 degrees, hence the negative x part.
    const Vector3 slopeNormal(-std::sin(slope), std::cos(slope), 0);
    // Point at x on a slope that leaves the flat ground at the crease. For a crease at 0.2 and x =
    // 0.4 the height is 0.2 * tan(20 degrees), about 0.073.
    auto onSlope = [&](float crease, float x) { return Vector3(x, (x - crease) * std::tan(slope), 0); };

    // The crease lies halfway along the patch. A true result means both halves have already been
    // written, so the caller must not add the whole patch as well.
    EXPECT_TRUE(v.trail->SplitPatch({0, 0, 0}, up, onSlope(0.2f, 0.4f), slopeNormal));
    ASSERT_EQ(mesh->_callerInfo.size(), 1u);
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 2);
    const Vector3 crease = Centre(*mesh, 2, 3);
    EXPECT_NEAR(crease.x, 0.2f, 0.01f);
    // The ground height at the crease is 0; the 0.01 is the lift that patches get above the
    // ground.
    EXPECT_NEAR(crease.y, 0.01f, 0.01f);
    EXPECT_TRUE(Centre(*mesh, 4, 5) == crease) << "the second patch starts at the crease";

    // A crease at 0.02 of 0.4 is too near the start to be worth a split. A false result writes
    // nothing, as the unchanged index below shows.
    EXPECT_FALSE(v.trail->SplitPatch({0, 0, 0}, up, onSlope(0.02f, 0.4f), slopeNormal)) << "crease at 5 %";
    // The normals differ by about 0.001 radians. Planes this close to parallel count as one
    // surface.
    EXPECT_FALSE(v.trail->SplitPatch({0, 0, 0}, up, {0.4f, 0.001f, 0}, Vector3(0.001f, 1, 0).Normalized()));
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 2);
}

TEST_F(TrackTrailTest, EachEmitterWritesItsOwnShareAndOverwritesOnlyItsOldest) {
    TrackTrailRenderer& renderer = Renderer();
    Vehicle v = MakeVehicle("tank");
    SceneObject& second = SceneObject::Create("tank_trail2");
    second.GetTransform().SetParent(&v.owner->GetTransform(), false);
    TrackTrail& other = second.AddComponent<TrackTrail>();
    // Registered once both emitters hang below the owner, so the 1000 patches divide into two
    // shares of 500.
    renderer.AddTrackTrail(v.owner);
    Mesh* mesh = renderer.FindMesh(v.owner);
    ASSERT_NE(mesh, nullptr);

    auto patch = [&](TrackTrail& caller, float x) {
        renderer.AddPatch(v.owner, &caller, {x, 0, 0}, {0, 1, 0}, {x + 0.4f, 0, 0}, {0, 1, 0}, 0.4f, 0.33f, 0.3f,
                          0.01f, true);
    };
    patch(*v.trail, 0);
    // Shares are handed out in the order of first use, and this emitter's begins at slot 500. The
    // patch asks to be appended, yet there is nothing of its own to continue.
    patch(other, 50);
    ASSERT_EQ(mesh->_callerInfo.size(), 2u);
    EXPECT_EQ(mesh->_callerInfo[0]._startPatchIndex, 0);
    EXPECT_EQ(mesh->_callerInfo[0]._maxNumPatches, 500);
    EXPECT_EQ(mesh->_callerInfo[1]._startPatchIndex, 500);
    EXPECT_EQ(mesh->_callerInfo[1]._maxNumPatches, 500);
    // A new emitter's first patch never continues a strip.
    EXPECT_TRUE(mesh->_meshVertices[4 * 500] == Vector3(50, 0.01f, -0.15f));

    // With the patch added earlier this makes 501 for a share of 500. The last one wraps to slot
    // 0, running from x = 500 to 500.4, and leaves the write position at 1.
    for (int i = 1; i <= 500; ++i) patch(*v.trail, static_cast<float>(i));
    EXPECT_NEAR(mesh->_meshVertices[3].x, 500.4f, 0.01f) << "the 501st patch replaced the emitter's first";
    EXPECT_NEAR(mesh->_meshVertices[4 * 500 + 3].x, 50.4f, 0.01f) << "the other share is untouched";
    EXPECT_EQ(mesh->_callerInfo[0].PatchIndex(), 1);
}

TEST_F(TrackTrailTest, OldestPatchesFadeOutAndCollapseBeforeTheyAreReused) {
    TrackTrailRenderer& renderer = Renderer(2, true, 20);
    Vehicle v = MakeVehicle("tank");
    renderer.AddTrackTrail(v.owner);
    Mesh* mesh = renderer.FindMesh(v.owner);
    ASSERT_NE(mesh, nullptr);
    // Two alpha values per patch, one for each edge: 20 * 2 = 40.
    ASSERT_EQ(mesh->_meshAlphas.size(), 40u);
    // Fills slots 0 to 14 of 20, so the write position stands at 15 and the slots ahead wrap round
    // to the oldest patches.
    for (int i = 0; i < 15; ++i)
        renderer.AddPatch(v.owner, v.trail, {i * 0.4f, 0, 0}, {0, 1, 0}, {i * 0.4f + 0.4f, 0, 0}, {0, 1, 0}, 0.4f,
                          0.33f, 0.3f, 0.01f, i > 0);
    // A strip starts faint and is opaque from the end of its first patch.
    EXPECT_EQ(mesh->_meshColors[0].a, 26);
    EXPECT_EQ(mesh->_meshColors[2].a, 255);
    EXPECT_EQ(mesh->_meshColors[4].a, 255);
    // The fade is tracked in 16 bits, where 65535 is opaque, beside the 8-bit alpha of the vertex
    // colours.
    EXPECT_EQ(mesh->_meshAlphas[3], 65535);

    // Slots 0 to 5 lie just ahead of the write position: the next to be overwritten.
    RunFor(0.05);
    // Three frames of 1/60 s are a third of the 0.15 s fade, which leaves about 0.67.
    EXPECT_NEAR(mesh->_meshAlphas[2] / 65535.0f, 1 - 3.0f / 60 / 0.15f, 0.02f);
    EXPECT_EQ(mesh->_meshColors[4 * 8].a, 255) << "patches behind the write position keep their alpha";
    // Brings the total to 0.2 s, past the 0.15 s a fade takes.
    RunFor(0.15);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(mesh->_meshAlphas[2 * slot], 0) << slot;
        // With its corners in one point a faded patch covers no area, so nothing of it can be
        // drawn.
        EXPECT_TRUE(mesh->_meshVertices[4 * slot] == Vector3::zero()) << slot;
    }
    // FadeIndex has moved past the six finished slots to the oldest patch still visible.
    EXPECT_EQ(mesh->_callerInfo[0].FadeIndex(), 6);
    EXPECT_EQ(mesh->_meshColors[4 * 6].a, 26) << "the oldest patch left begins faint";
    EXPECT_EQ(mesh->_mesh->Colors32()[4 * 6].a, 26) << "colours are uploaded while fading";
}

TEST_F(TrackTrailTest, TheFollowedVehicleDrawsAndOneSlotServesOneVehicleAtATime) {
    TrackTrailRenderer& renderer = Renderer(1);
    Vehicle a = MakeVehicle("A", {20, 0, 20});
    Vehicle b = MakeVehicle("B", {40, 0, 20});
    a.trail->Active(true);
    RunFrames(1);
    ASSERT_NE(renderer.FindMesh(a.owner), nullptr);
    engine::MeshRenderer* slot = renderer.FindMesh(a.owner)->_meshRenderer.Get();

    // The camera leaves A for B.
    a.trail->Active(false);
    renderer.RemoveTrackTrail(a.owner);
    b.trail->Active(true);
    RunFrames(1);
    ASSERT_NE(renderer.FindMesh(b.owner), nullptr);
    // The only slot was freed by removing A, and B draws through the very same mesh renderer.
    EXPECT_EQ(renderer.FindMesh(b.owner)->_meshRenderer.Get(), slot);
    EXPECT_EQ(renderer.FindMesh(a.owner), nullptr);

    // Two vehicles at once: the second finds no slot and draws nothing.
    log->Clear();
    a.trail->Active(true);
    RunFrames(2);
    // Two frames give one message: a failed registration is not tried again every frame.
    EXPECT_EQ(log->Count(NoFreeSlot), 1);
    EXPECT_EQ(renderer.FindMesh(a.owner), nullptr);

    // Back to A: it draws again.
    b.trail->Active(false);
    renderer.RemoveTrackTrail(b.owner);
    // Switching the emitter off and on gives it a fresh attempt after the one that found no slot.
    a.trail->Active(false);
    a.trail->Active(true);
    RunFrames(1);
    EXPECT_NE(renderer.FindMesh(a.owner), nullptr);
}

TEST_F(TrackTrailTest, NothingIsEmittedInLowQualityOrWithoutARenderer) {
    Vehicle v = MakeVehicle("tank");
    v.trail->Active(true);
    RunFrames(2);
    EXPECT_FALSE(TrackTrailRenderer::IsActive());
    EXPECT_FALSE(v.trail->_initialized);
    // Cleared so that the warning checked below can only come from the Instance call, not from the
    // frames before it.
    log->Clear();
    EXPECT_EQ(TrackTrailRenderer::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "TrackTrailRenderer has not been found! Please ensure that you have a game object with "
                              "TrackTrailRenderer script in the scene!"));

    TrackTrailRenderer& renderer = Renderer();
    PropertiesManager::IsGameGraphicsLowQuality(true);
    // The emitter is restarted with a renderer present, which leaves low quality as the only thing
    // holding it back.
    v.trail->Active(false);
    v.trail->Active(true);
    RunFrames(2);
    EXPECT_EQ(renderer.FindMesh(v.owner), nullptr);
    PropertiesManager::IsGameGraphicsLowQuality(false);
    // No restart is needed here: an active emitter notices the changed quality setting by itself
    // on the next frame.
    RunFrames(1);
    EXPECT_NE(renderer.FindMesh(v.owner), nullptr);
}

TEST_F(TrackTrailTest, ASecondRendererReplacesTheFirst) {
    TrackTrailRenderer& first = Renderer();
    log->Clear();
    TrackTrailRenderer& second = Renderer();
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "More than one instance of TrackTrailRenderer exists!"));
    // The newer renderer takes over although the first one still exists.
    EXPECT_EQ(TrackTrailRenderer::Instance(), &second);
    (void)first;
}

} // namespace
} // namespace zv::test
