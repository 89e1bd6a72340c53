/*
 * Stores mesh channels, checks triangle indices, and derives bounds and normals from the stored
 * vertices. Channel setters replace the whole array and raise the upload count. Vertices have to
 * be set before the triangles that use them, and the recalculations read whatever is stored when
 * they are called.
 */
#include "engine/presentation/Mesh.h"

#include "engine/Log.h"

namespace zv::engine {

void Mesh::Vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    uploads_++;
}
void Mesh::Normals(std::vector<Vector3> v) {
    normals_ = std::move(v);
    uploads_++;
}
void Mesh::Uv(std::vector<Vector2> v) {
    uv_ = std::move(v);
    uploads_++;
}
void Mesh::Colors32(std::vector<Color32> v) {
    colors32_ = std::move(v);
    uploads_++;
}

// Indices are checked against the vertices present now: with 3 vertices, index 3 is refused. A
// refused list leaves the old triangles and the upload count as they were.
void Mesh::Triangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Error("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    for (int i : t)
        if (i < 0 || i >= VertexCount()) {
            Log::Error("Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                       std::to_string(t.size()) + ", VertexCount: " + std::to_string(VertexCount()));
            return;
        }
    triangles_ = std::move(t);
    uploads_++;
}

void Mesh::Clear(bool keepVertexLayout) {
    triangles_.clear();
    // The vertex count stays the same here, so the same triangle list is accepted again after the
    // clear.
    if (keepVertexLayout) {
        std::fill(vertices_.begin(), vertices_.end(), Vector3());
        std::fill(normals_.begin(), normals_.end(), Vector3());
        std::fill(uv_.begin(), uv_.end(), Vector2());
        std::fill(colors32_.begin(), colors32_.end(), Color32());
    } else {
        vertices_.clear();
        normals_.clear();
        uv_.clear();
        colors32_.clear();
    }
    bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex, not from zero, keeps the origin out of the box unless the vertices
    // reach it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
             c = static_cast<size_t>(triangles_[i + 2]);
        // The cross product's length is twice the triangle's area, so larger faces weigh more in
        // the sum. Winding sets the side: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1).
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n) v = v.Normalized();
    // Going through the setter counts this as one upload.
    Normals(std::move(n));
}

void Mesh::UploadMeshData(bool) { uploads_++; }

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // The new mesh is stored, so later calls and SharedMesh return the same one.
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return mesh_;
}

} // namespace zv::engine
