#pragma once

#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace zv::engine {

// A collider from a triangle mesh. Convex uses the hull of the vertices; an exact (non-convex) mesh
// collides as triangles when static and as its hull when it moves with a rigid body.
class MeshCollider : public Collider {
public:
    bool Convex() const { return convex_; }
    void SetConvex(bool value) {
        if (convex_ == value) return;
        convex_ = value;
        ShapeChanged();
    }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
        vertices_ = std::move(vertices);
        triangles_ = std::move(triangles);
        ShapeChanged();
    }
    Shape Describe() const override {
        Shape s;
        s.kind = convex_ ? ShapeKind::ConvexMesh : ShapeKind::TriangleMesh;
        s.vertices = &vertices_;
        s.triangles = &triangles_;
        return s;
    }

private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

} // namespace zv::engine
