#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
class SceneObject;
class Transform;
}

namespace zv {

class VehicleController;

// One vehicle on the minimap: its icon and, for the own vehicle, the view-range area drawn under it.
// Icons live under the minimap picture and go with the record.
class NguiMapItem {
public:
    engine::Ref<VehicleController> tankController;
    engine::Ref<engine::Image> miniMapTankIcon;
    engine::Ref<engine::Image> miniMapEyeShotIcon;
    float koefWidth = 0;
    float koefHeight = 0;
    // The picture's height in pixels: its own origin is its upper-left corner, the map's origin its
    // lower-left one.
    float distancHeight = 0;
    bool areIconsDestroyed = false;
    bool isBlinking = false;

    // Makes the vehicle's icons under the picture: the own vehicle's icon and view-range area (the
    // area as wide as the view range's diameter), a teammate's or an enemy's icon.
    NguiMapItem(VehicleController* vehicle, engine::Image* miniMapSprite, float koefWidth);

    void SetupKoef(float width, float height, float distance);
    // Places the icon; with a heading source it is also turned to that source's heading.
    void UpdatePosition();
    void UpdatePosition(const engine::Transform& headingSource);
    void DestroyIcons();

    // The icon's local position for a world position.
    engine::Vector3 MapPoint(engine::Vector3 world) const;
    // An icon turned as the source's heading turns: clockwise on screen for a right turn.
    static engine::Quaternion IconRotation(const engine::Transform& source);
    bool IsIconShown() const;
    void ShowIcon(bool shown);
};

} // namespace zv
