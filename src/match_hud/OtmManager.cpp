/*
 * Keeps a screen marker and a set of floating hit numbers for vehicles in the match and decides
 * each frame which markers are drawn. RefreshTankList matches the items to the match's vehicle
 * list, and BuildItem creates their scene objects. Update then walks the items, places each marker
 * over its vehicle and hides it by range, view and match rules. Hits arrive through ShowTankHit,
 * which starts a number that later frames follow through numbersMayShow. Start has to find the
 * main camera first, since Update does nothing without it.
 */
#include "match_hud/OtmManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/HitOTM.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr const char* OtmTopLigaKey = "otmtopliga";
constexpr int ModernEraMatchMaking = 200;
constexpr const char* MarkerGlyph = "▼";

// Returns null when the template cannot be loaded or copied, so callers test the result. With no
// parent the copy is still made and stays where Instantiate puts it.
engine::SceneObject* CreateUnder(const std::string& path, engine::SceneObject* parent) {
    engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(path);
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*prefab);
    if (copy && parent) copy->GetTransform().SetParent(&parent->GetTransform(), false);
    return copy;
}

bool MatchStarted() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsGameStarted();
}
} // namespace

// Looked up again on each call and not kept, so the result is null whenever the scene object or
// its component is absent.
OtmManager* OtmManager::Instance() {
    engine::SceneObject* object = engine::FindObject("GameManager");
    return object ? object->GetComponent<OtmManager>() : nullptr;
}

// ---- one vehicle's marker and numbers ----

// Asked for every marker every frame: each handle is read once.
void OtmManager::TankItem::UpdateText(const PlayerCamera* camera) {
    engine::Text* label = otm.Get();
    if (!label) return;
    std::string text = MarkerGlyph;
    const VehicleController* vehicle = tankController.Get();
    // The nickname is neutralized because the label could otherwise read markup typed into it. A
    // driver Bob with 850 of 1200 hit points gives "Bob (850/1200)" on the line above the glyph.
    if (camera && vehicle && camera->NearestTankToOTM() == vehicle)
        text = StringUtils::NeutralizeMarkup(vehicle->NickName()) + " (" + std::to_string(vehicle->CurrentHP()) + "/" +
               std::to_string(vehicle->MaxHP()) + ")\n" + MarkerGlyph;
    // A label written with the text it shows would be redrawn for nothing.
    if (label->GetText() != text) label->SetText(text);
    label->alignment = engine::TextAnchor::MiddleCenter;
    if (engine::Text* shadow = otmShadow.Get()) {
        // The text is moved away here, so the label above has to be compared and written first.
        if (shadow->GetText() != text) shadow->SetText(std::move(text));
        shadow->alignment = engine::TextAnchor::MiddleCenter;
    }
}

// Limits bursts. The first hit after a quiet 0.2 s restarts the count at 1, a second one inside
// that time is let through and moves the time forward, and further ones are dropped. Hits at 1.00,
// 1.10, 1.25 and 1.31 s show the first, second and fourth: the third comes before 1.10 + 0.2 =
// 1.30.
void OtmManager::TankItem::ShowHit(int hitPoints) {
    if (must_hide || otmHit.empty()) return;
    const float now = engine::Time::TimeSinceStart();
    if (now >= last_checked_time + CHECKED_VISIBILITY) {
        CheckedCountIterator = 1;
        last_checked_time = now;
    } else if (CheckedCountIterator < CHECKED_COUNT) {
        ++CheckedCountIterator;
        last_checked_time = now;
    } else {
        return;
    }
    // Takes the number with the least time left, so when all are in flight the one nearest its end
    // is reused. On a tie the earlier one in the list wins, because the comparison is strict.
    HitOTM* chosen = nullptr;
    for (const auto& number : otmHit)
        if (number && (!chosen || number->TimeToEnd() < chosen->TimeToEnd())) chosen = number.Get();
    if (!chosen) return;
    chosen->Show(hitPoints);
    numbersMayShow = true;
}

// Sets must_hide, which blocks Show and ShowHit until Update finds the delay over. The delay must
// not be 0: Update reads a lastDelay of 0 as nothing pending and would leave must_hide set.
void OtmManager::TankItem::HideWithDelay(float delay) {
    for (const auto& number : otmHit)
        if (number) number->HidewithDelay(delay);
    if (otmTrans) otmTrans->GetGameObject().SetActive(false);
    must_hide = true;
    lastDelay = delay;
    lastHide = engine::Time::TimeSinceStart();
}

