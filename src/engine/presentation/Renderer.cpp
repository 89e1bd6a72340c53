/*
 * Works out world bounds for renderers and gives them their own material copies. materials_ holds
 * one material per slot, and instanced_ marks the slots MakeInstances must not clone again. The
 * reading accessors call MakeInstances first, while the setters adjust the marks to say whether a
 * later read may clone.
 */
#include "engine/presentation/Renderer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace zv::engine {

namespace {
Bounds TransformBounds(const Transform& t, const Bounds& local) {
    Vector3 c = local.center, e = local.extents;
    Bounds out(t.TransformPoint(c), Vector3());
    // A rotated box can have its world extremes at any corner, so all eight are transformed. The
    // low three bits of i pick the signs of x, y and z: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
        out.Encapsulate(t.TransformPoint(corner));
    }
    return out;
}
} // namespace

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SharedMaterial(std::shared_ptr<engine::Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    // Clearing the mark makes the next Material() call clone the new material instead of handing
    // out the shared one. With no marks yet, MakeInstances adds them as false.
    if (!instanced_.empty()) instanced_[0] = false;
}

void Renderer::MakeInstances() {
    instanced_.resize(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (instanced_[i] || !materials_[i]) continue;
        materials_[i] = materials_[i]->Clone(materials_[i]->name + " (Instance)");
        instanced_[i] = true;
    }
}

std::shared_ptr<Material> Renderer::Material() {
    MakeInstances();
    return SharedMaterial();
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    MakeInstances();
    return materials_;
}

void Renderer::Materials(std::vector<std::shared_ptr<engine::Material>> list) {
    // Materials handed over by the caller are kept as given; the caller usually took them from Materials().
    materials_ = std::move(list);
    // Without these marks the next read would clone the list again and add a second " (Instance)"
    // to each name.
    instanced_.assign(materials_.size(), true);
}

Bounds Renderer::GetBounds() const {
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->SharedMesh())
        return TransformBounds(GetTransform(), filter->SharedMesh()->GetBounds());
    return bounds_;
}

Bounds SkinnedMeshRenderer::GetBounds() const { return TransformBounds(GetTransform(), localBounds); }

// A negative count empties the line. Growing appends default points and keeps the existing ones;
// shrinking drops the last ones.
void LineRenderer::PositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.SetPosition index out of bounds: " + std::to_string(index));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::GetBounds() const {
    if (positions_.empty()) return Bounds(GetTransform().Position(), Vector3());
    auto world = [&](Vector3 p) { return useWorldSpace ? p : GetTransform().TransformPoint(p); };
    // Starting from the first point, not from a default box, keeps the origin out of the result
    // unless the line passes there.
    Bounds b(world(positions_[0]), Vector3());
    for (Vector3 p : positions_) b.Encapsulate(world(p));
    return b;
}

} // namespace zv::engine
