#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Mesh.h"

namespace zv::engine {

// What makes an object visible: its materials, drawing order and bounds. Enabled is the component's
// enabled flag. Reading Material()/Materials() gives this renderer its own copies first (named
// "<name> (Instance)"), so writing them never changes other renderers; the shared ones stay as given.
class Renderer : public Component {
public:
    std::shared_ptr<engine::Material> SharedMaterial() const;
    void SharedMaterial(std::shared_ptr<engine::Material> m);
    const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return materials_; }
    void SharedMaterials(std::vector<std::shared_ptr<engine::Material>> list) { materials_ = std::move(list); }
    std::shared_ptr<engine::Material> Material();
    void Material(std::shared_ptr<engine::Material> m) { SharedMaterial(std::move(m)); }
    const std::vector<std::shared_ptr<engine::Material>>& Materials();
    void Materials(std::vector<std::shared_ptr<engine::Material>> list);

    // World bounds: the mesh's bounds on the object when there is a mesh filter, else set ones.
    virtual Bounds GetBounds() const;
    void SetBounds(const Bounds& b) { bounds_ = b; }

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool receiveShadows = true;
    bool castShadows = true;
    bool isVisible = true;

private:
    void MakeInstances();
    std::vector<std::shared_ptr<engine::Material>> materials_;
    std::vector<bool> instanced_;
    Bounds bounds_;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Bounds localBounds;
    Bounds GetBounds() const override;
};

// A polyline drawn between world (or local) points.
class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void PositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return positions_; }
    Bounds GetBounds() const override;

    bool useWorldSpace = true;
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::white(), endColor = Color::white();

private:
    std::vector<Vector3> positions_;
};

// Casts a material onto what lies below it (the blob shadows). Enabled is the component's flag.
class Projector : public Component {
public:
    std::shared_ptr<engine::Material> material;
    float nearClipPlane = 0.1f, farClipPlane = 100.0f;
    float fieldOfView = 60.0f, aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int ignoreLayers = 0;
};

} // namespace zv::engine
