#pragma once

#include <memory>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"

namespace zv::engine {

// The heightfield of a terrain as a static collider; its origin is the object's position, the
// field spreading along +x and +z.
class TerrainCollider : public Collider {
public:
    const std::shared_ptr<TerrainData>& GetTerrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data) {
        data_ = std::move(data);
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s;
        s.kind = ShapeKind::Heightfield;
        s.terrain = data_.get();
        return s;
    }

private:
    std::shared_ptr<TerrainData> data_;
};

} // namespace zv::engine
