/*
 * Stores a terrain's height grid, answers height queries on it, and keeps the world's list of
 * enabled terrains. The TerrainData setters check their whole input before changing a member, so a
 * refused call leaves the old terrain and version in place. A height query goes from world
 * position to local offset, then to a grid cell and one of its two triangles. Terrains join the
 * list in the order they are enabled, which decides the active one.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

void TerrainData::SetSize(Vector3 size) {
    auto ok = [](float v) { return std::isfinite(v) && v > 0; };
    if (!ok(size.x) || !ok(size.z) || !std::isfinite(size.y) || size.y < 0) {
        Log::Error("TerrainData: refused size " + ToString(size) + "; x and z must be positive, y not negative.");
        return;
    }
    size_ = size;
    ++version_;
}

bool TerrainData::SetHeights(int resolution, std::vector<float> heights01) {
    if (resolution < 2 || resolution > 4097 ||
        heights01.size() != static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)) {
        Log::Error("TerrainData: refused heights: " + std::to_string(heights01.size()) + " samples for resolution " +
                   std::to_string(resolution) + ".");
        return false;
    }
    // The range test is negated so that NaN, which fails both comparisons, is refused too.
    for (float h : heights01)
        if (!(h >= 0.0f && h <= 1.0f)) {
            Log::Error("TerrainData: refused heights: a sample lies outside [0, 1].");
            return false;
        }
    resolution_ = resolution;
    heights_ = std::move(heights01);
    ++version_;
    return true;
}

float TerrainData::GetHeight01(int x, int z) const {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return 0;
    return heights_[static_cast<std::size_t>(z) * resolution_ + x];
}

float TerrainData::SampleLocal(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z)) return 0;
    float cells = static_cast<float>(resolution_ - 1);
    // A resolution of 5 has 4 cells, so x = 30 on a size of 100 gives gx = 1.2: cell 1, a fifth of
    // the way across.
    float gx = std::clamp(x / size_.x * cells, 0.0f, cells);
    float gz = std::clamp(z / size_.z * cells, 0.0f, cells);
    // On the far edge gx equals the cell count; stepping back to the last cell, with fx = 1, keeps
    // ix + 1 inside the grid.
    int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    float fx = gx - ix, fz = gz - iz;
    // With h00 = 0, h10 = 0.4, h01 = 0.2, fx = 0.5 and fz = 0.25 the first triangle gives 0.25.
    // Both formulas agree on the diagonal, so the surface has no step there.
    float h00 = GetHeight01(ix, iz), h10 = GetHeight01(ix + 1, iz);
    float h01 = GetHeight01(ix, iz + 1), h11 = GetHeight01(ix + 1, iz + 1);
    // The same split of each cell as the collider's triangles: the diagonal runs from (x+1, z) to (x, z+1).
    float h = (fx + fz <= 1.0f) ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                                : h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    return h * size_.y;
}

// The first of ActiveTerrains(), without building the list: the ground-following models ask it
// each step.
Terrain* Terrain::ActiveTerrain() {
    if (!Engine::HasCurrent()) return nullptr;
    for (auto& ref : PhysicsWorld::Get().Internal().terrains)
        if (Terrain* t = ref.Get()) return t;
    return nullptr;
}

std::vector<Terrain*> Terrain::ActiveTerrains() {
    std::vector<Terrain*> out;
    if (!Engine::HasCurrent()) return out;
    for (auto& ref : PhysicsWorld::Get().Internal().terrains)
        if (Terrain* t = ref.Get()) out.push_back(t);
    return out;
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!data_) return 0;
    // Only the position is taken off; the object's rotation and scale play no part.
    Vector3 local = worldPosition - GetPosition();
    return data_->SampleLocal(local.x, local.z);
}

Vector3 Terrain::GetPosition() const { return GetTransform().Position(); }

void Terrain::OnEnable() { PhysicsWorld::Get().Internal().terrains.emplace_back(this); }

void Terrain::OnDisable() {
    auto& list = PhysicsWorld::Get().Internal().terrains;
    // Entries whose terrain is gone are dropped along with this one.
    std::erase_if(list, [this](const Ref<Terrain>& r) { return !r || r.Get() == this; });
}

} // namespace zv::engine
