#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Resources.h"

namespace zv::engine {

// Geometry data. Each write of a channel counts as one upload, so a test can see whether an
// unchanged mesh was sent again. Indices that point past the vertices are refused with an error.
class Mesh : public Asset {
public:
    explicit Mesh(std::string meshName = "") { name = std::move(meshName); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void Vertices(std::vector<Vector3> v);
    const std::vector<Vector3>& Normals() const { return normals_; }
    void Normals(std::vector<Vector3> v);
    const std::vector<Vector2>& Uv() const { return uv_; }
    void Uv(std::vector<Vector2> v);
    const std::vector<Color32>& Colors32() const { return colors32_; }
    void Colors32(std::vector<Color32> v);
    const std::vector<int>& Triangles() const { return triangles_; }
    void Triangles(std::vector<int> t);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // Drops every channel; with keepVertexLayout the channel sizes stay (zero-filled).
    void Clear(bool keepVertexLayout = true);
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    void RecalculateBounds();
    void RecalculateNormals();
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void UploadMeshData(bool markNoLongerReadable = false);
    int UploadCount() const { return uploads_; }

private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors32_;
    std::vector<int> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
    int uploads_ = 0;
};

// Holds the mesh a renderer on the same object shows.
class MeshFilter : public Component {
public:
    // The shared mesh; a fresh empty one is made on first read when there is none.
    std::shared_ptr<Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace zv::engine
