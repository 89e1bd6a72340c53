/*
 * Shows the match's vehicles as icons on the minimap picture. Awake works out the pixels per world
 * unit, Start fits the minimap camera to the picture, and RefreshTankList, which needs the scale,
 * makes a record for each vehicle that is not destroyed. Update then shows, hides and moves the
 * icons and has the list rebuilt when a record is out of date. A newly seen enemy plays a sound
 * and starts a pause for further ones, and a blinking icon is left to its routine until that ends.
 */
#include "match_hud/NguiMiniMap.h"

#include <cmath>

#include "core/GameAudioManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<NguiMiniMap> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

engine::Terrain* SceneTerrain() {
    if (engine::Terrain* active = engine::Terrain::ActiveTerrain()) return active;
    engine::Terrain* found = nullptr;
    // The loop does not stop at a match, so among several tagged terrains the last one is used.
    for (engine::SceneObject* object : engine::FindGameObjectsWithTag("Terrain"))
        if (auto* terrain = object->GetComponent<engine::Terrain>()) found = terrain;
    return found;
}

engine::Vector2 PictureSize(const engine::Image* picture) {
    const engine::RectTransform* rect = picture ? picture->GetRectTransform() : nullptr;
    if (!rect) return {};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

bool Finite(float v) { return std::isfinite(v); }
} // namespace

NguiMiniMap* NguiMiniMap::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    NguiMiniMap* found = object ? object->GetComponent<NguiMiniMap>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void NguiMiniMap::Awake() {
    state.instance = this;
    mainCamera = engine::Camera::Main();
    engine::Terrain* terrain = SceneTerrain();
    const engine::TerrainData* data = terrain ? terrain->GetTerrainData().get() : nullptr;
    const engine::Vector3 size = data ? data->Size() : engine::Vector3::zero();
    // A terrain of no size would give the map an infinite scale; it is as good as none.
    if (!data || !(size.x > 0) || !(size.z > 0) || !Finite(size.x) || !Finite(size.z)) {
        engine::Log::Error("Terrain must have tag - Terrain !");
        // Leaves before the divisions below, so the scales keep the values they had.
        return;
    }
    const engine::Vector2 picture = PictureSize(miniMapSprite.Get());
    // A picture 200 pixels wide over a terrain of 1000 units gives 0.2 pixels per unit.
    koefWidth = picture.x / size.x;
    koefHeight = picture.y / size.z;
}

// The HUD canvas draws in screen pixels, so the picture's corners are screen points already.
void NguiMiniMap::Start() {
    engine::Camera* camera = miniMapCamera.Get();
    const engine::RectTransform* rect = miniMapSprite ? miniMapSprite->GetRectTransform() : nullptr;
    if (!camera || !rect) return;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The camera wants fractions of the screen: a picture from x 960 to 1200 on a screen 1920 wide
    // starts at 0.5 and is 0.125 wide.
    camera->ViewportRect({low.x / w, low.y / h, (high.x - low.x) / w, (high.y - low.y) / h});
}

void NguiMiniMap::OnDestroy() {
    // Another minimap may have entered itself in its own Awake by now, and its handle must stay.
    if (state.instance.Get() == this) state.instance = {};
}

void NguiMiniMap::DestroyItems() {
    // The records have no destructor that removes icons, so clearing the list alone would leave
    // them on the picture.
    for (NguiMapItem& item : tankItemArray) item.DestroyIcons();
    tankItemArray.clear();
}

void NguiMiniMap::RefreshTankList() {
    // Lowered before anything else, so an early return below leaves the map empty and Update idle
    // until a later call succeeds.
    isTankListReady = false;
    DestroyItems();
    GameManager* gm = GameManager::Instance();
    if (!gm || !HasScale()) return;
    const float height = PictureSize(miniMapSprite.Get()).y;
    for (const auto& ref : gm->GetAllTankControllers()) {
        VehicleController* vehicle = ref.Get();
        if (!vehicle || vehicle->IsDestroyed()) continue;
        NguiMapItem item(vehicle, miniMapSprite.Get(), koefWidth);
        // The constructor used the width scale only for the view-range area; placing the icon also
        // needs the height scale and the picture's height.
        item.SetupKoef(koefWidth, koefHeight, height);
        tankItemArray.push_back(std::move(item));
    }
    isTankListReady = true;
}

