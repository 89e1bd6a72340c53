#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/presentation/RectTransform.h"

namespace zv::engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. A root canvas in a screen-space mode covers the virtual screen: its
// rectangle is the screen size over the scale factor, so world space under an overlay canvas is
// screen pixels. Canvases draw, and are hit, in sorting order.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    std::string sortingLayerName = "Default";

    int SortingOrder() const { return sortingOrder_; }
    void SortingOrder(int order) { sortingOrder_ = order; }
    float ScaleFactor() const { return scaleFactor_; }
    void ScaleFactor(float f);
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The camera that screen points of this canvas go through: none for overlay canvases.
    Camera* EventCamera() const;
    // Fits a root screen-space canvas to the screen again (done every frame and when created).
    void RefreshLayout();

    void Awake() override;
    void Update() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

// Scales a canvas so a layout made for a reference resolution fits the virtual screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;  // 0 width, 1 height, logarithmic blend between
    float Compute() const;
    void Awake() override;
    void Update() override;
};

// Fades and locks a UI subtree: alpha multiplies, interactable and blocksRaycasts combine with parents
// unless ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void Alpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // For an object: whether every group above it lets it be used, hit, and the combined alpha.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
    static float CombinedAlpha(const SceneObject& object);

private:
    float alpha_ = 1;
};

} // namespace zv::engine
