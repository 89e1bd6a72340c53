#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/presentation/Ray.h"

namespace zv::engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera on the virtual screen (Screen::Width x Screen::Height). Nothing is drawn, but the
// projections are the real ones: screen points are pixels from the bottom-left corner, z is the
// distance along the camera's forward axis. Plain settings are public fields.
class Camera : public Component {
public:
    static constexpr int LayerCount = 32;

    float fieldOfView = 60.0f;     // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // Per layer: objects farther than this are culled; 0 uses the far plane.
    std::array<float, LayerCount> layerCullDistances{};
    bool layerCullSpherical = false;

    // Normalised viewport rectangle; kept inside [0, 1] as the engine does.
    Rect ViewportRect() const { return rect_; }
    void ViewportRect(Rect r);
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of the pixel rectangle unless set; ResetAspect returns to that.
    float Aspect() const;
    void Aspect(float value);
    void ResetAspect() { aspectSet_ = false; }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // z of the argument is the distance along the forward axis.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Whether an object on the layer at that distance from the camera is past its cull distance.
    bool IsCulledByDistance(int layer, float distance) const;

    // The first enabled camera of an active object tagged "MainCamera", or none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0;
    bool aspectSet_ = false;

    // What the projection is made from. Compared bit for bit: -0 and 0 make different matrices.
    struct Lens {
        bool orthographic = false;
        float size = 0, fieldOfView = 0, nearPlane = 0, farPlane = 0, aspect = 0;
        bool operator==(const Lens& o) const {
            return orthographic == o.orthographic && SameBits(size, o.size) && SameBits(fieldOfView, o.fieldOfView) &&
                   SameBits(nearPlane, o.nearPlane) && SameBits(farPlane, o.farPlane) && SameBits(aspect, o.aspect);
        }
    };
    struct CachedView {
        bool known = false;
        std::uint64_t mark = 0;  // the transform change clock when it was made
        Matrix4x4 matrix;
    };
    struct CachedProjection {
        bool known = false;
        Lens lens;
        Matrix4x4 matrix;
    };
    mutable CachedView view_;
    mutable CachedProjection projection_;
    // The kept matrices themselves, brought up to date: a projection reads them without copying.
    const Matrix4x4& KeptView() const;
    const Matrix4x4& KeptProjection() const;
};

} // namespace zv::engine
