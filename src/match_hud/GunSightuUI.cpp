/*
 * Drives the readouts of one gun sight from the vehicle given to Setup; without a vehicle,
 * UpdateGui does nothing. A refresh goes through reload, hit points, speed and, for salvo guns,
 * the shots left. Reload progress also reaches the fire buttons of the HUD panel, and speed
 * reaches the stretching reticle through GameGuiManager. The salvo counter on the vehicle ties the
 * parts together: the reload display waits while shots remain, and a full reload bar sets the
 * counter to zero.
 */
#include "match_hud/GunSightuUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameObjectUtils.h"
#include "core/TextForms.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GuiUtils.h"
#include "vehicles/VehicleController.h"
#include "weapons/Weapon.h"

namespace zv {

namespace {
// Both limits are exclusive: 450 of 1000 hit points give 0.45 and the medium colour, and a share
// of exactly 0.6 is still medium.
constexpr float hpFullShare = 0.6f;
constexpr float hpMediumShare = 0.3f;

// The share of a weapon that is ready: reload progress, else 1 for a ready single-shot weapon,
// else the share of continuous-fire time left. A weapon without a reload time is ready.
float Progress(const Weapon& w) {
    const float reload = w.GetReloadTime();
    // Remaining time counts down while progress counts up: a 5 second reload with 2 seconds left
    // gives 0.4 here and 0.6 as the result.
    const float reloading = reload > 0 ? w.GetReloadTimeRemaining() / reload : 0.0f;
    if (reloading > 0) return 1 - reloading;
    const float continuous = w.GetRemainingTimeToContinuousFire();
    // -1 is a marker and not a time, so it must be caught before the division; below, 1.5 seconds
    // left of 3 give 0.5.
    if (continuous == -1) return 1;
    return w.BurstFireDuration > 0 ? continuous / w.BurstFireDuration : 1.0f;
}
} // namespace

void GunSightuUI::Start() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gameNguiCtrl = gui->gameNguiController;
}

// Start may have found no GUI manager, so the lookup is repeated until it yields a panel. The
// result can still be null.
GameNguiController* GunSightuUI::Panel() {
    if (!gameNguiCtrl)
        if (GameGuiManager* gui = GameGuiManager::Instance()) gameNguiCtrl = gui->gameNguiController;
    return gameNguiCtrl.Get();
}

// Passing null detaches the sight. The lastSet values stay as they are; Reset is what forces new
// texts for another vehicle.
void GunSightuUI::Setup(VehicleController* vehicle) {
    tankCtrl = vehicle;
    if (!vehicle) return;
    // The sprite holds ShotsInSprite shots, so a salvo of 3 with the default 6 fills half of it.
    // Whole-number division would give 0, hence the casts.
    const float salvo = static_cast<float>(vehicle->numberOfShotsInBurst) / static_cast<float>(ShotsInSprite);
    if (BurstFull && BurstEmpty) {
        BurstFull->FillAmount(salvo);
        BurstEmpty->FillAmount(salvo);
    }
    if (vehicle->EnableBurstFire) {
        // Marks the salvo as spent. UpdateReloadTime returns early while shots remain, so this
        // lets the reload display run until a full bar sets the counter back to 0.
        vehicle->ActiveShot(vehicle->numberOfShotsInBurst);
        if (BurstFull) GameObjectUtils::Activate(&BurstFull->GetGameObject());
        if (BurstEmpty) GameObjectUtils::Activate(&BurstEmpty->GetGameObject());
    }
}

// lastSetRemainingTime can stay, because UpdateReloadTime skips only when both times match, and
// the reload time no longer does.
void GunSightuUI::Reset() {
    lastSetReloadTime = NotShown;
    lastSetTankCurrHP = NotShown;
    lastSetSpeed = static_cast<int>(NotShown);
}

bool GunSightuUI::IsActive() const { return GetGameObject().ActiveSelf(); }

void GunSightuUI::Activate() { GameObjectUtils::Activate(GetGameObject()); }

