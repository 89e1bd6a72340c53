/*
 * Draws the track marks of vehicles, with one mesh per vehicle on a child renderer slot taken from
 * the scene. AddTrackTrail must claim the slot first; after that AddPatch writes quads into
 * buffers of fixed size, which the vehicle's emitters share equally and reuse as rings. LateUpdate
 * fades the older patches through their alpha and uploads the meshes that changed. The static
 * functions reach the scene's renderer through state.instance, which Awake sets and OnDestroy
 * clears.
 */
#include "vehicles/TrackTrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "vehicles/TrackTrail.h"

namespace zv {

using engine::Color32;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
struct State {
    engine::Ref<TrackTrailRenderer> instance;
};
State state;
// Runs during static initialisation; the comma operator gives the call a value to initialise with.
// The hook drops the registered renderer on an engine reset, so none is carried over.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Fading reads its own result back every frame, so the working alpha needs 16 bits. A step of
// 0.001 is 0.26 of an 8-bit level and would round back to the old value for good, but it is about
// 66 levels here.
constexpr float MaxAlpha16 = 65535.0f;

std::uint16_t ToAlpha16(float fraction) {
    // The clamp comes before the cast, which would wrap: 1.01 rounds to 66190 and would turn into
    // 654.
    return static_cast<std::uint16_t>(std::clamp(Mathf::RoundToInt(fraction * MaxAlpha16), 0, 65535));
}
std::uint8_t ToAlpha8(float fraction) {
    return static_cast<std::uint8_t>(std::clamp(Mathf::RoundToInt(fraction * 255.0f), 0, 255));
}
} // namespace

// --- The registered renderer and its settings ---

TrackTrailRenderer* TrackTrailRenderer::Instance() {
    // Warns on each call while no renderer is registered and then returns null, so callers have to
    // test the result.
    if (!state.instance)
        engine::Log::Warning("TrackTrailRenderer has not been found! Please ensure that you have a game object with "
                             "TrackTrailRenderer script in the scene!");
    return state.instance.Get();
}

// Asks without logging, which suits emitters that check every frame.
bool TrackTrailRenderer::IsActive() {
    return state.instance && state.instance->GetGameObject().ActiveInHierarchy();
}

// This getter and the ones after it, down to InitColorAlphaPct, fall back to a fixed default when
// no renderer is registered.
int TrackTrailRenderer::MaxNumPatches() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_maxNumPatches : 1000;
}
Color32 TrackTrailRenderer::Color() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_color : Color32(0, 0, 0, 255);
}
bool TrackTrailRenderer::EnableFadeOut() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_enableFadeOut : false;
}
int TrackTrailRenderer::FadeOutAheadOffset() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_fadeOutAheadOffset : 10;
}
float TrackTrailRenderer::FadeOutTime() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_fadeOutTime : 0.15f;
}
float TrackTrailRenderer::InitColorAlphaPct() {
    TrackTrailRenderer* r = Instance();
    return r ? r->_initColorAlphaPct : 0.1f;
}

void TrackTrailRenderer::Awake() {
    // The newest renderer wins. OnDestroy clears the reference only for the registered one, so the
    // old renderer cannot unregister its successor, however late it is destroyed.
    if (state.instance && state.instance.Get() != this) {
        engine::Log::Warning("More than one instance of TrackTrailRenderer exists!");
        engine::Destroy(state.instance.Get());
    }
    state.instance = this;
}

void TrackTrailRenderer::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// --- Vehicles and their meshes ---

TrackTrailRenderer::TrackTrailMesh* TrackTrailRenderer::FindMesh(const engine::SceneObject* owner) const {
    // A null owner is turned away first, or it would match a mesh whose own owner reference is
    // empty.
    if (!owner) return nullptr;
    for (const auto& mesh : _trackTrailMeshes)
        if (mesh->_owner.Get() == owner) return mesh.get();
    return nullptr;
}

