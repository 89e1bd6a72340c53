/*
 * Builds a Recast navigation mesh from the loaded scenes' still geometry and answers path requests
 * on it with Detour. NavMeshGeometry gathers triangles, NavMesh::Build turns them into tile cache
 * layers and then into mesh tiles, and obstacles later cut holes by having the touched tiles
 * rebuilt. PathSeeker::StartPath hands a request to the current NavMeshSurface, whose Update
 * answers it on a later frame through PathSeeker::Complete. Obstacle changes are queued and reach
 * the mesh before the next path is searched. Tickets from the shared state tell a seeker's newest
 * request from those it has replaced.
 */
#include "platform/PathFinding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"

namespace zv::platform {

using engine::Vector3;

// Each triangle brings three vertices of its own, nothing is shared with neighbours: the first
// gets indices 0 to 2, the second 3 to 5.
void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    // The engine's front faces wind clockwise seen from the front, which is the face Recast takes
    // as the walkable top.
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

namespace {

// Lays two triangles over each cell of the height grid. The n samples along a side bound n - 1
// cells, so a 33 by 33 heightmap gives 32 by 32 cells and 2048 triangles. The terrain's position
// is the only part of its transform applied.
void AddTerrain(NavMeshGeometry& g, const engine::Terrain& terrain) {
    const engine::TerrainData* data = terrain.GetTerrainData().get();
    if (!data) return;
    const int n = data->HeightmapResolution();
    const Vector3 size = data->Size();
    const Vector3 origin = terrain.GetPosition();
    const float dx = size.x / static_cast<float>(n - 1);
    const float dz = size.z / static_cast<float>(n - 1);
    auto at = [&](int x, int z) {
        return Vector3{origin.x + static_cast<float>(x) * dx, origin.y + data->GetHeight01(x, z) * size.y,
                       origin.z + static_cast<float>(z) * dz};
    };
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // Going along z before x makes both triangles of the cell face up; the other order
            // would turn the ground into an underside that is not walkable.
            g.AddTriangle(at(x, z), at(x, z + 1), at(x + 1, z));
            g.AddTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
        }
}

void AddBox(NavMeshGeometry& g, const engine::Transform& t, Vector3 centre, Vector3 size) {
    Vector3 c[8];
    // The bits of i choose the side on each axis, bit 0 for x, bit 1 for y and bit 2 for z: corner
    // 6 is low x, high y, high z. The face table below relies on this numbering. Corners are
    // transformed one by one, so the box's rotation and scale carry over.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{centre.x + ((i & 1) ? 0.5f : -0.5f) * size.x, centre.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                            centre.z + ((i & 4) ? 0.5f : -0.5f) * size.z};
        c[i] = t.TransformPoint(local);
    }
    // Each face's two triangles wind outwards, so the top faces up and the sides stand as walls.
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        g.AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
        g.AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
}

void AddMesh(NavMeshGeometry& g, const engine::Transform& t, const engine::Collider::Shape& s) {
    if (!s.vertices || !s.triangles) return;
    const auto& v = *s.vertices;
    const auto& tri = *s.triangles;
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int a = tri[i], b = tri[i + 1], c = tri[i + 2];
        const int count = static_cast<int>(v.size());
        // A triangle naming a vertex outside the array is left out by itself, before the array is
        // read; the rest of the mesh still counts.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        g.AddTriangle(t.TransformPoint(v[a]), t.TransformPoint(v[b]), t.TransformPoint(v[c]));
    }
}

} // namespace

