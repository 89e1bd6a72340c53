#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/FootTrail.h"

namespace zv {

// The match scene's dispatcher of footprints to the meshes of the matching foot shape.
class FootPrintManager : public engine::Component {
public:
    std::vector<engine::Ref<FootTrail>> footTrails;

    // The registered manager, else the component on the scene's footprint manager object.
    static FootPrintManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void AddFootprint(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 rht, engine::Vector2 footprintSize,
                      FootPrintEnum type);
};

} // namespace zv
