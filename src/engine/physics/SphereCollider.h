/*
 * Describes a sphere to the physics code by its radius and the centre of its base class, reporting
 * each radius set through ShapeChanged.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace zv::engine {

class SphereCollider : public CenteredCollider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s = CenteredShape(ShapeKind::Sphere);
        s.radius = radius_;
        return s;
    }

private:
    float radius_ = 0.5f;
};

} // namespace zv::engine