NavMeshGeometry NavMeshGeometry::FromScenes() {
    NavMeshGeometry g;
    for (engine::Terrain* terrain : engine::Terrain::ActiveTerrains()) AddTerrain(g, *terrain);
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        // Triggers do not block, and a collider on a rigidbody can move after the mesh is built.
        // What moves has to come in through AddObstacle instead.
        if (collider->IsTrigger() || collider->AttachedRigidbody()) continue;
        const engine::Collider::Shape shape = collider->Describe();
        const engine::Transform& t = collider->GetTransform();
        switch (shape.kind) {
        case engine::Collider::ShapeKind::Box: AddBox(g, t, shape.center, shape.size); break;
        case engine::Collider::ShapeKind::Sphere:
        case engine::Collider::ShapeKind::Capsule: {
            // A round static body blocks like the box around it.
            const float d = 2 * shape.radius;
            Vector3 size{d, d, d};
            if (shape.kind == engine::Collider::ShapeKind::Capsule) {
                // A capsule is at least as long as it is wide: radius 0.5 and height 0.6 give a
                // cube of side 1. The direction 0, 1 or 2 is the long axis x, y or z.
                const float h = std::max(shape.height, d);
                if (shape.direction == 0) size.x = h;
                else if (shape.direction == 1) size.y = h;
                else size.z = h;
            }
            AddBox(g, t, shape.center, size);
            break;
        }
        case engine::Collider::ShapeKind::ConvexMesh:
        case engine::Collider::ShapeKind::TriangleMesh: AddMesh(g, t, shape); break;
        case engine::Collider::ShapeKind::Heightfield: break;  // terrains came above
        }
    }
    return g;
}

namespace {

// WalkableProcess sets this bit on the polygons and Build's query filter asks for it. The two must
// agree, or no polygon is found for any start or target.
constexpr unsigned short WalkableFlag = 1;
// Also a factor in the tile capacity Build reserves, so raising it leaves fewer reference bits for
// the polygons of each tile.
constexpr int MaxLayersPerTile = 8;
// A longer corridor is cut off at this count; its last polygon is then not the target's, and
// FindPath reports the target as unreachable.
constexpr int MaxPathPolys = 512;
constexpr int MaxPathPoints = 256;
// What the tile cache holds for one update: obstacle changes, and tiles to rebuild.
constexpr std::size_t CacheRequestsAtOnce = 64;
constexpr std::size_t CacheTilesAtOnce = 64;

// A tile's build scratch, reused from build to build: the cache resets it as each build begins.
// What a build asks beyond the held block is served from the heap and freed at the next reset,
// and the block grows to the largest build seen.
class ReusedBuildMemory : public dtTileCacheAlloc {
public:
    ~ReusedBuildMemory() override { ReleaseExtra(); }
    void reset() override {
        ReleaseExtra();
        // Growing may move the block, which is possible here because a reset ends the use of all
        // memory handed out before. peak_ is a sum of whole units and does not shrink.
        if (peak_ > block_.size() * Unit) block_.resize((peak_ + Unit - 1) / Unit);
        top_ = 0;
        used_ = 0;
    }
    void* alloc(const size_t size) override {
        // Sizes are rounded up to whole units so that the next address is aligned for any ordinary
        // type: with a unit of 32 bytes, a request for 40 takes 64.
        const std::size_t rounded = (size + Unit - 1) / Unit * Unit;
        // Requests served from the heap are counted as well, so the peak is what the whole build
        // needed and a similar build later fits in the block.
        used_ += rounded;
        peak_ = std::max(peak_, used_);
        if (top_ + rounded <= block_.size() * Unit) {
            void* p = reinterpret_cast<unsigned char*>(block_.data()) + top_;
            top_ += rounded;
            return p;
        }
        void* p = dtAlloc(size, DT_ALLOC_TEMP);
        if (p) extra_.push_back(p);
        return p;
    }
    // Each build's scratch goes at once at the next reset.
    void free(void* /*ptr*/) override {}

private:
    void ReleaseExtra() {
        for (void* p : extra_) dtFree(p);
        extra_.clear();
    }
    static constexpr std::size_t Unit = sizeof(std::max_align_t);
    std::vector<std::max_align_t> block_;
    std::vector<void*> extra_;
    std::size_t top_ = 0, used_ = 0, peak_ = 0;
};

// The tiles stay in memory as they are: there is no disk behind them to save.
struct PlainCompressor : dtTileCacheCompressor {
    // Compression is a plain copy, so the output needs as much room as the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// The tile cache calls this for each tile before it makes the mesh data. Cells under an obstacle
// yield no polygons, so every polygon that arrives here may be walked on and gets the flag the
// query filter looks for.
struct WalkableProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = WalkableFlag;
        }
    }
};

