#pragma once

#include "engine/physics/Collider.h"

namespace zv::engine {

class BoxCollider : public Collider {
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 v) {
        size_ = v;
        ShapeChanged();
    }
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 v) {
        center_ = v;
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s;
        s.kind = ShapeKind::Box;
        s.center = center_;
        s.size = size_;
        return s;
    }

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_;
};

} // namespace zv::engine