void TrackTrailRenderer::AddTrackTrail(engine::SceneObject* owner) {
    if (!owner) {
        engine::Log::Error("Track trail must have a valid owner!");
        return;
    }
    // Each emitter of a vehicle registers the same owner, so a repeated call is normal and changes
    // nothing.
    if (FindMesh(owner)) return;
    for (engine::Transform* child : GetTransform().Children()) {
        auto* slot = child->GetGameObject().GetComponent<engine::MeshRenderer>();
        if (!slot) continue;
        // A slot counts as taken while some mesh in the list refers to it. With three child
        // renderers a fourth vehicle gets the error below, and AddPatch then drops its patches.
        const bool used = std::any_of(_trackTrailMeshes.begin(), _trackTrailMeshes.end(),
                                      [slot](const auto& mesh) { return mesh->_meshRenderer.Get() == slot; });
        if (used) continue;
        _trackTrailMeshes.push_back(std::make_unique<TrackTrailMesh>(*this, *owner, *slot));
        return;
    }
    engine::Log::Error("Free available meshRenderer has not been found! Please ensure that TrackTrailRenderer has "
                       "enough child game objects with mesh renderers available!");
}

void TrackTrailRenderer::RemoveTrackTrail(engine::SceneObject* owner) {
    auto it = std::find_if(_trackTrailMeshes.begin(), _trackTrailMeshes.end(),
                           [owner](const auto& mesh) { return owner && mesh->_owner.Get() == owner; });
    if (it == _trackTrailMeshes.end()) return;
    // The slot is reached through the mesh entry, so it has to be cleared before the erase. The
    // erase frees the slot for another vehicle, and the mesh constructor adds a new MeshFilter if
    // it finds none.
    if (engine::MeshRenderer* slot = (*it)->_meshRenderer.Get()) {
        if (auto* holder = slot->GetGameObject().GetComponent<engine::MeshFilter>()) {
            holder->SetMesh(nullptr);
            engine::Destroy(holder);
        }
    }
    _trackTrailMeshes.erase(it);
}

void TrackTrailRenderer::AddPatch(engine::SceneObject* owner, TrackTrail* caller, Vector3 p1, Vector3 n1, Vector3 p2,
                                  Vector3 n2, float distance, float defaultDistance, float width, float groundOffset,
                                  bool append) {
    if (TrackTrailMesh* mesh = FindMesh(owner))
        mesh->AddPatch(caller, p1, n1, p2, n2, distance, defaultDistance, width, groundOffset, append);
}

void TrackTrailRenderer::EnableTrackRendering(engine::SceneObject* owner, bool enable) {
    // Only the drawing is switched; patches are still recorded and faded while the renderer is
    // off.
    if (TrackTrailMesh* mesh = FindMesh(owner))
        if (mesh->_meshRenderer) mesh->_meshRenderer->SetEnabled(enable);
}

void TrackTrailRenderer::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    for (auto& mesh : _trackTrailMeshes) {
        // Fading goes first, so one upload carries both the new patches and the changed alphas.
        if (_enableFadeOut) mesh->FadeOut(dt);
        mesh->Upload();
    }
}

// --- One vehicle's mesh ---