// One overload for each Recast type, so a single deleter serves all the unique_ptrs in
// RasterizeTile and each object goes back through its own free function, also on an early return.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Distance on the ground plan. Height is left out, so that FindPath compares end points by where
// they lie on the map.
float DistanceXZ(const float* a, const float* b) {
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The triangles that may reach into one tile, in the geometry's order, with their walkable marks.
struct TileTriangles {
    // Three indices for each entry of areas, the layout rcRasterizeTriangles takes.
    std::vector<int> indices;
    std::vector<unsigned char> areas;
};

// Each tile is rasterised from the triangles whose ground plan meets it or its border, not from
// all of the map's: with tiles small enough for cheap obstacle rebuilds, a map has many of them.
// Recast skips the others itself, so the tiles come out as from the whole geometry.
std::vector<TileTriangles> TrianglesByTile(const NavMeshGeometry& g, const std::vector<float>& verts,
                                           const float* bmin, const NavAgentSettings& s, int tw, int th, int border,
                                           rcContext& ctx) {
    const int triCount = static_cast<int>(g.triangles.size() / 3);
    // Zero means not walkable, and Recast marks just the triangles that are flat enough. Steep
    // ones stay in the list with their zero, because they still have to stand as walls.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, s.maxSlopeDegrees, verts.data(), static_cast<int>(g.vertices.size()),
                            g.triangles.data(), triCount, areas.data());
    std::vector<TileTriangles> perTile(static_cast<std::size_t>(tw * th));
    const float tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
    // One cell more than the border, so that rounding at a tile's edge never drops a triangle.
    const float reach = static_cast<float>(border + 1) * s.cellSize;
    // The grid's bounds hold every vertex, so only the reach can lead off its tiles.
    auto tileOf = [&](float world, int tiles) {
        return std::clamp(static_cast<int>(std::floor(world / tileWorld)), 0, tiles - 1);
    };
    for (int t = 0; t < triCount; ++t) {
        const int* tri = &g.triangles[static_cast<std::size_t>(t) * 3];
        float lo[2] = {verts[tri[0] * 3], verts[tri[0] * 3 + 2]}, hi[2] = {lo[0], lo[1]};
        for (int k = 1; k < 3; ++k) {
            lo[0] = std::min(lo[0], verts[tri[k] * 3]);
            hi[0] = std::max(hi[0], verts[tri[k] * 3]);
            lo[1] = std::min(lo[1], verts[tri[k] * 3 + 2]);
            hi[1] = std::max(hi[1], verts[tri[k] * 3 + 2]);
        }
        // The triangle goes to each tile that its widened bounds touch. With tiles 10 long and a
        // reach of 1, one from x 8 to 9.5 is looked up at 7 and 10.5 and so goes to tiles 0 and 1.
        const int x0 = tileOf(lo[0] - bmin[0] - reach, tw), x1 = tileOf(hi[0] - bmin[0] + reach, tw);
        const int y0 = tileOf(lo[1] - bmin[2] - reach, th), y1 = tileOf(hi[1] - bmin[2] + reach, th);
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx) {
                TileTriangles& tile = perTile[static_cast<std::size_t>(ty * tw + tx)];
                tile.indices.insert(tile.indices.end(), tri, tri + 3);
                tile.areas.push_back(areas[static_cast<std::size_t>(t)]);
            }
    }
    return perTile;
}

} // namespace

// Owns the Detour objects and the helpers they point to. The cache keeps the addresses of
// compressor, process and alloc, so an Impl must stay where it was created; NavMesh holds it by
// pointer, and moving that pointer leaves it in place.
struct NavMesh::Impl {
    PlainCompressor compressor;
    WalkableProcess process;
    ReusedBuildMemory alloc;
    dtTileCache* cache = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavAgentSettings settings;

    // An obstacle as placed; `ref` is its entry in the tile cache, 0 until it gets there.
    struct Obstacle {
        // Centre of the cylinder's base; the radius stored with it already includes the agent's.
        Vector3 bottom;
        float radius = 0, height = 0;
        dtObstacleRef ref = 0;
    };
    // One change for the cache, in the order they were made: an obstacle of `placed` to add, or
    // a cache entry to remove.
    struct Change {
        // Exactly one of the two is set in a change. Zero serves as "none" for both, as neither
        // obstacle ids nor cache references use it.
        std::uint32_t add = 0;
        dtObstacleRef remove = 0;
    };
    std::map<std::uint32_t, Obstacle> placed;
    std::vector<Change> changes;
    // Starts at 1 because AddObstacle returns 0 when nothing was placed.
    std::uint32_t nextObstacleId = 1;
    // Counts the entries the cache holds, which differs from the size of placed while changes are
    // waiting.
    int obstaclesInCache = 0;
    std::vector<dtCompressedTileRef> batchTiles;

