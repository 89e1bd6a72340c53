#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace zv::engine {

class Camera;

// The layout rectangle of a UI object, beside its Transform. The Transform's local position stays the
// truth: the anchored position is read from it and written to it, relative to the anchor reference
// point in the parent's rectangle. Changing anchors or pivot keeps the anchored position, as the
// engine does. Without a RectTransform parent, the parent rectangle is the virtual screen.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void Pivot(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vector2 v);
    Vector2 AnchoredPosition() const;
    void AnchoredPosition(Vector2 v);
    Vector3 AnchoredPosition3D() const;
    void AnchoredPosition3D(Vector3 v);
    Vector2 OffsetMin() const;
    void OffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void OffsetMax(Vector2 v);
    // The rectangle in local space (relative to the pivot).
    Rect GetRect() const;
    // Convenience for layouts written in code: size through sizeDelta given the current anchors.
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Drawn last among its siblings, so it is on top and hit first.
    void BringToFront() { GetTransform().SetAsLastSibling(); }

    RectTransform* ParentRect() const;
    // Moves this rectangle and those above it so their anchored positions hold after a parent's
    // rectangle changed (a canvas refitted to the screen). Reads that need world space do it first.
    void SyncChain() const;

    ~RectTransform() override;
    void Awake() override;
    void Update() override;

    // Any rectangle's parent, or which rectangle an object has, changed, or the screen's size.
    static void LayoutChanged();

private:
    // A synced rectangle's Update moves nothing until its layout changes, so it rests until then:
    // the hundreds of a HUD cost the frame nothing while no layout changes (they change in bursts,
    // as markers come and go). Every change of what CurrentLayout reads wakes those it concerns.
    void RestUntilLayoutChanges();
    void Wake();
    void LeaveResting();
    static constexpr std::size_t kAwake = static_cast<std::size_t>(-1);
    static inline std::vector<RectTransform*> resting_;
    std::size_t restingAt_ = kAwake;
    // A layout value set anew: a change only when it differs (a canvas sets its own every frame).
    void Assign(Vector2& value, Vector2 v);
    // This rectangle's anchors, pivot or size changed: it and the rectangles that hang from it
    // through rectangles alone read them, no other.
    void ValuesChangedHereAndBelow();
    void Sync() const;
    void Remember() const;
    mutable Vector2 lastReference_;
    mutable bool referenceKnown_ = false;
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    Vector2 ComputeAnchorReference() const;
    Rect ComputeRect() const;

    // A rectangle and its anchor reference follow from its own anchors, pivot and size, from
    // those of the rectangles above it, from which objects those are, and from the screen: HUD
    // rectangles by the hundred read them every frame, so each keeps them until any of these
    // changes (a health bar resized each frame leaves the others' kept layouts standing).
    struct LayoutKey {
        std::uint64_t layout = 0, values = 0;
        int width = 0, height = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentLayout() const;
    // `value` as kept at `at`, computed again when the layout changed since.
    template <class T, class Compute>
    const T& Kept(LayoutKey& at, T& value, Compute compute) const {
        const LayoutKey now = CurrentLayout();
        if (at != now) {
            value = compute();
            at = now;
        }
        return value;
    }
    static inline std::uint64_t layoutClock_ = 1;
    // Changes of the values read here, this rectangle's own and those above it.
    std::uint64_t valueChanges_ = 0;
    mutable LayoutKey rectAt_, referenceAt_;
    // The layout the last sync followed: while it stands, the reference is the one followed, and
    // the hundreds of HUD rectangles synced each frame move nothing.
    mutable LayoutKey syncedAt_;
    mutable Rect cachedRect_;
    mutable Vector2 cachedReference_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

// Screen-space helpers of the UI. With no camera, world space is screen pixels (overlay canvases).
struct RectTransformUtility {
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr);
    // False when the screen point's ray misses the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
};

} // namespace zv::engine
