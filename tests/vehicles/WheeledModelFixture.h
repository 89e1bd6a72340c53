#pragma once

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace zv::test {

// Flat ground and bare vehicle bodies for the wheeled and tracked movement models: a model's rules
// are read off its wheel colliders without the rest of the vehicle.
class WheeledModelFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& ground = engine::SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    }

    // A 1500 kg box body whose wheels hang 0.3 below its centre; the body rests on them.
    engine::SceneObject& Body(const std::string& name, engine::Vector3 at = {0, 0.8f, 0}) {
        auto& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize({1.8f, 0.6f, 3.6f});
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.SetMass(1500);
        return o;
    }

    static engine::Transform* Child(engine::SceneObject& parent, const std::string& name, engine::Vector3 local) {
        auto& c = engine::SceneObject::Create(name);
        c.GetTransform().SetParent(&parent.GetTransform(), false);
        c.GetTransform().SetLocalPosition(local);
        return &c.GetTransform();
    }

    static std::vector<engine::WheelCollider*> Colliders(engine::SceneObject& vehicle) {
        std::vector<engine::WheelCollider*> out;
        for (engine::WheelCollider* c : vehicle.GetComponentsInChildren<engine::WheelCollider>()) out.push_back(c);
        return out;
    }
};

} // namespace zv::test