    // The cache tiles an obstacle covers, found as the cache finds them.
    void TilesUnder(const Obstacle& o, std::vector<dtCompressedTileRef>& into) const {
        // The box around the upright cylinder, as the obstacle is not in the cache yet and has no
        // recorded tiles to ask for.
        const float bmin[3] = {o.bottom.x - o.radius, o.bottom.y, o.bottom.z - o.radius};
        const float bmax[3] = {o.bottom.x + o.radius, o.bottom.y + o.height, o.bottom.z + o.radius};
        dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES];
        int count = 0;
        cache->queryTiles(bmin, bmax, tiles, &count, DT_MAX_TOUCHED_TILES);
        AddTiles(tiles, count, into);
    }
    // Uses the tiles the cache noted when it took the obstacle in. A reference it no longer knows
    // adds nothing.
    void TilesOfEntry(dtObstacleRef ref, std::vector<dtCompressedTileRef>& into) const {
        const dtTileCacheObstacle* ob = cache->getObstacleByRef(ref);
        if (ob) AddTiles(ob->touched, ob->ntouched, into);
    }
    static void AddTiles(const dtCompressedTileRef* tiles, int count, std::vector<dtCompressedTileRef>& into) {
        for (int i = 0; i < count; ++i)
            if (std::find(into.begin(), into.end(), tiles[i]) == into.end()) into.push_back(tiles[i]);
    }

    // Obstacles matter only to the paths found on the mesh, so their changes wait for the next
    // path and reach the cache together: a vehicle that moved many times since costs one rebuild
    // of the tiles it left and of those it stands on. The cache takes a bounded number of changes
    // and of tiles to rebuild at once and drops what is beyond; each batch keeps within both and
    // is finished before the next goes in, so the path sees every obstacle where it stands.
    void ApplyChanges() {
        // Each round picks a run of changes from done up to end that fits the cache, hands it over
        // and rebuilds its tiles before the next round starts. The changes keep their order
        // throughout.
        std::size_t done = 0;
        while (done < changes.size()) {
            batchTiles.clear();
            std::size_t end = done;
            int adds = 0;
            for (; end < changes.size() && end - done < CacheRequestsAtOnce; ++end) {
                const Change& c = changes[end];
                const std::size_t before = batchTiles.size();
                // The lookup cannot miss: RemoveObstacle drops a waiting add together with its
                // placed entry.
                if (c.add) TilesUnder(placed.at(c.add), batchTiles);
                else TilesOfEntry(c.remove, batchTiles);
                // With 60 tiles in the batch, a change touching 6 new ones would make 66, so the
                // batch closes before it. Removals in the same batch do not count as free places
                // yet: with 4 of 4 obstacles in the cache, a removal followed by an add takes two
                // batches.
                const bool full = batchTiles.size() > CacheTilesAtOnce ||
                                  (c.add && obstaclesInCache + adds + 1 > settings.maxObstacles);
                // A change that exceeds the limits alone still goes in as a batch of one;
                // otherwise end would stay at done and the loop would not move on.
                if (full && end > done) {
                    batchTiles.resize(before);
                    break;
                }
                if (c.add) ++adds;
            }
            for (std::size_t i = done; i < end; ++i) {
                const Change& c = changes[i];
                if (c.add) {
                    Obstacle& o = placed.at(c.add);
                    const float pos[3] = {o.bottom.x, o.bottom.y, o.bottom.z};
                    // The reference is written into the placed entry, where RemoveObstacle finds
                    // it later. An obstacle the cache refuses keeps 0, so no removal is sent to
                    // the cache for it.
                    if (dtStatusSucceed(cache->addObstacle(pos, o.radius, o.height, &o.ref))) ++obstaclesInCache;
                    else o.ref = 0;
                } else if (dtStatusSucceed(cache->removeObstacle(c.remove))) {
                    --obstaclesInCache;
                }
            }
            done = end;
            // One call takes the batch in and each call builds one tile; a build the cache cannot
            // finish counts as done.
            bool upToDate = false;
            for (std::size_t i = 0; !upToDate && i <= CacheTilesAtOnce; ++i) cache->update(0, mesh, &upToDate);
        }
        changes.clear();
    }

    // The body runs before the members are destroyed, so the cache is freed while its allocator
    // and compressor still exist. The free functions accept null, which lets Build drop an Impl
    // that is only partly set up. The query goes before the mesh it reads.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        dtFreeTileCache(cache);
    }

    // Rasterises one tile (with a border wide enough for the agent) into its layers and hands each
    // layer to the tile cache: `tris` are the triangles that may reach into it, with their marks.
    bool RasterizeTile(const std::vector<float>& verts, const TileTriangles& tris, const float* bmin, const float* bmax,
                       int tx, int ty, int border, rcContext& ctx, std::string& error) {
        const NavAgentSettings& s = settings;
        rcConfig cfg{};
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.maxSlopeDegrees;
        // Rounding goes against the agent, so the grid does not let it through where it does not
        // fit: height 2 in cells of 0.3 becomes 7 cells, while a climb of 0.9 in cells of 0.2
        // becomes 4.
        cfg.walkableHeight = static_cast<int>(std::ceil(s.height / s.cellHeight));
        cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.radius / s.cellSize));
        cfg.tileSize = s.tileCells;
        cfg.borderSize = border;
        // The grid takes the border on both sides, and the bounds below grow to match: 48 cells
        // and a border of 5 give 58. With cells of 0.5, tile 1 then runs from 21.5 to 50.5 past
        // the map's corner, which is 58 cells again.
        cfg.width = cfg.tileSize + 2 * border;
        cfg.height = cfg.tileSize + 2 * border;
        const float tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
        cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(border) * s.cellSize;
        cfg.bmin[1] = bmin[1];
        cfg.bmin[2] = bmin[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(border) * s.cellSize;
        cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(border) * s.cellSize;
        cfg.bmax[1] = bmax[1];
        cfg.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(border) * s.cellSize;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
            error = "could not allocate a heightfield";
            return false;
        }
        if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.indices.data(),
                                  tris.areas.data(), static_cast<int>(tris.areas.size()), *solid, cfg.walkableClimb)) {
            error = "could not rasterise the geometry";
            return false;
        }
        // This filter can make spans walkable and the next two take that away, so it has to run
        // first; run last, it could bring back a ledge or a gap that is too low.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
            error = "could not build a compact heightfield";
            return false;
        }
        // Pulls the walkable area back from walls and edges by the agent's radius, so that a path
        // for its middle keeps its sides clear. It also needs the border: without it, a wall just
        // beyond the tile's edge would go unnoticed.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
            error = "could not erode the walkable area";
            return false;
        }
        std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> lset(rcAllocHeightfieldLayerSet());
        // A tile cache layer is a flat grid with one height for each cell, so floors above one
        // another, such as a bridge and the road below, are split into separate layers here.
        if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, border, cfg.walkableHeight, *lset)) {
            error = "could not build the heightfield layers";
            return false;
        }
        for (int i = 0; i < std::min(lset->nlayers, MaxLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            // Tells layers at the same grid place apart; together with tx and ty it identifies the
            // tile.
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // The header stores cell counts in single bytes, so settings.tileCells must not exceed
            // 255.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &dataSize))) {
                error = "could not store a tile layer";
                return false;
            }
            // With this flag the cache frees the data once it has accepted the tile. If it
            // refuses, the data still belongs to this method and is freed below.
            if (dtStatusFailed(cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                error = "the tile cache is full";
                return false;
            }
        }
        return true;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// Gives null and a text in error when a step fails, and whatever was set up by then is freed with
// impl. The steps depend on one another: the cache must exist before tiles are rasterised into it,
// and the layers must be in it before mesh tiles are built.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& g, const NavAgentSettings& settings, std::string& error) {
    if (g.triangles.empty() || g.vertices.empty()) {
        error = "no geometry to build from";
        return nullptr;
    }
    std::vector<float> verts;
    verts.reserve(g.vertices.size() * 3);
    for (const Vector3& v : g.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    // Checked once for all the geometry, since TrianglesByTile and Recast read vertices by these
    // indices without checking.
    for (int index : g.triangles)
        if (index < 0 || index >= static_cast<int>(g.vertices.size())) {
            error = "a triangle names a vertex that does not exist";
            return nullptr;
        }
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), static_cast<int>(g.vertices.size()), bmin, bmax);
    // Leaves room for the agent above the highest surface; the tiles take their top from this
    // value.
    bmax[1] += settings.height;

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    const NavAgentSettings& s = settings;
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
    // Rounded up so that a partly filled last tile is kept: 100 cells in tiles of 48 make 3 tiles.
    const int tw = (gw + s.tileCells - 1) / s.tileCells;
    const int th = (gh + s.tileCells - 1) / s.tileCells;
    // Each layer becomes a tile of its own in the cache and in the mesh, so both get this
    // capacity.
    const int maxTiles = std::max(1, tw * th * MaxLayersPerTile);
    const int walkableRadius = static_cast<int>(std::ceil(s.radius / s.cellSize));
    const int border = walkableRadius + 3;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileCells;
    tcp.height = s.tileCells;
    // The cache takes the agent's sizes in world units, while RasterizeTile works with the same
    // sizes in whole cells.
    tcp.walkableHeight = s.height;
    tcp.walkableRadius = s.radius;
    tcp.walkableClimb = s.maxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = s.maxObstacles;
    impl->cache = dtAllocTileCache();
    if (!impl->cache || dtStatusFailed(impl->cache->init(&tcp, &impl->alloc, &impl->compressor, &impl->process))) {
        error = "could not set up the tile cache";
        return nullptr;
    }
    // Tile and polygon references share 22 bits of the reference word.
    int tileBits = 1;
    while ((1 << tileBits) < maxTiles && tileBits < 14) ++tileBits;
    dtNavMeshParams params{};
    dtVcopy(params.orig, bmin);
    params.tileWidth = static_cast<float>(s.tileCells) * s.cellSize;
    params.tileHeight = static_cast<float>(s.tileCells) * s.cellSize;
    params.maxTiles = maxTiles;
    // The bits not needed for tiles go to polygons: 3 by 2 tiles with 8 layers make 48, which
    // needs 6 bits and leaves 16, or 65536 polygons for each tile. At the cap of 14 tile bits, 256
    // remain.
    params.maxPolys = 1 << (22 - tileBits);
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
        error = "could not set up the navigation mesh";
        return nullptr;
    }
    rcContext ctx(false);
    const std::vector<TileTriangles> perTile = TrianglesByTile(g, verts, bmin, s, tw, th, border, ctx);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!impl->RasterizeTile(verts, perTile[static_cast<std::size_t>(ty * tw + tx)], bmin, bmax, tx, ty,
                                     border, ctx, error))
                return nullptr;
    // Builds the mesh tiles for all layers stored at each place. A map on which nothing walkable
    // came out is caught by the polygon count below.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) impl->cache->buildNavMeshTilesAt(tx, ty, impl->mesh);
    impl->query = dtAllocNavMeshQuery();
    // The number limits the nodes of one search. A search that runs out of them returns the part
    // it got to, which FindPath reports as a target that cannot be reached.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048))) {
        error = "could not set up the path query";
        return nullptr;
    }
    impl->filter.setIncludeFlags(WalkableFlag);
    auto mesh = std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
    if (mesh->PolygonCount() == 0) {
        error = "the geometry has no walkable surface";
        return nullptr;
    }
    return mesh;
}