void OtmManager::TankItem::Show() {
    engine::Transform* marker = otmTrans.Get();
    if (must_hide || !marker) return;
    // The sides meet at the start: until then an enemy's place is not given away.
    if (!MatchStarted()) {
        const VehicleController* vehicle = tankController.Get();
        if (vehicle && vehicle->IsEnemy()) {
            Hide();
            return;
        }
    }
    marker->GetGameObject().SetActive(true);
    if (engine::Text* shadow = otmShadow.Get()) shadow->SetEnabled(false);
}

// Hiding the marker normally leaves the hit numbers running, so a hit stays readable after its
// marker is gone.
void OtmManager::TankItem::Hide() {
    if (otmTrans) otmTrans->GetGameObject().SetActive(false);
    if (!MagmaUsed && tankController && tankController->isMine)
        for (const auto& number : otmHit)
            if (number) number->Hide();
}

// The marker, its shadow and the numbers are separate scene objects, so this has to run before an
// item is dropped from the list. Clearing otmHit makes a later ShowHit on the item return at once.
void OtmManager::TankItem::Destroy() {
    if (otmShadowTrans) engine::Destroy(&otmShadowTrans->GetGameObject());
    if (otmTrans) engine::Destroy(&otmTrans->GetGameObject());
    for (const auto& number : otmHit)
        if (number) number->Destroy();
    otmHit.clear();
}

// ---- the manager ----

engine::SceneObject* OtmManager::GetOtmLayer() {
    if (!otmLayer)
        if (GameGuiManager* gui = GameGuiManager::Instance()) otmLayer = gui->OtmLayer();
    return otmLayer.Get();
}

void OtmManager::Start() {
    if (!Use) return;
    mainCamera = engine::Camera::Main();
    if (GameManager* gm = GameManager::Instance()) playerCamera = gm->playerCamera;
    lodSpotManager = TankLodSpotManager::Instance();
    // Without the spot manager the default squared range from the header stays. Squaring once here
    // lets the per-frame test compare squared lengths without a root: 250 m becomes 62500.
    if (lodSpotManager) {
        const float distance = static_cast<float>(lodSpotManager->DistanceFromCameraToCullTank());
        sqrCameraDistanceToCullOtm = distance * distance;
    }
    int matchMaking = GameNetwork::GetRoomMatchMaking();
    // Folds the two ranges of levels into one before the comparison, so 203 is treated like 3.
    if (matchMaking >= ModernEraMatchMaking) matchMaking -= ModernEraMatchMaking;
    IsVeteranLegue = matchMaking == static_cast<int>(MatchMakingLevel::Veteran);
    // The fallback of 1 keeps IsOTMEnabled on for a player with no stored choice; a stored 0 is
    // what turns it off.
    const int topLiga = platform::Preferences::GetInt(OtmTopLigaKey, 1);
    engine::Log::Info("SETUP OTM " + std::to_string(topLiga));
    if (topLiga == 0) IsOTMEnabled = false;
}

void OtmManager::RefreshTankList() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GetMyTankController()) IsMyTankInTeamA = gm->GetMyTankController()->isTeamA;
    if (!gm) {
        DestroyTankItemList();
        return;
    }
    // The list comes out as destroying every item and building all again would make it, one item per
    // vehicle in the match's order; but a join would then remake the markers of every vehicle
    // already there, so an item that a rebuild would make the same is kept, with its numbers in flight.
    std::vector<TankItem> previous = std::move(tankItemArray);
    tankItemArray.clear();
    engine::SceneObject* layer = GetOtmLayer();
    for (const auto& ref : gm->GetAllTankControllers()) {
        VehicleController* vehicle = ref.Get();
        if (!vehicle || (vehicle->isMine && !MagmaUsed)) continue;
        // An item without a marker, left by a failed BuildItem, does not match here, so each
        // refresh tries to build it again.
        const auto same = std::find_if(previous.begin(), previous.end(), [&](const TankItem& item) {
            return item.tankController.Get() == vehicle && item.otmTrans && item.tankTextTransform &&
                   item.builtAsEnemy == vehicle->IsEnemy() && item.MagmaUsed == MagmaUsed &&
                   item.markerPrefab == MarkerPrefabFor(*vehicle) && item.hitPrefab == hitOtmPrefab;
        });
        if (same == previous.end()) {
            tankItemArray.push_back(BuildItem(*vehicle, layer));
            continue;
        }
        tankItemArray.push_back(std::move(*same));
        // The moved-from entry must leave the list, because whatever remains in previous is
        // destroyed below. Erasing also means one item cannot serve two entries.
        previous.erase(same);
    }
    for (TankItem& item : previous) item.Destroy();
}

