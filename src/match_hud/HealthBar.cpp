/*
 * Keeps one bar object on screen over the vehicle that the player camera reports. CreateBar makes
 * it once, from Start or from an earlier UpdateValue, and leaves it hidden; Update then shows,
 * scales and places it while there is a vehicle to show. Hit points are not polled: UpdateValue
 * writes them when the shown vehicle changes or when a caller announces a hit.
 */
#include "match_hud/HealthBar.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameManager.h"
#include "match_hud/EnemyHealthBarController.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<HealthBar> instance;
};
State state;
// The flag exists to run the registration during static initialisation; the comma expression makes
// it true. The hook drops the registered instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void Resize(engine::Graphic* graphic, engine::Vector2 size) {
    if (!graphic) return;
    if (auto* rect = graphic->GetRectTransform()) rect->SizeDelta(size);
}
} // namespace

HealthBar* HealthBar::Instance() { return state.instance.Get(); }

void HealthBar::Awake() { state.instance = this; }

void HealthBar::OnDestroy() {
    // A newer bar may have registered since, and destroying an older one must not clear it.
    if (state.instance.Get() == this) state.instance = {};
}

void HealthBar::Start() { CreateBar(); }

void HealthBar::CreateBar() {
    if (clone || barCreated) return;
    // Set before loading, so a missing template is tried once and not again at each hit.
    barCreated = true;
    engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(EnemyHealth);
    if (!prefab) return;
    clone = engine::Instantiate(*prefab);
    if (!clone) return;
    if (Parent) {
        clone->GetTransform().SetParent(Parent.Get(), false);
        // Drawn behind the rest of the HUD element.
        clone->GetTransform().SetAsFirstSibling();
    }
    if (auto* rect = clone->GetComponent<engine::RectTransform>()) {
        // The template's own size is the base for scaling by distance, so it is read before Update
        // overwrites the rectangle.
        defaultWidth = rect->SizeDelta().x;
        defaultHeight = rect->SizeDelta().y;
    }
    clone->SetActive(false);
}

VehicleController* HealthBar::ShownVehicle() const {
    GameManager* gm = GameManager::Instance();
    PlayerCamera* camera = gm ? gm->playerCamera.Get() : nullptr;
    return camera ? camera->TankToHealtProgressbar() : nullptr;
}

EnemyHealthBarController* HealthBar::Bar() const { return clone ? clone->GetComponent<EnemyHealthBarController>() : nullptr; }

// The damage is passed beside the current hit points, not subtracted here. With no shown vehicle
// the bar gets zeros, the friend colour and player id 0.
void HealthBar::UpdateValue(int damage) {
    // A hit may come before the first frame of the HUD.
    CreateBar();
    EnemyHealthBarController* bar = Bar();
    if (!bar) return;
    VehicleController* vehicle = ShownVehicle();
    const float hp = vehicle ? static_cast<float>(vehicle->CurrentHP()) : 0.0f;
    const float maxHP = vehicle ? static_cast<float>(vehicle->MaxHP()) : 0.0f;
    const engine::Color color = vehicle && vehicle->IsEnemy() ? EnemyColor : FriendColor;
    bar->SetProgress(hp, maxHP, static_cast<float>(damage), color, vehicle ? vehicle->PlayerId() : 0);
}

void HealthBar::Update() {
    if (!clone) return;
    if (!myDrone)
        if (GameManager* gm = GameManager::Instance()) myDrone = gm->GetMyTankController();
    if (!myDrone) return;
    VehicleController* vehicle = ShownVehicle();
    if (!vehicle || vehicle->IsCulled()) {
        clone->SetActive(false);
        return;
    }
    // Damage 0 fills in the new vehicle's values before the bar is activated, so it does not
    // appear with those of the previous one.
    if (vehicle != prevDrone.Get()) UpdateValue(0);
    clone->SetActive(true);

    const float d = engine::Vector3::Distance(vehicle->GetTransform().Position(), myDrone->GetTransform().Position());
    const float r = static_cast<float>(myDrone->viewRange);
    // An unknown view range counts as the far end: smallest bar, highest offset.
    const float share = r > 0 ? d / r : 1.0f;
    GameManager* gm = GameManager::Instance();
    const bool sniper = gm && gm->IsActiveSniper();
    // Size falls linearly with distance: at 100 of a view range of 400, share is 0.25 and a
    // default width of 160 becomes 120. Beyond the range k is negative and the clamp yields
    // MinSize.
    const float k = 1 - share;
    engine::Vector2 size{engine::Mathf::Clamp(defaultWidth * k, MinSize.x, MaxSize.x),
                         engine::Mathf::Clamp(defaultHeight * k, MinSize.y, MaxSize.y)};
    // Applied after the clamp, so the sniper view may exceed MaxSize; with the default multiplier
    // a width of 100 becomes 300.
    if (sniper) size = size * sniperMultiplier;
    if (auto* rect = clone->GetComponent<engine::RectTransform>()) rect->SizeDelta(size);
    if (EnemyHealthBarController* bar = Bar()) {
        Resize(bar->progressbar.Get(), size);
        Resize(bar->partProgressbar.Get(), size);
    }

    const float lo = sniper ? MinSniperOffset : MinYOffset;
    const float hi = sniper ? MaxSniperOffset : MaxYOffset;
    // With the default normal limits, a share of 0.25 gives 1.5 + 33.5 * 0.25 = 9.875. The lift is
    // added in world space before projection, where a constant one would look smaller as the
    // vehicle moves away.
    const float offset = engine::Mathf::Clamp(lo + (hi - lo) * share, lo, hi);
    engine::SceneObject* point = vehicle->CameraTarget();
    const engine::Vector3 anchor = point ? point->GetTransform().Position() : vehicle->GetTransform().Position();
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(anchor + engine::Vector3::up() * offset);
        GuiUtils::SyncLayout(*clone);
        clone->GetTransform().SetPosition({screen.x, screen.y, 0});
    }
    prevDrone = vehicle;
}

} // namespace zv
