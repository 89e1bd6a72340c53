#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Camera;
}

namespace zv {

// Fits the menu cameras to the screen: screens narrower than 16:9 by a quarter or more zoom the
// 3D camera out and widen the 2D camera.
class CameraAspect : public engine::Component {
public:
    engine::Ref<engine::Camera> camera2D;
    engine::Ref<engine::Camera> camera3D;
    float camera3DZoom = 57.35f;
    float camera3DDefault = 43.36f;
    float aspectCamera = 0;

    // Once the scene has set the cameras.
    void Start() override;
    // The selected vehicle's field of view, widened on the narrower screens.
    void Setup3DCamera();
    // (16/9) over the screen's width to height; 0 for a zero-sized screen.
    static float AspectRatioFactor();
};

} // namespace zv