void OtmManager::DestroyTankItemList() {
    for (TankItem& item : tankItemArray) item.Destroy();
    tankItemArray.clear();
}

// Appends without clearing, so calling it on a filled list would give vehicles a second item.
// DestroyTankItemList has to come first.
void OtmManager::SetupTankItemList() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::SceneObject* layer = GetOtmLayer();
    for (const auto& ref : gm->GetAllTankControllers()) {
        VehicleController* vehicle = ref.Get();
        if (!vehicle || (vehicle->isMine && !MagmaUsed)) continue;
        tankItemArray.push_back(BuildItem(*vehicle, layer));
    }
}

// Records what the item is made from before creating anything, since RefreshTankList compares
// these fields to decide whether it can be kept. The vehicle must outlive the call; afterwards the
// item checks its reference.
OtmManager::TankItem OtmManager::BuildItem(VehicleController& vehicle, engine::SceneObject* layer) {
    TankItem item;
    item.tankController = &vehicle;
    engine::SceneObject* point = vehicle.CameraTarget();
    // A vehicle without its camera target point still gets its numbers, over its root.
    item.tankTextTransform = point ? &point->GetTransform() : &vehicle.GetTransform();
    item.MagmaUsed = MagmaUsed;
    item.builtAsEnemy = vehicle.IsEnemy();
    item.markerPrefab = MarkerPrefabFor(vehicle);
    item.hitPrefab = hitOtmPrefab;
    engine::SceneObject* marker = CreateUnder(item.markerPrefab, layer);
    engine::Text* text = marker ? marker->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::Error("ERR otmTrans == null");
        if (marker) engine::Destroy(marker);
        // The item goes back with no marker and no numbers. It still takes its place in the list,
        // and ShowTankHit and the per-frame update skip it by their null tests.
        return item;
    }
    item.otm = text;
    item.otmTrans = &marker->GetTransform();
    GuiUtils::ResizeGuiTextByScreen(text, 0.75f);
    if (engine::SceneObject* shadow = GuiUtils::AddShadow(*marker)) {
        item.otmShadowTrans = &shadow->GetTransform();
        item.otmShadow = shadow->GetComponent<engine::Text>();
        if (item.otmShadow) item.otmShadow->SetEnabled(false);
    }
    text->color = GameConfig::GetColorByTankPlayerType(item.builtAsEnemy);
    item.UpdateText(playerCamera.Get());
    for (int i = 0; i < TankItem::OTM_HIT_COUNT; ++i) {
        engine::SceneObject* numberObject = CreateUnder(hitOtmPrefab, layer);
        HitOTM* number = numberObject ? numberObject->GetComponent<HitOTM>() : nullptr;
        if (!number) {
            if (numberObject) engine::Destroy(numberObject);
            // A template without a HitOTM costs just that number, so otmHit may hold fewer than
            // OTM_HIT_COUNT entries.
            continue;
        }
        // Alternates between two positions: even indices get 0 and odd ones 0.04, used for both
        // offsets, so neighbouring numbers do not cover each other.
        const float offset = static_cast<float>(i % TankItem::HORIZONTAL_COUNT) * TankItem::Y_OFFSET;
        number->Setup(&numberObject->GetTransform(), offset, offset, this, item.tankTextTransform.Get());
        item.otmHit.emplace_back(number);
    }
    // Starts hidden; the first Update that finds the vehicle visible turns the marker on.
    marker->SetActive(false);
    return item;
}

const std::string& OtmManager::MarkerPrefabFor(const VehicleController& vehicle) const {
    return vehicle.IsEnemy() ? enemyOtmPrefab : friendOtmPrefab;
}

OtmManager::TankItem* OtmManager::FindItem(const VehicleController* vehicle) {
    if (!vehicle) return nullptr;
    for (TankItem& item : tankItemArray)
        if (item.tankController.Get() == vehicle) return &item;
    return nullptr;
}

