/*
 * Keeps footprints as a fixed ring of quads in one mesh. Awake sizes the arrays and finds or
 * creates the mesh; AddFootprint then fills the slot at footprintCount, advances it and has
 * ConstructMesh upload the arrays whole. Slots not yet used have all their triangle indices at 0,
 * so they draw nothing.
 */
#include "vehicles/FootTrail.h"

#include "engine/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Mesh.h"

namespace zv {

void FootTrail::Awake() {
    // A negative count from scene data leaves an empty ring rather than a failed allocation.
    const std::size_t n = maxFootprints > 0 ? static_cast<std::size_t>(maxFootprints) : 0;
    colors.assign(4 * n, engine::Color());
    vertices.assign(4 * n, engine::Vector3());
    normals.assign(4 * n, engine::Vector3());
    uvs.assign(4 * n, engine::Vector2());
    triangles.assign(6 * n, 0);
    engine::MeshFilter* holder = GetComponent<engine::MeshFilter>();
    if (!holder) holder = &GetGameObject().AddComponent<engine::MeshFilter>();
    if (!holder->SharedMesh()) holder->SetMesh(std::make_shared<engine::Mesh>());
    mesh = holder->SharedMesh();
    mesh->name = "Footprints_Mesh";
}

void FootTrail::AddFootprint(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 rht,
                             engine::Vector2 footprintSize) {
    // Before Awake has run, or after maxFootprints was raised, the arrays are too short for the
    // ring, so the print is dropped instead of being written past their end.
    if (maxFootprints <= 0 || vertices.size() < 4 * static_cast<std::size_t>(maxFootprints)) return;
    const int c = footprintCount;
    const float h = footprintSize.y / 2;
    const float w = footprintSize.x / 2;
    const engine::Vector3 corners[4] = {pos + fwd * h - rht * w, pos + fwd * h + rht * w, pos - fwd * h - rht * w,
                                        pos - fwd * h + rht * w};
    for (int i = 0; i < 4; ++i) {
        engine::RaycastHit hit;
        // The ray starts at height 1000 and is 2000 long, so it finds ground between 1000 and
        // -1000 whatever the height of pos.
        const engine::Vector3 origin(corners[i].x, 1000.0f, corners[i].z);
        // A corner over no ground keeps what its slot held before.
        if (engine::Physics::Raycast(origin, -engine::Vector3::up(), hit, 2000.0f, terrainLayer)) {
            vertices[4 * c + i] = hit.point + hit.normal * groundOffset;
            normals[4 * c + i] = hit.normal;
        }
    }
    uvs[4 * c] = {1, 1};
    uvs[4 * c + 1] = {1, 0};
    uvs[4 * c + 2] = {0, 1};
    uvs[4 * c + 3] = {0, 0};
    // Slot 2 owns vertices 8 to 11 and entries 12 to 17, which become 8, 9, 10 and 10, 9, 11: two
    // triangles sharing the edge from 9 to 10.
    triangles[6 * c] = 4 * c;
    triangles[6 * c + 1] = 4 * c + 1;
    triangles[6 * c + 2] = 4 * c + 2;
    triangles[6 * c + 3] = 4 * c + 2;
    triangles[6 * c + 4] = 4 * c + 1;
    triangles[6 * c + 5] = 4 * c + 3;
    for (int i = 0; i < 4; ++i) colors[4 * c + i] = color;
    // This is the next slot to write, not a total: with 256 slots it goes from 255 back to 0.
    footprintCount = footprintCount + 1 >= maxFootprints ? 0 : footprintCount + 1;
    ConstructMesh();
}

void FootTrail::ConstructMesh() {
    if (!mesh) return;
    mesh->Clear();
    mesh->MarkDynamic();
    mesh->Vertices(vertices);
    mesh->Normals(normals);
    mesh->Triangles(triangles);
    mesh->Uv(uvs);
    std::vector<engine::Color32> c32;
    c32.reserve(colors.size());
    for (const engine::Color& c : colors) c32.push_back(engine::Color32(c));
    mesh->Colors32(std::move(c32));
}

} // namespace zv