void GunSightuUI::DeActivate() { GameObjectUtils::DeActivate(GetGameObject()); }

// Falls back to this object's own position when there is no GunSight image. The depth is dropped
// to give a flat screen point.
engine::Vector3 GunSightuUI::ResolveGunSightScreenPointForRaycast() const {
    engine::Vector3 p = GunSight ? GuiUtils::GetScreenPointOfCenteredGuiTexture(*GunSight) : GetTransform().Position();
    p.z = 0;
    return p;
}

void GunSightuUI::UpdateGui() {
    if (!tankCtrl) return;
    UpdateReloadTime();
    UpdateMyTankHP();
    UpdateSpeed();
    if (tankCtrl->EnableBurstFire) UpdateBurstShots();
}

void GunSightuUI::UpdateReloadTime() {
    // UpdateReloadProgress uses the panel without testing it, so this check has to stay ahead of
    // that call.
    if (!reloadTime || !Panel()) return;
    VehicleController& v = *tankCtrl;
    // Shots of the salvo remain: the gun is not reloading.
    if (v.EnableBurstFire && v.ActiveShot() < v.numberOfShotsInBurst) return;
    const float remaining = v.GetProjectileReloadTimeRemaining();
    const float continuous = v.GetRemainingTimeToContinuousFire();
    if (remaining == lastSetReloadTime && continuous == lastSetRemainingTime) return;
    lastSetReloadTime = remaining;
    lastSetRemainingTime = continuous;
    // The time changes every frame, its tenths only every few.
    std::string text = TextForms::Fixed(remaining, 1) + "s";
    if (reloadTime->GetText() != text) reloadTime->SetText(std::move(text));
    // Runs on a change of either time, not just of the shown tenths, so the bars keep moving
    // between two texts.
    if (!reloadTimeIndicator.empty()) UpdateReloadProgress();
}

void GunSightuUI::ShowOnImage(std::size_t index, float value) {
    if (index < reloadTimeIndicator.size()) SetProgressInFire(reloadTimeIndicator[index].Get(), value);
}

void GunSightuUI::UpdateReloadProgress() {
    VehicleController& v = *tankCtrl;
    GameNguiController* panel = Panel();
    const std::vector<WeaponPoint>& hubs = v.WeaponHubs;
    // p has three slots, so a fourth hub would overrun it. The weapons are all tested before
    // anything is drawn, since the loop below dereferences each one.
    if (hubs.empty() || hubs.size() > 3) return;
    for (const WeaponPoint& hub : hubs)
        if (!hub.weapon) return;
    float p[3] = {};
    for (std::size_t i = 0; i < hubs.size(); ++i) p[i] = Progress(*hubs[i].weapon);
    if (hubs.size() == 1) {
        panel->UpdateFireButtonIndicator(p[0]);
        // A single weapon drives all the images, whereas with two or three hubs image i belongs to
        // hub i.
        for (auto& image : reloadTimeIndicator) SetProgressInFire(image.Get(), p[0]);
        return;
    }
    const WeaponType t0 = hubs[0].weaponType, t1 = hubs[1].weaponType;
    if (hubs.size() == 2) {
        // The common button follows the weapon closest to ready: 0.4 and 0.7 give 0.7.
        panel->UpdateFireButtonIndicator(std::max(p[0], p[1]));
        if (v.GetCountWeaponType() > 1) {
            panel->UpdateFireButtonIndicator(t0, p[0]);
            panel->UpdateFireButtonIndicator(t1, p[1]);
        }
        ShowOnImage(0, p[0]);
        ShowOnImage(1, p[1]);
        return;
    }
    const WeaponType t2 = hubs[2].weaponType;
    panel->UpdateFireButtonIndicator(std::max({p[0], p[1], p[2]}));
    const int types = v.GetCountWeaponType();
    // With two types spread over three hubs, just one of the comparisons below holds. For types A,
    // B, A with progress 0.4, 1 and 0.7, t2 equals t0, so A gets 0.7 and B gets 1.
    if (types == 2) {
        // The two hubs that share a type drive its indicator together; the third shows its own.
        if (t1 == t0) {
            panel->UpdateFireButtonIndicator(t0, std::max(p[0], p[1]));
            panel->UpdateFireButtonIndicator(t2, p[2]);
        }
        if (t2 == t0) {
            panel->UpdateFireButtonIndicator(t0, std::max(p[0], p[2]));
            panel->UpdateFireButtonIndicator(t1, p[1]);
        }
        if (t2 == t1) {
            panel->UpdateFireButtonIndicator(t1, std::max(p[1], p[2]));
            panel->UpdateFireButtonIndicator(t0, p[0]);
        }
    } else if (types == 3) {
        panel->UpdateFireButtonIndicator(t0, p[0]);
        panel->UpdateFireButtonIndicator(t1, p[1]);
        panel->UpdateFireButtonIndicator(t2, p[2]);
    }
    for (std::size_t i = 0; i < 3; ++i) ShowOnImage(i, p[i]);
}

