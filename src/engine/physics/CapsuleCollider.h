#pragma once

#include "engine/physics/Collider.h"

namespace zv::engine {

// A capsule along one local axis; height is the full length including both caps.
class CapsuleCollider : public CenteredCollider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    float Height() const { return height_; }
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    // 0 x, 1 y, 2 z.
    int Direction() const { return direction_; }
    void SetDirection(int axis) {
        direction_ = (axis >= 0 && axis <= 2) ? axis : 1;
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s = CenteredShape(ShapeKind::Capsule);
        s.radius = radius_;
        s.height = height_;
        s.direction = direction_;
        return s;
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace zv::engine
