/*
 * Compares the screen's shape with 16:9 and adjusts both menu cameras. Start must run before
 * Setup3DCamera, since it computes the zoom ratio that method multiplies by.
 */
#include "garage/CameraAspect.h"

#include "engine/Application.h"
#include "engine/presentation/Camera.h"
#include "garage/GarageManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

float CameraAspect::AspectRatioFactor() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0 || height <= 0) return 0;
    // A 4:3 screen gives 1.33 and counts as narrow; 16:10 gives 1.11 and does not.
    return (16.0f / 9.0f) / (width / height);
}

void CameraAspect::Start() {
    aspectCamera = camera3DDefault != 0 ? camera3DZoom / camera3DDefault : 1.0f;
    const float r = AspectRatioFactor();
    if (r < 1.25f) {
        if (engine::Camera* c2 = camera2D.Get()) c2->orthographicSize = 1;
        return;
    }
    if (engine::Camera* c3 = camera3D.Get()) c3->fieldOfView = camera3DZoom;
    // Size times aspect stays at 16/9, so narrow screens keep the 2D width: at 4:3, 1.33 × 1.33 is
    // about 1.78.
    if (engine::Camera* c2 = camera2D.Get()) c2->orthographicSize = r;
}

void CameraAspect::Setup3DCamera() {
    GarageManager* garage = GarageManager::Instance();
    float fov = garage ? garage->GetFieldOfView(PropertiesManager::SelectedTankId()) : 0.0f;
    // A field of view of 0 means none was supplied, so the default applies.
    if (fov == 0) fov = camera3DDefault;
    if (AspectRatioFactor() > 1.25f) fov *= aspectCamera;
    if (engine::Camera* c3 = camera3D.Get()) c3->fieldOfView = fov;
}

} // namespace zv
