/*
 * Converts between world, viewport and screen space and keeps the list from which the main camera
 * is found. World points go through the kept view and projection matrices to the viewport and then
 * through PixelRect to pixels; the way back is computed from the lens fields and the transform,
 * without inverting a matrix. OnEnable and OnDisable maintain the shared list, which Main and
 * AllCameras read. The two matrix caches are mutable and refreshed inside const calls, so even
 * const use of a camera can write to it.
 */
#include "engine/presentation/Camera.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"

namespace zv::engine {

namespace {
// The enabled cameras in creation order: the game asks for the main camera many times a frame,
// so it is found here rather than by a walk over every object.
struct State {
    std::vector<Ref<Camera>> enabled;
};
State state;
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void Camera::OnEnable() {
    auto& list = state.enabled;
    // Inserting before the first higher id keeps the order even when a camera is switched off and
    // on: enabling 5 with 3 and 9 listed gives 3, 5, 9.
    auto at = std::find_if(list.begin(), list.end(), [this](const Ref<Camera>& c) {
        return c && c->InstanceId() > InstanceId();
    });
    list.insert(at, Ref<Camera>(this));
}

void Camera::OnDisable() {
    std::erase_if(state.enabled, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::ViewportRect(Rect r) {
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    // Edges are clamped rather than the size, so a rectangle starting at -0.5 with width 1 becomes
    // 0 to 0.5. A negative width ends as 0.
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    rect_ = Rect(x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0));
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}
int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

float Camera::Aspect() const {
    if (aspectSet_) return aspect_;
    Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}
void Camera::Aspect(float value) {
    if (!(value > 0) || !std::isfinite(value)) return;
    aspect_ = value;
    aspectSet_ = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return KeptView(); }
Matrix4x4 Camera::ProjectionMatrix() const { return KeptProjection(); }

// Every marker and indicator of the HUD projects through the camera each frame, so the matrices
// are kept until what they are made from changes.
const Matrix4x4& Camera::KeptView() const {
    const Transform& t = GetTransform();
    if (view_.known && !t.ChangedSince(view_.mark)) return view_.matrix;
    view_.mark = Transform::ChangeClock();
    // Camera space looks down -z, so the engine's left-handed forward flips.
    view_.matrix = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one()).inverse();
    view_.known = true;
    return view_.matrix;
}

const Matrix4x4& Camera::KeptProjection() const {
    // The lens settings are public fields with no setter to mark a change, so a snapshot is
    // compared on each call. Aspect() belongs in it because it can follow the screen size.
    const Lens lens{orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, Aspect()};
    if (projection_.known && projection_.lens == lens) return projection_.matrix;
    if (lens.orthographic) {
        // Size is half the height: 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
        float h = lens.size, w = lens.size * lens.aspect;
        projection_.matrix = Matrix4x4::Ortho(-w, w, -h, h, lens.nearPlane, lens.farPlane);
    } else {
        projection_.matrix = Matrix4x4::Perspective(lens.fieldOfView, lens.aspect, lens.nearPlane, lens.farPlane);
    }
    projection_.lens = lens;
    projection_.known = true;
    return projection_.matrix;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 cam = KeptView().MultiplyPoint3x4(world);
    Vector4 clip = KeptProjection() * Vector4(cam, 1.0f);
    float w = clip.w;
    // A point in the camera's own plane has no projection; keep the result finite.
    if (Mathf::Abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    // Dividing by w gives -1 to 1 inside the view, shifted here to 0 to 1, so the centre is 0.5.
    // Negating cam.z gives a distance that is positive in front of the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -cam.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = PixelRect();
    return {p.width != 0 ? (s.x - p.x) / p.width : 0.0f, p.height != 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    // Half the view height at depth v.z. With a 60 degree lens at depth 10 it is about 5.77, so a
    // viewport y of 1 lies 5.77 above the axis; the orthographic height does not depend on depth.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local(nx * halfH * Aspect(), ny * halfH, v.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, GetTransform().Forward());
    return Ray(nearPoint, nearPoint - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::IsCulledByDistance(int layer, float distance) const {
    float limit = (layer >= 0 && layer < LayerCount && layerCullDistances[static_cast<size_t>(layer)] > 0)
                      ? layerCullDistances[static_cast<size_t>(layer)]
                      : farClipPlane;
    return distance > limit;
}

Camera* Camera::Main() {
    // The list is already in creation order, so the first match is the oldest. A camera marked for
    // destruction can still be listed, so it is tested for here.
    for (const Ref<Camera>& c : state.enabled)
        if (c && c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyMarked() && c->CompareTag("MainCamera"))
            return c.Get();
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : state.enabled)
        if (c && c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyMarked()) out.push_back(c.Get());
    return out;
}

} // namespace zv::engine
