#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace zv::engine {
class Mesh;
}

namespace zv {

enum class FootPrintEnum { ThreeFingers = 0, FourFingers = 1, ZeroFingers = 2 };

// One footprint mesh: a ring of quads laid on the ground, shared by every vehicle whose foot has
// this shape. The oldest footprint is overwritten, never faded.
class FootTrail : public engine::Component {
public:
    FootPrintEnum footPrintType = FootPrintEnum::ThreeFingers;
    int maxFootprints = 256;
    float groundOffset = 0.05f;
    int terrainLayer = 0;
    engine::Color color = engine::Color::white();
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    int footprintCount = 0;
    bool isLeft = false;

    void Awake() override;
    // footprintSize: x across the foot, y along it.
    void AddFootprint(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 rht, engine::Vector2 footprintSize);
    void ConstructMesh();
};

} // namespace zv