// The text is refreshed before the number starts. Hits on vehicles without an item or a label are
// ignored.
void OtmManager::ShowTankHit(VehicleController* hittedTankController, int hitPoints) {
    TankItem* item = FindItem(hittedTankController);
    if (!item || !item->otm) return;
    item->UpdateText(playerCamera.Get());
    if (item->otm->Enabled()) item->ShowHit(hitPoints);
}

void OtmManager::HideOTM(VehicleController* tankCtrl) {
    if (TankItem* item = FindItem(tankCtrl)) item->HideWithDelay(1);
}

// Brigade war is decided first and overrides the rest: own side, or outlined enemies. Otherwise
// everyone is shown unless this is the veteran level with IsOTMEnabled off; there an enemy must be
// outlined and the own vehicle alive. The item's vehicle must exist, as it is dereferenced
// untested.
bool OtmManager::IsShownFor(const TankItem& item) const {
    const VehicleController& vehicle = *item.tankController;
    const bool ownSide = !vehicle.IsEnemy();
    if (TeamPlay::IsBrigadeWar()) return ownSide || vehicle.IsTankOutlined();
    if (!IsVeteranLegue || IsOTMEnabled) return true;
    GameManager* gm = GameManager::Instance();
    VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
    return ownSide || (vehicle.IsTankOutlined() && own && !own->IsDestroyed());
}

// Expects a live vehicle, text transform and main camera, which Update checks beforehand.
void OtmManager::UpdateGuiTextPositionAndVisibility(TankItem& item) {
    VehicleController* vehicle = item.tankController.Get();
    PlayerCamera* camera = playerCamera.Get();
    engine::Transform* followed = camera ? camera->Target() : nullptr;
    // The vehicle the camera follows gets no marker; it is recognised by its text transform being
    // the camera's target.
    if (!item.otmTrans || !vehicle->IsSpotted() || vehicle->IsDestroyed() || item.tankTextTransform.Get() == followed) {
        item.Hide();
        return;
    }
    const engine::Camera* view = mainCamera.Get();
    const engine::Vector3 point = item.tankTextTransform->Position();
    // Range is measured from the followed vehicle, or from the camera itself when nothing is
    // followed.
    const engine::Vector3 from = followed ? followed->Position() : view->GetTransform().Position();
    const float d2 = (point - from).SqrMagnitude();
    if (d2 > sqrCameraDistanceToCullOtm) {
        item.Hide();
        return;
    }
    const engine::Vector3 onView = view->WorldToViewportPoint(point);
    if (onView.x < 0 || onView.y < 0 || onView.z < 0) {
        item.Hide();
        return;
    }
    engine::Transform& marker = *item.otmTrans;
    // The marker is lifted by 0.025 of the viewport. The negated squared distance makes nearer
    // markers larger in depth: -100 at 10 m against -10000 at 100 m.
    GuiUtils::PlaceAtViewportPoint(marker, *view, {onView.x, onView.y + 0.025f, -d2});
    if (engine::Transform* shadow = item.otmShadowTrans.Get())
        GuiUtils::SetShadowPosition(shadow->GetGameObject(), marker.GetGameObject());
    item.UpdateText(camera);
    if (IsShownFor(item)) item.Show();
    else item.Hide();
}

void OtmManager::Update() {
    if (!Use || !mainCamera) return;
    const float now = engine::Time::TimeSinceStart();
    bool rebuild = false;
    for (TankItem& item : tankItemArray) {
        if (!item.tankController || !item.tankTextTransform || (item.tankController->isMine && !MagmaUsed)) {
            // Only noted here, because RefreshTankList replaces the list this loop is walking.
            rebuild = true;
            continue;
        }
        if (item.lastDelay != 0 && now >= item.lastHide + item.lastDelay) {
            item.lastDelay = item.lastHide = 0;
            item.must_hide = false;
        }
        UpdateGuiTextPositionAndVisibility(item);
        const engine::Text* label = item.otm.Get();
        if (item.numbersMayShow && label && label->Enabled()) {
            item.numbersMayShow = false;
            for (const auto& number : item.otmHit)
                if (const HitOTM* shown = number.Get(); shown && shown->IsVisible) {
                    item.numbersMayShow = true;
                    // The placement step returns before its text update when it hides the marker,
                    // so the text is kept current here while a number is visible.
                    item.UpdateText(playerCamera.Get());
                    break;
                }
        }
    }
    if (rebuild) RefreshTankList();
}

} // namespace zv