// Goes through all tile slots of the mesh; a slot without a header is empty. The count changes as
// obstacles cause tiles to be rebuilt.
int NavMesh::PolygonCount() const {
    const dtNavMesh* mesh = impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Snaps both ends to the mesh, searches a corridor of polygons between them and pulls it straight
// into corner points. A failure sets error and errorLog and leaves vectorPath empty, so a partial
// route is not handed out.
NavPath NavMesh::FindPath(Vector3 from, Vector3 to) {
    impl_->ApplyChanges();
    NavPath path;
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    // Vehicles stand on the mesh or a little above it; targets may be drawn anywhere on the map.
    const float extents[3] = {4.0f, 8.0f, 4.0f};
    // The extents are half sizes, so the search box around each point is 8 wide and 16 high. A
    // reference still 0 after the search means that no walkable polygon was in the box.
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    impl_->query->findNearestPoly(start, extents, &impl_->filter, &startRef, startPt);
    impl_->query->findNearestPoly(end, extents, &impl_->filter, &endRef, endPt);
    if (!startRef) {
        path.error = true;
        path.errorLog = "the start is not on the navigation mesh";
        return path;
    }
    if (!endRef) {
        path.error = true;
        path.errorLog = "the target is not on the navigation mesh";
        return path;
    }
    dtPolyRef polys[MaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        impl_->query->findPath(startRef, endRef, startPt, endPt, &impl_->filter, polys, &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        path.error = true;
        path.errorLog = "no path was found";
        return path;
    }
    float points[MaxPathPoints * 3];
    int pointCount = 0;
    // The points run from the snapped start to the snapped end. If the list is full before the end
    // is reached, its last point lies short of endPt, which the distance test below catches with
    // the agent's radius as its tolerance.
    impl_->query->findStraightPath(startPt, endPt, polys, polyCount, points, nullptr, nullptr, &pointCount,
                                   MaxPathPoints);
    // A partial path ends where the mesh stops short of the target.
    if (polys[polyCount - 1] != endRef || pointCount == 0 ||
        DistanceXZ(&points[(pointCount - 1) * 3], endPt) > impl_->settings.radius) {
        path.error = true;
        path.errorLog = "the target cannot be reached";
        return path;
    }
    for (int i = 0; i < pointCount; ++i) path.vectorPath.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    return path;
}

// Notes the obstacle and queues its change; the mesh is untouched until ApplyChanges runs. Returns
// 0 when maxObstacles are already placed, and otherwise the id that RemoveObstacle takes.
std::uint32_t NavMesh::AddObstacle(Vector3 bottom, float radius, float height) {
    if (static_cast<int>(impl_->placed.size()) >= impl_->settings.maxObstacles) return 0;
    const std::uint32_t id = impl_->nextObstacleId++;
    // The tile layers were eroded by the agent's radius before any obstacle came; an obstacle
    // widened by it keeps the agent's middle as far from the obstacle as from a wall.
    impl_->placed.emplace(id, Impl::Obstacle{bottom, radius + impl_->settings.radius, height, 0});
    impl_->changes.push_back({id, 0});
    return id;
}

void NavMesh::RemoveObstacle(std::uint32_t id) {
    const auto found = impl_->placed.find(id);
    if (found == impl_->placed.end()) return;
    // An obstacle already in the cache needs a removal queued by its reference, since its placed
    // entry goes away below. One still waiting just loses its add: placed and removed between two
    // paths, it costs no rebuild.
    if (const dtObstacleRef ref = found->second.ref) impl_->changes.push_back({0, ref});
    else std::erase_if(impl_->changes, [id](const Impl::Change& c) { return c.add == id; });
    impl_->placed.erase(found);
}

// Does the rebuilding now, so that the next FindPath does not have to bear its cost.
void NavMesh::UpdateObstacles() { impl_->ApplyChanges(); }

int NavMesh::ObstacleCount() const { return static_cast<int>(impl_->placed.size()); }

// The surface and its requesters.

namespace {
// Shared by all surfaces and seekers. Tickets come from one counter, so no two requests carry the
// same one until the engine's reset hook starts the state afresh.
struct State {
    std::uint64_t nextTicket = 1;
    std::vector<engine::Ref<NavMeshSurface>> surfaces;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

// Surfaces that are gone are dropped first, as the loop goes through every reference left. Of
// several usable surfaces, the one that woke first wins.
NavMeshSurface* NavMeshSurface::Current() {
    std::erase_if(state.surfaces, [](const engine::Ref<NavMeshSurface>& s) { return !s; });
    for (const auto& surface : state.surfaces)
        if (surface->Enabled() && surface->GetGameObject().ActiveInHierarchy()) return surface.Get();
    return nullptr;
}

void NavMeshSurface::Awake() { state.surfaces.emplace_back(this); }

bool NavMeshSurface::EnsureBuilt() {
    if (mesh_) return true;
    if (buildTried_) return false;
    // Set before the attempt, so a scene that fails to build is tried and logged once and not
    // again at each request.
    buildTried_ = true;
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    mesh_ = NavMesh::Build(NavMeshGeometry::FromScenes(), agent, error);
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!mesh_) engine::Log::Error("NavMesh: no navigation mesh for the scene: " + error);
    else
        engine::Log::Info("NavMesh: built " + std::to_string(mesh_->PolygonCount()) + " polygons in " +
                          std::to_string(static_cast<int>(buildSeconds_ * 1000)) + " ms");
    return mesh_ != nullptr;
}

void NavMeshSurface::Start() { EnsureBuilt(); }

// Keeps the frame and the seeker's ticket of this moment, so StartPath has to draw the new ticket
// before it calls this.
void NavMeshSurface::Request(PathSeeker* seeker, Vector3 from, Vector3 to, Callback onComplete) {
    requests_.push_back(Pending{seeker, from, to, std::move(onComplete), engine::Time::FrameCount(), seeker->ticket_});
}

std::uint32_t NavMeshSurface::AddObstacle(Vector3 bottom, float radius, float height) {
    // Builds on demand, so an obstacle can be placed before this surface's Start has run.
    if (!EnsureBuilt()) return 0;
    return mesh_->AddObstacle(bottom, radius, height);
}

void NavMeshSurface::RemoveObstacle(std::uint32_t id) {
    if (mesh_) mesh_->RemoveObstacle(id);
}

void NavMeshSurface::Update() {
    if (requests_.empty()) return;
    const std::int64_t frame = engine::Time::FrameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Requests made during this frame wait for a later one, so a caller does not get its answer in
    // the frame it asked.
    for (Pending& p : requests_) (p.frame < frame ? due : later).push_back(std::move(p));
    // Put back before any callback runs: a callback may start another path, which appends to
    // requests_ while the loop below goes through due.
    requests_ = std::move(later);
    EnsureBuilt();
    for (Pending& p : due) {
        PathSeeker* seeker = p.seeker.Get();
        // Skips seekers that are gone or have asked again: after requests with tickets 5 and 6,
        // only 6 is searched and answered.
        if (!seeker || seeker->ticket_ != p.ticket) continue;
        NavPath path;
        if (mesh_) {
            path = mesh_->FindPath(p.from, p.to);
        } else {
            path.error = true;
            path.errorLog = "the scene has no navigation mesh";
        }
        seeker->Complete(p.ticket, path, p.onComplete);
    }
}

void PathSeeker::StartPath(Vector3 from, Vector3 to, NavMeshSurface::Callback onComplete) {
    // A new ticket makes any earlier request of this seeker out of date, so its callback will not
    // be called.
    ticket_ = state.nextTicket++;
    waiting_ = true;
    orphaned_ = false;
    if (NavMeshSurface* surface = NavMeshSurface::Current()) {
        surface->Request(this, from, to, std::move(onComplete));
        return;
    }
    // Without a surface the request waits here and fails from this seeker's own Update on a later
    // frame, so callers see the same order of events either way.
    orphaned_ = true;
    orphanFrame_ = engine::Time::FrameCount();
    orphanCallback_ = std::move(onComplete);
}

void PathSeeker::Update() {
    if (!orphaned_ || engine::Time::FrameCount() <= orphanFrame_) return;
    orphaned_ = false;
    NavPath path;
    path.error = true;
    path.errorLog = "the scene has no navigation mesh";
    // Moved out, with orphaned_ already cleared, because the callback may call StartPath and fill
    // these fields again.
    NavMeshSurface::Callback callback = std::move(orphanCallback_);
    Complete(ticket_, path, callback);
}

void PathSeeker::Complete(std::uint64_t ticket, const NavPath& path, const NavMeshSurface::Callback& onComplete) {
    if (ticket != ticket_) return;
    // Cleared before the callback runs, so that a path started inside it stays marked as waiting.
    waiting_ = false;
    if (onComplete) onComplete(path);
}

} // namespace zv::platform
