/*
 * Makes a vehicle's minimap icons from prefabs, then places, turns, shows and removes them. The
 * constructor leaves the icons inactive and knows only the width scale; SetupKoef has to supply
 * the remaining values before MapPoint gives usable positions. After that the icon can be moved
 * and shown as often as needed, and DestroyIcons ends the record's use.
 */
#include "match_hud/NguiMapItem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match_hud/NguiMiniMap.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
engine::Image* IconUnder(const char* name, engine::Image* picture) {
    engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(std::string(NguiMiniMap::ResourceDir) + name);
    if (!prefab || !picture) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*prefab, &picture->GetTransform(), false);
    engine::Image* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
    // Callers keep only the image, so a copy without one could not be found again and is destroyed
    // here.
    if (copy && !image) {
        engine::Log::Error(std::string("Minimap icon without an image: ") + name);
        engine::Destroy(copy);
    }
    return image;
}

bool IsOwnVehicle(const VehicleController* vehicle) {
    GameManager* gm = GameManager::Instance();
    return gm && gm->GetMyTankController() == vehicle;
}
} // namespace

NguiMapItem::NguiMapItem(VehicleController* vehicle, engine::Image* miniMapSprite, float koef) : koefWidth(koef) {
    tankController = vehicle;
    // A record without a vehicle gets no icons, and the placing and showing methods then do
    // nothing.
    if (!vehicle) return;
    if (IsOwnVehicle(vehicle)) {
        miniMapEyeShotIcon = IconUnder(NguiMiniMap::MiniMapEyeShotPrefab, miniMapSprite);
        if (engine::Image* area = miniMapEyeShotIcon.Get()) {
            // The view range is a radius, so it is doubled: 150 units at 0.2 pixels per unit make
            // a square of 60 pixels. The width scale serves both sides.
            const float side = static_cast<float>(vehicle->viewRange) * koefWidth * 2;
            if (auto* rect = area->GetRectTransform()) rect->SizeDelta({side, side});
            area->GetGameObject().SetActive(false);
        }
        miniMapTankIcon = IconUnder(NguiMiniMap::MiniMapMyTankPrefab, miniMapSprite);
    } else {
        miniMapTankIcon = IconUnder(vehicle->IsEnemy() ? NguiMiniMap::MiniMapEnemyPrefab : NguiMiniMap::MiniMapFriendPrefab,
                                    miniMapSprite);
    }
    // Stays hidden until the minimap finds the vehicle spotted.
    if (miniMapTankIcon) miniMapTankIcon->GetGameObject().SetActive(false);
}

void NguiMapItem::SetupKoef(float width, float height, float distance) {
    koefWidth = width;
    koefHeight = height;
    distancHeight = distance;
}

engine::Vector3 NguiMapItem::MapPoint(engine::Vector3 world) const {
    // World x and z become picture x and y, and y is shifted down by the picture's height. With
    // both scales 0.2 and a height of 200, the point (500, 30, 250) lands at (100, -150, 0).
    return {world.x * koefWidth, world.z * koefHeight - distancHeight, 0};
}

engine::Quaternion NguiMapItem::IconRotation(const engine::Transform& source) {
    const engine::Quaternion q = source.Rotation();
    // Moves the turn about the world's vertical axis to the axis that points out of the picture
    // and reverses it. A source turned by 90 degrees, about (0, 0.707, 0, 0.707), gives (0, 0,
    // -0.707, 0.707).
    return {0, 0, -q.y, q.w};
}

void NguiMapItem::UpdatePosition() {
    if (!tankController || !miniMapTankIcon) return;
    miniMapTankIcon->GetTransform().SetLocalPosition(MapPoint(tankController->GetTransform().Position()));
}

void NguiMapItem::UpdatePosition(const engine::Transform& headingSource) {
    UpdatePosition();
    if (miniMapTankIcon) miniMapTankIcon->GetTransform().SetLocalRotation(IconRotation(headingSource));
}

bool NguiMapItem::IsIconShown() const { return miniMapTankIcon && miniMapTankIcon->GetGameObject().ActiveSelf(); }

void NguiMapItem::ShowIcon(bool shown) {
    if (miniMapTankIcon && miniMapTankIcon->GetGameObject().ActiveSelf() != shown)
        miniMapTankIcon->GetGameObject().SetActive(shown);
}

void NguiMapItem::DestroyIcons() {
    for (engine::Image* icon : {miniMapTankIcon.Get(), miniMapEyeShotIcon.Get()})
        if (icon) {
            icon->GetGameObject().SetActive(false);
            engine::Destroy(&icon->GetGameObject());
        }
    miniMapTankIcon = {};
    miniMapEyeShotIcon = {};
    // Tells the minimap's Update that this record needs a rebuild. A second call finds both
    // handles empty and destroys nothing.
    areIconsDestroyed = true;
}

} // namespace zv
