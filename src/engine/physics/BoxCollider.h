/*
 * Adds a size to a centred collider; changing it marks the shape for rebuilding, and Describe
 * returns the unscaled box with its centre.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace zv::engine {

class BoxCollider : public CenteredCollider {
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 v) {
        size_ = v;
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s = CenteredShape(ShapeKind::Box);
        s.size = size_;
        return s;
    }

private:
    Vector3 size_{1, 1, 1};
};

} // namespace zv::engine
