#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::platform {

// Triangles the navigation mesh is built from, in world space: three vertex indices a triangle.
struct NavMeshGeometry {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;

    void AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    // The active terrains and every enabled, solid collider of the running scenes that has no rigid
    // body: what a vehicle can neither drive through nor push away.
    static NavMeshGeometry FromScenes();
};

// The vehicles' measures, in metres and degrees, and the grid the mesh is built on.
struct NavAgentSettings {
    float radius = 1.5f;
    float height = 2.0f;
    float maxClimb = 0.9f;
    float maxSlopeDegrees = 40.0f;
    float cellSize = 0.5f;
    float cellHeight = 0.25f;
    int tileCells = 24;
    int maxObstacles = 128;
};

// A finished path request: the points from the start to the target, or an error text.
struct NavPath {
    std::vector<engine::Vector3> vectorPath;
    bool error = false;
    std::string errorLog;
};

// One map's navigation mesh with its moving obstacles. Obstacle changes take effect on the next
// path or UpdateObstacles, as their tiles are rebuilt.
class NavMesh {
public:
    ~NavMesh();
    // None, with the reason in `error`, when the geometry gives no walkable surface.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavAgentSettings& settings,
                                          std::string& error);

    NavPath FindPath(engine::Vector3 from, engine::Vector3 to);
    // A standing cylinder whose base is at `bottom`, kept clear by the agent's radius besides its
    // own; 0 when the obstacle table is full.
    std::uint32_t AddObstacle(engine::Vector3 bottom, float radius, float height);
    void RemoveObstacle(std::uint32_t id);
    // Rebuilds the tiles touched by obstacle changes since the last call or path.
    void UpdateObstacles();
    int ObstacleCount() const;
    int PolygonCount() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

class PathSeeker;

// The navigation mesh of a map scene, as a scene component. It builds the mesh from the scene's
// geometry when it starts and answers path requests one frame after they were made, so a request
// never completes inside the caller's own update.
class NavMeshSurface : public engine::Component {
public:
    using Callback = std::function<void(const NavPath&)>;

    // The first surface of the running scenes, none without one.
    static NavMeshSurface* Current();

    NavAgentSettings agent;
    // Seconds of the last build, 0 before it.
    double BuildSeconds() const { return buildSeconds_; }
    bool IsBuilt() const { return mesh_ != nullptr; }
    NavMesh* Mesh() { return mesh_.get(); }
    // Builds now unless it has been built; false when the scene gives no mesh.
    bool EnsureBuilt();

    // Queues a request; the callback runs in a later frame's update of this surface, unless the
    // seeker is gone by then.
    void Request(PathSeeker* seeker, engine::Vector3 from, engine::Vector3 to, Callback onComplete);
    int PendingRequests() const { return static_cast<int>(requests_.size()); }

    std::uint32_t AddObstacle(engine::Vector3 bottom, float radius, float height);
    void RemoveObstacle(std::uint32_t id);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Pending {
        engine::Ref<PathSeeker> seeker;
        engine::Vector3 from, to;
        Callback onComplete;
        std::int64_t frame = 0;
        std::uint64_t ticket = 0;
    };
    std::unique_ptr<NavMesh> mesh_;
    bool buildTried_ = false;
    double buildSeconds_ = 0;
    std::vector<Pending> requests_;
};

// The path request component of one object: asks the scene's navigation mesh for a path and hears
// the answer on a later frame. A new request replaces an unanswered one.
class PathSeeker : public engine::Component {
public:
    void StartPath(engine::Vector3 from, engine::Vector3 to, NavMeshSurface::Callback onComplete);
    bool IsDone() const { return !waiting_; }

    void Update() override;

private:
    friend class NavMeshSurface;
    void Complete(std::uint64_t ticket, const NavPath& path, const NavMeshSurface::Callback& onComplete);
    std::uint64_t ticket_ = 0;
    bool waiting_ = false;
    // A request made where no surface exists is answered with an error on the next frame.
    bool orphaned_ = false;
    std::int64_t orphanFrame_ = 0;
    NavMeshSurface::Callback orphanCallback_;
};

} // namespace zv::platform
