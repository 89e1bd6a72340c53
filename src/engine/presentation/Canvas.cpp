/*
 * Fits root screen-space canvases to the virtual screen and answers how canvas groups affect an
 * object. RefreshLayout runs from Awake and again on each Update; it pulls the factor from a
 * CanvasScaler on the same object, sizes the rectangle by it and then places the canvas in pixels
 * or in front of its camera. The CanvasGroup queries share ForGroups, which climbs from the object
 * towards the root and lets the callback end the walk.
 */
#include "engine/presentation/Canvas.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"

namespace zv::engine {

void Canvas::ScaleFactor(float f) {
    if (f > 0 && std::isfinite(f)) scaleFactor_ = f;
}

bool Canvas::IsRootCanvas() const {
    Transform* p = GetTransform().Parent();
    return !p || !p->GetGameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Climbs to the top instead of stopping at the first canvas, so the last one found is the
    // outermost.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    // A camera-space canvas without a camera gives none, matching RefreshLayout, which then lays
    // it out in pixels like an overlay.
    return renderMode == RenderMode::ScreenSpaceCamera ? nullptr : Camera::Main();
}

void Canvas::RefreshLayout() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (auto* scaler = GetComponent<CanvasScaler>()) ScaleFactor(scaler->Compute());
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Anchors first: their setters keep the anchored position, the placement below then overrides it.
    rt->Pivot({0.5f, 0.5f});
    rt->AnchorMin({0, 0});
    rt->AnchorMax({0, 0});
    // A 1920x1080 screen at factor 1.5 gives 1280x720 units; the overlay scale of 1.5 set below
    // brings that back to full size.
    rt->SizeDelta({w / scaleFactor_, h / scaleFactor_});
    Transform& t = GetTransform();
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        // Placed in front of the camera at its plane distance, sized to fill the view.
        Camera* cam = worldCamera.Get();
        Vector3 center = cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
        Vector3 corner = cam->ViewportToWorldPoint({1, 1, planeDistance});
        Vector3 localCorner = Quaternion::Inverse(cam->GetTransform().Rotation()) * (corner - center);
        // World size of one canvas unit. Turning the offset into camera axes makes y the half
        // height: with 5 there and 720 units the scale is 10 / 720, about 0.0139.
        float unit = h > 0 ? (localCorner.y * 2.0f) / (h / scaleFactor_) : 1.0f;
        t.SetPosition(center);
        t.SetRotation(cam->GetTransform().Rotation());
        t.SetLocalScale({unit, unit, unit});
    } else {
        t.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
        t.SetLocalRotation(Quaternion::identity());
        t.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    }
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    RefreshLayout();
}

void Canvas::Update() { RefreshLayout(); }

float CanvasScaler::Compute() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    // Blending in logarithms lets doubling and halving cancel: 1600x300 on 800x600 gives 1 and -1,
    // so a match of 0.5 yields factor 1.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    float f = std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

void CanvasScaler::Awake() {
    if (auto* c = GetComponent<Canvas>()) c->RefreshLayout();
}
void CanvasScaler::Update() {}

void CanvasGroup::Alpha(float a) {
    if (std::isfinite(a)) alpha_ = Mathf::Clamp01(a);
}

namespace {
template <class F>
void ForGroups(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            // Takes effect after the inner loop, so other groups on the same object still count. A
            // disabled group was skipped above and cannot cut off its parents.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    // The assignment is also the result, so the first false stops the walk.
    ForGroups(object, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

float CanvasGroup::CombinedAlpha(const SceneObject& object) {
    float a = 1;
    ForGroups(object, [&](CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

} // namespace zv::engine
