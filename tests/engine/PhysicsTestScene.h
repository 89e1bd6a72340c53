/*
 * Builds boxes, bodies and terrains out of engine objects for the physics tests. Box and Terrain
 * create a new object, while Body turns an existing one into a dynamic body, so a falling crate is
 * Box's result passed to Body.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace zv::test {

// Builders of small physics scenes shared by the physics tests.
struct PhysicsScene {
    // The size is the full edge length: a box of size 1 at z = 5 has its near face at 4.5.
    static engine::SceneObject& Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size = {1, 1, 1},
                                    int layer = 0) {
        auto& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    static engine::Rigidbody& Body(engine::SceneObject& o, float mass = 1.0f) {
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    // A 100 x 100 terrain at the origin rising along x from 0 to 10 (a 0.1 slope), or flat.
    static engine::SceneObject& Terrain(bool slope, int layer = 10) {
        auto data = std::make_shared<engine::TerrainData>();
        int res = 33;
        std::vector<float> h(static_cast<std::size_t>(res * res));
        // Rows run along z with x varying fastest. Heights are fractions of the terrain's height
        // of 10: sample x = 16 gives 16 / 32 = 0.5, which is 5 high at x = 50.
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) h[static_cast<std::size_t>(z * res + x)] = slope ? x / float(res - 1) : 0.0f;
        data->SetSize({100, 10, 100});
        data->SetHeights(res, h);
        auto& o = engine::SceneObject::Create("Terrain");
        o.SetLayer(layer);
        // Terrain and collider share the same data, so sampled heights match the surface bodies
        // rest on.
        o.AddComponent<engine::Terrain>().SetTerrainData(data);
        o.AddComponent<engine::TerrainCollider>().SetTerrainData(data);
        return o;
    }
};

} // namespace zv::test