// A full bar means the salvo is ready again.
void GunSightuUI::SetProgressInFire(engine::Image* image, float value) {
    if (!image) return;
    // The exact comparison works because Progress returns a literal 1 for a ready weapon. Reaching
    // it also resets the salvo counter, so this drawing method changes state that UpdateReloadTime
    // and UpdateBurstShots read.
    if (value != 1) {
        image->color = colorEmpty;
        image->FillAmount(value);
        return;
    }
    image->color = colorFull;
    image->FillAmount(1);
    if (tankCtrl) tankCtrl->ActiveShot(0);
}

void GunSightuUI::UpdateMyTankHP() {
    if (!tankHP) return;
    VehicleController& v = *tankCtrl;
    const int current = v.CurrentHP();
    // Only the current hit points are compared, so a new maximum appears with their next change or
    // after Reset.
    if (static_cast<float>(current) == lastSetTankCurrHP) return;
    lastSetTankCurrHP = static_cast<float>(current);
    tankHP->SetText(std::to_string(current) + "/" + std::to_string(v.MaxHP()));
    if (HpIndicator.empty()) return;
    // Without a maximum the bar reads empty.
    const float share = v.MaxHP() > 0 ? static_cast<float>(current) / static_cast<float>(v.MaxHP()) : 0.0f;
    const engine::Color colour = share > hpFullShare ? HPcolorFull : (share > hpMediumShare ? HPcolorMedium : HPcolorEmpty);
    for (auto& image : HpIndicator) {
        if (!image) continue;
        image->color = colour;
        image->FillAmount(share);
    }
}

void GunSightuUI::UpdateSpeed() {
    if (!speed) return;
    VehicleController& v = *tankCtrl;
    const float current = v.CurrentSpeed();
    // Comes before the whole-number test: the reticle needs small changes too, such as 12.2 to
    // 12.8, which leave the text alone.
    if (GameGuiManager* gui = GameGuiManager::Instance())
        gui->SetSpeedAspectGunSinghtIndicator(v.maxSpeed > 0 ? current / static_cast<float>(v.maxSpeed) : 0.0f);
    // Truncation goes towards zero: 12.9 shows 12, and -0.5 shows 0.
    const int whole = engine::Mathf::TruncateToInt(current);
    if (whole == lastSetSpeed) return;
    lastSetSpeed = whole;
    speed->SetText(std::to_string(whole) + TextKmh);
}

void GunSightuUI::UpdateBurstShots() {
    if (!BurstFull) return;
    const VehicleController& v = *tankCtrl;
    // After 1 shot of a salvo of 4, with 6 shots in the sprite, 3 / 6 leaves it half filled.
    // BurstEmpty keeps its fill from Setup, so the difference between the two images is the spent
    // shots.
    BurstFull->FillAmount(static_cast<float>(v.numberOfShotsInBurst - v.ActiveShot()) / static_cast<float>(ShotsInSprite));
}

} // namespace zv