void NguiMiniMap::UpdatePosition(NguiMapItem& item) { item.UpdatePosition(); }

NguiMapItem* NguiMiniMap::FindItem(const VehicleController* vehicle) {
    for (NguiMapItem& item : tankItemArray)
        if (item.tankController.Get() == vehicle) return &item;
    return nullptr;
}

void NguiMiniMap::OnEnemySighted() {
    GameManager* gm = GameManager::Instance();
    // The colliders are refreshed only when the manager does not yet allow culling, not at every
    // sighting.
    if (gm && !gm->IsCanTurnCullOn()) {
        gm->isCanTurnCullOn = true;
        gm->RefreshAllCullCollider();
    }
    GameAudioManager::Instance().PlayAudioEnemySighted();
    // Lowered before the pause starts, so other enemies that come into view in the same pass of
    // Update make no further sound.
    isPlayEnemySightedReady = false;
    StartRoutine(EnemySightedPause());
}

engine::Routine NguiMiniMap::EnemySightedPause() {
    co_await engine::WaitSeconds(EnemySightedPauseSeconds);
    isPlayEnemySightedReady = true;
}

void NguiMiniMap::Update() {
    if (!isTankListReady) return;
    GameManager* gm = GameManager::Instance();
    VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
    bool rebuild = false;
    for (NguiMapItem& item : tankItemArray) {
        VehicleController* vehicle = item.tankController.Get();
        if (item.areIconsDestroyed || !vehicle || vehicle->IsDestroyed()) {
            // Only noted here, because a rebuild clears the array this loop is walking; it has to
            // wait until the loop is over.
            rebuild = true;
            continue;
        }
        // BlinkIcon decides the visibility meanwhile, and ShowIcon below would undo its hidden
        // half. The icon also keeps its place until the blinking ends.
        if (item.isBlinking) continue;
        const bool spotted = vehicle->IsSpotted();
        // Has to come before ShowIcon: an icon that is still hidden is what marks the sighting as
        // new. An enemy that was lost from view and is spotted again therefore counts anew, unless
        // the pause is running.
        if (!item.IsIconShown() && spotted && isPlayEnemySightedReady && vehicle->IsEnemy()) OnEnemySighted();
        item.ShowIcon(spotted);
        if (!spotted) continue;
        if (vehicle == own) {
            item.UpdatePosition(vehicle->GetTransform());
            if (engine::Image* area = item.miniMapEyeShotIcon.Get()) {
                area->GetTransform().SetLocalPosition(item.miniMapTankIcon ? item.miniMapTankIcon->GetTransform().LocalPosition()
                                                                           : item.MapPoint(vehicle->GetTransform().Position()));
                // The area turns with the main camera, while the icon above it turns with the
                // vehicle, so the two can point different ways.
                if (mainCamera) area->GetTransform().SetLocalRotation(NguiMapItem::IconRotation(mainCamera->GetTransform()));
                if (!area->GetGameObject().ActiveSelf()) area->GetGameObject().SetActive(true);
            }
        } else {
            UpdatePosition(item);
        }
    }
    if (rebuild) RefreshTankList();
}

void NguiMiniMap::BlinkingIconByPlayerId(int playerId) {
    for (NguiMapItem& item : tankItemArray)
        if (item.tankController && item.tankController->PlayerId() == playerId)
            StartRoutine(BlinkIcon(item.tankController));
}

// The record is looked up at every step: a rebuild during the blink replaces it.
engine::Routine NguiMiniMap::BlinkIcon(engine::Ref<VehicleController> vehicle) {
    if (NguiMapItem* item = FindItem(vehicle.Get())) item->isBlinking = true;
    // Each round hides the icon for half the time and shows it for the other half: with 0.4
    // seconds, 0.2 each. The last step shows it.
    for (int i = 0; i < quantityBlinks; ++i) {
        co_await engine::WaitSeconds(timeBeetwenBlinking / 2);
        if (NguiMapItem* item = FindItem(vehicle.Get())) item->ShowIcon(false);
        co_await engine::WaitSeconds(timeBeetwenBlinking / 2);
        if (NguiMapItem* item = FindItem(vehicle.Get())) item->ShowIcon(true);
    }
    // Update takes the icon over again from here and hides it if the vehicle is not spotted.
    if (NguiMapItem* item = FindItem(vehicle.Get())) item->isBlinking = false;
}

} // namespace zv
