/*
 * Converts between the content's placement and a normalised position, with axis 0 as x and 1 as y.
 * Extents measures both rectangles in the viewport's space, Axis derives the position from them,
 * and SetAxis moves the content's Transform to match.
 */
#include "engine/presentation/ScrollRect.h"

#include "engine/SceneObject.h"

namespace zv::engine {

bool ScrollRect::Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const {
    RectTransform* c = content.Get();
    RectTransform* view = viewport.Get() ? viewport.Get() : GetComponent<RectTransform>();
    if (!c || !view) return false;
    // Content corners in the viewport's space.
    auto corners = c->GetWorldCorners();
    Vector3 lo = view->GetTransform().InverseTransformPoint(corners[0]);
    Vector3 hi = view->GetTransform().InverseTransformPoint(corners[2]);
    Rect v = view->GetRect();
    contentMin = axis == 0 ? Mathf::Min(lo.x, hi.x) : Mathf::Min(lo.y, hi.y);
    contentSize = axis == 0 ? Mathf::Abs(hi.x - lo.x) : Mathf::Abs(hi.y - lo.y);
    viewMin = axis == 0 ? v.xMin() : v.yMin();
    viewSize = axis == 0 ? v.width : v.height;
    // The margin also keeps the divisor in Axis above zero.
    return contentSize - viewSize > 0.001f;
}

float ScrollRect::Axis(int axis) const {
    float cMin = 0, cSize = 0, vMin = 0, vSize = 0;
    if (!Extents(axis, cMin, cSize, vMin, vSize)) return requested_[axis];
    // With the view starting at -50 and 100 long, and content starting at -150 and 300 long, this
    // is 100 / 200 = 0.5.
    return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetAxis(int axis, float value) {
    if (!std::isfinite(value)) return;
    // Stored before the overflow test, so Axis can return it while the content fits.
    requested_[axis] = value;
    float cMin = 0, cSize = 0, vMin = 0, vSize = 0;
    if (!Extents(axis, cMin, cSize, vMin, vSize)) return;
    float wantedMin = vMin - value * (cSize - vSize);
    float shift = wantedMin - cMin;
    // A listener that sets the same position again stops here instead of raising the event without
    // end.
    if (Mathf::Abs(shift) < 1e-4f) return;
    RectTransform* c = content.Get();
    RectTransform* view = viewport.Get() ? viewport.Get() : GetComponent<RectTransform>();
    // The shift is in viewport space; move the content's world position by it.
    Vector3 worldShift = view->GetTransform().TransformVector(axis == 0 ? Vector3(shift, 0, 0) : Vector3(0, shift, 0));
    c->GetTransform().SetPosition(c->GetTransform().Position() + worldShift);
    onValueChanged.Invoke(NormalizedPosition());
}

} // namespace zv::engine