TrackTrailRenderer::TrackTrailMesh::TrackTrailMesh(const TrackTrailRenderer& renderer, engine::SceneObject& owner,
                                                   engine::MeshRenderer& slot)
    : _owner(&owner), _meshRenderer(&slot), renderer_(&renderer) {
    // A negative setting becomes 0 before the cast to size_t, which would make it enormous.
    numPatches_ = std::max(0, renderer._maxNumPatches);
    // Fixed for the life of the mesh, because the alpha buffer is allocated only when this is
    // true. Turning the setting on later leaves such a mesh unfaded instead of indexing an empty
    // buffer.
    fading_ = renderer._enableFadeOut;
    const size_t n = static_cast<size_t>(numPatches_);
    // All corners start at one point, so unused quads draw nothing. Patch k owns vertices 4k to 4k
    // + 3, six indices and, when fading, two alphas, one for each end.
    _meshVertices.assign(4 * n, Vector3::zero());
    _meshNormals.assign(4 * n, Vector3(1, 0, 0));
    _meshUVs.resize(4 * n);
    _meshColors.assign(4 * n, renderer._color);
    _meshIndices.resize(6 * n);
    if (fading_) _meshAlphas.assign(2 * n, 0);
    for (int k = 0; k < numPatches_; ++k) {
        _meshUVs[4 * k] = {1, 0};
        _meshUVs[4 * k + 1] = {0, 0};
        _meshUVs[4 * k + 2] = {0, 1};
        _meshUVs[4 * k + 3] = {1, 1};
        // Corners 0 and 1 are the start edge, 2 and 3 the end edge, in order around the quad. The
        // indices stay the same from here on, so Upload does not send them again.
        const int quad[6] = {4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 2, 4 * k + 3, 4 * k};
        std::copy(quad, quad + 6, _meshIndices.begin() + 6 * k);
    }

    engine::SceneObject& holderObject = slot.GetGameObject();
    auto* holder = holderObject.GetComponent<engine::MeshFilter>();
    if (!holder) holder = &holderObject.AddComponent<engine::MeshFilter>();
    _mesh = std::make_shared<engine::Mesh>("TrackTrail " + owner.Name());
    _mesh->MarkDynamic();
    _mesh->Vertices(_meshVertices);
    _mesh->Normals(_meshNormals);
    _mesh->Uv(_meshUVs);
    _mesh->Colors32(_meshColors);
    _mesh->Triangles(_meshIndices);
    holder->SetMesh(_mesh);
}

// Finds the emitter's share of the mesh, or cuts the mesh into equal shares again to admit a new
// one. With 1000 patches two emitters get 500 each; a third makes it 333, starting at 0, 333 and
// 666, with one patch unused.
TrackTrailRenderer::TrackTrailMesh::CallerInfo* TrackTrailRenderer::TrackTrailMesh::FindOrAddCaller(TrackTrail* caller,
                                                                                                   bool& append) {
    for (CallerInfo& info : _callerInfo)
        if (info._caller.Get() == caller) return &info;

    const int shareLength = numPatches_ / static_cast<int>(_callerInfo.size() + 1);
    // Two patches among three emitters give a share of 0, which the remainders below could not
    // divide by.
    if (shareLength < 1) {
        // A ring smaller than its emitters would leave this one no slot at all.
        if (!roomLogged_) engine::Log::Error("Track trail mesh has no room for another emitter");
        // Limits the error to one per mesh; otherwise it would come with every patch sent.
        roomLogged_ = true;
        return nullptr;
    }
    CallerInfo added;
    added._caller = caller;
    added._fadeIndex = renderer_->_fadeOutAheadOffset;
    // Adding may move the entries, so a returned CallerInfo pointer holds only until the next
    // emitter is added.
    _callerInfo.push_back(added);
    // A new emitter has no stored end edge to continue from, so its first patch must build its own
    // start.
    append = false;
    for (size_t j = 0; j < _callerInfo.size(); ++j) {
        CallerInfo& info = _callerInfo[j];
        info._startPatchIndex = static_cast<int>(j) * shareLength;
        info._maxNumPatches = shareLength;
        // Existing positions are folded into the smaller share: 400 in a share of 333 becomes 67.
        info._patchIndex %= shareLength;
        // The remainder keeps the sign in C++: -3 in a share of 5 stays -3, and the line below
        // makes it 2.
        info._fadeIndex %= shareLength;
        // A negative ahead offset from the scene still names a slot of the share.
        if (info._fadeIndex < 0) info._fadeIndex += shareLength;
    }
    return &_callerInfo.back();
}

