#pragma once

#include "engine/physics/Collider.h"

namespace zv::engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 v) {
        center_ = v;
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s;
        s.kind = ShapeKind::Sphere;
        s.center = center_;
        s.radius = radius_;
        return s;
    }

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

} // namespace zv::engine
