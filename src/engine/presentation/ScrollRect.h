#pragma once

#include "engine/Component.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/UIEvent.h"

namespace zv::engine {

// A scroll view: content moved inside a viewport. Normalised positions are 0 at the left/bottom end
// and 1 at the right/top end of the content; they come from the content's placement in the viewport
// (the ScrollRect's own rectangle when no viewport is set). When the content does not overflow on an
// axis, the position last set on that axis is kept and read back.
class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    UIEvent<Vector2> onValueChanged;

    float HorizontalNormalizedPosition() const { return Axis(0); }
    void HorizontalNormalizedPosition(float v) { SetAxis(0, v); }
    float VerticalNormalizedPosition() const { return Axis(1); }
    void VerticalNormalizedPosition(float v) { SetAxis(1, v); }
    Vector2 NormalizedPosition() const { return {Axis(0), Axis(1)}; }
    void NormalizedPosition(Vector2 v) {
        SetAxis(0, v.x);
        SetAxis(1, v.y);
    }
    void StopMovement() { velocity = Vector2(); }

private:
    bool Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
    float Axis(int axis) const;
    void SetAxis(int axis, float value);
    float requested_[2] = {0, 1};
};

} // namespace zv::engine