void TrackTrailRenderer::TrackTrailMesh::AddPatch(TrackTrail* caller, Vector3 p1, Vector3 n1, Vector3 p2, Vector3 n2,
                                                  float distance, float defaultDistance, float width,
                                                  float groundOffset, bool append) {
    // A patch without length has no direction, and one without a repeat length no texture scale.
    if (!(distance > 0) || !(defaultDistance > 0)) return;
    // Comes after the length test, so a rejected patch does not claim a share. The call may clear
    // append.
    CallerInfo* info = FindOrAddCaller(caller, append);
    if (!info) return;
    const int k = info->PatchIndex();

    engine::Transform* local = _meshRenderer ? &_meshRenderer->GetTransform() : nullptr;
    if (local) {
        // Vertices are stored in the slot's local space. The distance stays the world length, so
        // dir is a unit vector as long as the slot is not scaled.
        p1 = local->InverseTransformPoint(p1);
        p2 = local->InverseTransformPoint(p2);
        n1 = local->InverseTransformDirection(n1);
        n2 = local->InverseTransformDirection(n2);
    }
    const Vector3 dir = (p2 - p1) / distance;
    // Half the width to each side, worked out separately for both ends so the strip can twist with
    // the ground.
    const Vector3 side1 = Vector3::Cross(dir, n1) * (width / 2);
    const Vector3 side2 = Vector3::Cross(dir, n2) * (width / 2);

    if (append) {
        // Reusing the stored corners leaves no gap or overlap at the joint, even where the
        // direction changes.
        _meshVertices[4 * k] = info->_endVertex1;
        _meshVertices[4 * k + 1] = info->_endVertex2;
        // Wrapping keeps the texture coordinate from growing along a long strip: an end at 1.5
        // continues from 0.5, which shows the same part of a repeating texture.
        _meshUVs[4 * k] = {info->_endUV1.x, Mathf::Repeat(info->_endUV1.y, 1.0f)};
        _meshUVs[4 * k + 1] = {info->_endUV2.x, Mathf::Repeat(info->_endUV2.y, 1.0f)};
    } else {
        // Lifted along the normal so the mark does not lie in the ground surface and flicker
        // against it.
        _meshVertices[4 * k] = p1 - side1 + n1 * groundOffset;
        _meshVertices[4 * k + 1] = p1 + side1 + n1 * groundOffset;
        _meshUVs[4 * k] = {1, 0};
        _meshUVs[4 * k + 1] = {0, 0};
    }
    info->_endVertex1 = p2 - side2 + n2 * groundOffset;
    info->_endVertex2 = p2 + side2 + n2 * groundOffset;
    // The end corners go in crossed over, 2 on the +side and 3 on the -side, to keep the order
    // around the quad. Corner 3 becomes corner 0 of an appended patch.
    _meshVertices[4 * k + 2] = info->_endVertex2;
    _meshVertices[4 * k + 3] = info->_endVertex1;
    // The texture repeats once per default distance and runs on along an appended strip.
    info->_endUV1 = {1, _meshUVs[4 * k].y + distance / defaultDistance};
    info->_endUV2 = {0, _meshUVs[4 * k + 1].y + distance / defaultDistance};
    _meshUVs[4 * k + 2] = info->_endUV2;
    _meshUVs[4 * k + 3] = info->_endUV1;
    _meshNormals[4 * k] = n1;
    _meshNormals[4 * k + 1] = n1;
    _meshNormals[4 * k + 2] = n2;
    _meshNormals[4 * k + 3] = n2;

    if (fading_) {
        // The byte goes to the mesh and the 16-bit value to FadeOut, so both are written; a reused
        // slot may still hold a faded alpha. With a colour alpha of 200 and a start share of 0.1
        // the start edge gets 20 and 5140, the end edge 200 and 51400.
        const std::uint8_t colorAlpha = renderer_->_color.a;
        const int a16 = Mathf::RoundToInt(colorAlpha / 255.0f * MaxAlpha16);
        const float pct = renderer_->_initColorAlphaPct;
        // A strip starts faint and is fully opaque from the end of its first patch.
        const std::uint8_t startByte =
            append ? colorAlpha : static_cast<std::uint8_t>(std::clamp(Mathf::RoundToInt(pct * colorAlpha), 0, 255));
        const int start16 = append ? a16 : Mathf::RoundToInt(a16 * pct);
        _meshColors[4 * k].a = startByte;
        _meshColors[4 * k + 1].a = startByte;
        _meshAlphas[2 * k] = static_cast<std::uint16_t>(std::clamp(start16, 0, 65535));
        _meshColors[4 * k + 2].a = colorAlpha;
        _meshColors[4 * k + 3].a = colorAlpha;
        _meshAlphas[2 * k + 1] = static_cast<std::uint16_t>(std::clamp(a16, 0, 65535));
    }

    // When the ring has caught up with the fade, the fade moves on to the next slot instead of
    // starting on the newest patch. The test needs the slot just written, so it comes before
    // PatchIndex advances.
    if (info->PatchIndex() == info->FadeIndex()) info->FadeIndex(info->FadeIndex() + 1);
    info->PatchIndex(info->PatchIndex() + 1);
    _meshUpdate = true;
}

