#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv::engine {

// A square heightmap: resolution x resolution samples, each a height in [0, 1] of Size().y, laid
// over Size().x along x and Size().z along z.
class TerrainData {
public:
    int HeightmapResolution() const { return resolution_; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    // Samples row by row, x running fastest: heights[z * resolution + x]. A list of the wrong
    // length, a resolution below 2 or a value outside [0, 1] (or NaN) is refused with an error line.
    bool SetHeights(int resolution, std::vector<float> heights01);
    // The sample at grid point (x, z) in [0, 1], 0 outside the grid.
    float GetHeight01(int x, int z) const;
    // Height in world units above the terrain's base at local (x, z), on the same triangles the
    // collider uses; clamped to the field's edges.
    float SampleLocal(float x, float z) const;
    // Changes with every new size or heights, so colliders know to rebuild.
    std::uint64_t Version() const { return version_; }

private:
    int resolution_ = 2;
    Vector3 size_{1, 1, 1};
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
    std::uint64_t version_ = 1;
};

// A terrain object: its data and its height sampling. The active terrain is the first enabled one.
class Terrain : public Component {
public:
    static Terrain* ActiveTerrain();
    static std::vector<Terrain*> ActiveTerrains();

    const std::shared_ptr<TerrainData>& GetTerrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data) { data_ = std::move(data); }
    // Height of the terrain surface under the world position, relative to the terrain's own height
    // (its object's y); 0 without data.
    float SampleHeight(Vector3 worldPosition) const;
    Vector3 GetPosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<TerrainData> data_;
};

} // namespace zv::engine