// Writes one edge in both forms, the working alpha and its two corner colours. The end edge of
// slot 3 is alpha 7 and vertices 14 and 15.
void TrackTrailRenderer::TrackTrailMesh::SetEdgeAlpha(int slot, bool startEdge, float alpha01) {
    const int edge = startEdge ? 0 : 2;
    _meshAlphas[2 * slot + (startEdge ? 0 : 1)] = ToAlpha16(alpha01);
    _meshColors[4 * slot + edge].a = ToAlpha8(alpha01);
    _meshColors[4 * slot + edge + 1].a = ToAlpha8(alpha01);
}

void TrackTrailRenderer::TrackTrailMesh::FadeOut(float deltaTime) {
    if (!fading_) return;
    const float fadeTime = renderer_->_fadeOutTime;
    const int ahead = renderer_->_fadeOutAheadOffset;
    for (CallerInfo& info : _callerInfo) {
        const int end = info.FadeEndIndex(ahead);
        // Visits each slot of the share at most once, whatever the indices hold.
        for (int i = info.FadeIndex(), steps = 0; i != end && steps < info._maxNumPatches;
             i = info.Next(i), ++steps) {
            for (bool startEdge : {true, false}) {
                const float a = _meshAlphas[2 * i + (startEdge ? 0 : 1)] / MaxAlpha16;
                // The subtraction below takes off deltaTime / fadeTime whatever a is, so the fade
                // is linear: 0.03 s of 0.15 s removes 0.2. An alpha or fade time of 0 takes the
                // first branch and avoids dividing by zero.
                const float step = a * fadeTime <= deltaTime ? 1.0f : deltaTime / (a * fadeTime);
                SetEdgeAlpha(i, startEdge, a - a * step);
            }
            // The start edge alone decides: once it reaches 0 the whole quad collapses to a point
            // and draws nothing.
            if (_meshAlphas[2 * i] == 0) {
                info.FadeIndex(info.FadeIndex() + 1);
                for (int v = 0; v < 4; ++v) _meshVertices[4 * i + v] = Vector3::zero();
                if (info.FadeIndex() == end) {
                    // The oldest patch left begins faint, as a new strip does.
                    const float faint =
                        Mathf::RoundToInt(renderer_->_initColorAlphaPct * renderer_->_color.a) / 255.0f;
                    // Rounded through the byte scale, so it equals the start AddPatch gives a new
                    // strip: 0.1 of 200 is 20 / 255.
                    SetEdgeAlpha(end, true, faint);
                }
            }
            _meshUpdate = true;
        }
    }
}

void TrackTrailRenderer::TrackTrailMesh::Upload() {
    // Meshes that neither gained nor faded a patch cost no upload.
    if (!_meshUpdate || !_mesh) return;
    _mesh->Vertices(_meshVertices);
    _mesh->Normals(_meshNormals);
    _mesh->Uv(_meshUVs);
    if (fading_) _mesh->Colors32(_meshColors);
    // The vertices have moved, and with stale bounds the mesh could be culled while its marks are
    // in view.
    _mesh->RecalculateBounds();
    _meshUpdate = false;
}

} // namespace zv
