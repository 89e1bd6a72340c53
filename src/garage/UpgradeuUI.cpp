/*
 * Fills the panel for one upgrade kind and sells its next level. Setup copies the level, stat
 * range and price of the selected vehicle into members, and the drawing methods work from those
 * members alone, so they give right results only after Setup has set them. A purchase writes the
 * profile first, refreshes the menus around the panel and then runs Setup again, which makes the
 * stored level the single source of what is drawn.
 */
#include "garage/UpgradeuUI.h"

#include "backend/BackEndManager.h"
#include "core/AudioController.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "core/StringUtils.h"
#include "engine/Math.h"
#include "garage/TankUpgrades.h"
#include "garage/TankVR.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/MenuManager.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankSettings.h"

namespace zv {

namespace {
// The bar spans 31 units after an 8-unit lead-in, each unit one 45th of the fill.
constexpr float kBarUnits = 31.0f;
// Below the top level the fill stays under (31 + 8) / 45, about 0.87; SetEndLevel alone sets it to
// 1.
constexpr float kLeadInUnits = 8.0f;
constexpr float kFillPerUnit = 0.022222223f;
// Past this many units the value marker would cover the "max" caption.
constexpr int kMaxCaptionUnits = 16;

// An unset reference is skipped, so a panel that lacks some of its widgets still works.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
// Switches the widget's whole scene object, not just the component.
template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->GetGameObject().SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

// Has to run before Setup: with the default step of 0 the marker would not move along the bar.
void UpgradeuUI::Awake() { stepForMoveLabel = MarkerStep; }

// A kind outside the enum gives 0 for both ends of the range, which leaves the bar at its lead-in.
float UpgradeuUI::StatOf(TankUpgradeEnum kind, const TankSettings& settings) {
    switch (kind) {
    case TankUpgradeEnum::FirePower: return static_cast<float>(settings.ShellDamage());
    case TankUpgradeEnum::Protection: return static_cast<float>(settings.HP());
    case TankUpgradeEnum::Mobility: return static_cast<float>(settings.MaxSpeed());
    case TankUpgradeEnum::ViewRange: return static_cast<float>(settings.ViewRange());
    case TankUpgradeEnum::Crew: return settings.ShotsPerMinute();
    }
    return 0;
}

// Asks for the vehicle selected now, not for tankId_; inside Setup the two agree because tankId_
// has just been copied from the selection.
int UpgradeuUI::GetNumberUpgrades(TankUpgradeEnum kind) const {
    return TankUpgradeManager(PropertiesManager::SelectedTankId()).GetMaxLevel(kind);
}

int UpgradeuUI::GetPriceUpgradeNumber(TankUpgradeEnum kind, int level) const {
    return TankUpgradeManager(PropertiesManager::SelectedTankId()).GetPrice(kind, level);
}

void UpgradeuUI::Setup() {
    HVDebug::Log("Setup Upgrade");
    tankId_ = PropertiesManager::SelectedTankId();
    TankUpgrades tankUpgrades(tankId_);
    Tank& tank = TankManager::Instance().GetTank(tankId_);
    UpgradeLevel = tankUpgrades.Level(upgrade);
    // A vehicle the catalogue does not know has prices but nothing to raise: it sells no level.
    maxLevel_ = TankManager::Instance().IsTankIdValid(tankId_) ? GetNumberUpgrades(upgrade) : 0;
    minUpgrade = StatOf(upgrade, tank.StartSettings());
    maxUpgrade = StatOf(upgrade, tank.MaxSettings());
    UpgradePrice = GetPriceUpgradeNumber(upgrade, UpgradeLevel + 1);
    SetText(barUnitValueLabel, "max " + StringUtils::ToUpgrade(maxUpgrade));
    // The price comes before the level: SetUpgradesPrice may show the buy button, and at the top
    // level SetUpgradeLevel must be able to hide it again.
    SetUpgradesPrice(UpgradePrice);
    SetUpgradeLevel();
    setUpgradeLabel();
}

void UpgradeuUI::SetUpgradesPrice(int price) {
    SetText(costValueLabel, StringUtils::ToMoney(price));
    Show(equipButton, UserManager::Coins() >= price);
}

float UpgradeuUI::StepPerLevel() const {
    return maxLevel_ > 0 ? (maxUpgrade - minUpgrade) / static_cast<float>(maxLevel_) : 0.0f;
}

// Values between the two settings records are interpolated evenly: a range of 100 to 200 over 10
// levels gives 140 at level 4.
float UpgradeuUI::GetActualValue() const { return minUpgrade + static_cast<float>(UpgradeLevel) * StepPerLevel(); }

// At the top level this runs one step past maxUpgrade, 210 in a range of 100 to 200 over 10
// levels; setUpgradeLabel still writes it, but SetEndLevel has hidden valueWillBe by then.
float UpgradeuUI::GetNextValue() const { return minUpgrade + StepPerLevel() * static_cast<float>(UpgradeLevel + 1); }

void UpgradeuUI::SetMarkerX(float x) {
    if (engine::SceneObject* marker = valueIsAndWillBe.Get()) {
        engine::Vector3 p = marker->GetTransform().LocalPosition();
        p.x = x;
        marker->GetTransform().SetLocalPosition(p);
    }
}

void UpgradeuUI::SetUpgradeLevel() {
    if (UpgradeLevel >= maxLevel_) {
        SetEndLevel();
        return;
    }
    engine::Text* after = willBeLabel.Get();
    engine::SceneObject* arrows = willBeArrows.Get();
    // Hidden arrows mean the panel last showed a completed kind. The widgets must come back before
    // the caption check below, because SetNotEndLevel shows the caption again.
    if ((after && !after->GetGameObject().ActiveSelf()) || (arrows && !arrows->ActiveSelf())) SetNotEndLevel();
    const float span = maxUpgrade - minUpgrade;
    // A kind whose stat does not grow has nowhere to move: its bar stays at the lead-in.
    const int units = span != 0.0f ? engine::Mathf::TruncateToInt((GetActualValue() - minUpgrade) / span * kBarUnits) : 0;
    if (units > kMaxCaptionUnits) Show(barUnitValueLabel, false);
    // With a range of 100 to 200 and a value of 140, 0.4 * 31 is cut to 12 units: the fill is 20 /
    // 45, about 0.44, and the marker stands at 11 steps, about 175.
    if (engine::Image* bar = progressIs.Get()) bar->FillAmount((static_cast<float>(units) + kLeadInUnits) * kFillPerUnit);
    SetMarkerX(static_cast<float>(units - 1) * stepForMoveLabel);
}

void UpgradeuUI::SetEndLevel() {
    Show(valueWillBe, false);
    Show(willBeArrows, false);
    Show(fragmentBar, false);
    Show(barUnitValueLabel, false);
    Show(costValueLabel, false);
    Show(costLabel, false);
    if (engine::Image* bar = progressIs.Get()) bar->FillAmount(1.0f);
    // This lies farther right than the formula in SetUpgradeLevel reaches, matching the full bar.
    SetMarkerX(stepForMoveLabel * 32.0f + 2.0f);
    ShowFullUpgrade();
}

void UpgradeuUI::ShowFullUpgrade() {
    Show(costLabel, false);
    Show(equipButton, false);
    Show(fullUpgrade, true);
    Show(fullUpgradeButton, true);
}

// Leaves equipButton alone, since its visibility depends on the coins and SetUpgradesPrice has
// already decided it.
void UpgradeuUI::SetNotEndLevel() {
    Show(valueWillBe, true);
    Show(willBeArrows, true);
    Show(willBeLabel, true);
    Show(fragmentBar, true);
    Show(barUnitValueLabel, true);
    Show(costValueLabel, true);
    Show(costLabel, true);
    Show(fullUpgrade, false);
    Show(fullUpgradeButton, false);
}

void UpgradeuUI::setUpgradeLabel() {
    SetText(ratingIs, TankVR::ToUiNumber(TankVR(tankId_).CurrentVR()));
    SetText(ratingWillBe, TankVR::ToUiNumber(GetNextVR()));
    SetText(isLabel, StringUtils::ToUpgrade(GetActualValue()));
    const float next = GetNextValue();
    // When the next level reaches the maximum, the caption would repeat the same number. With two
    // levels, level 1 puts the bar at 15 units, below the caption limit, so this check is the one
    // that hides it.
    if (next >= maxUpgrade) Show(barUnitValueLabel, false);
    SetText(willBeLabel, StringUtils::ToUpgrade(next));
}

// The rating depends on the total of purchased levels, not on the kind raised. At the top level
// the call also refreshes the bottom menu, so each Setup of a completed kind does so too.
float UpgradeuUI::GetNextVR() {
    TankVR vr(tankId_);
    if (UpgradeLevel >= maxLevel_) {
        if (MenuManager* menu = MenuManager::Instance()) menu->RefreshBottomMenu();
        return vr.CurrentVR();
    }
    // The rating one level on, reckoned without writing that level to the store and back: a stop
    // between the two writes would leave a level nobody paid for.
    return MathUtils::Round1(TankVR::CalcVR(vr.MinVR(), TankUpgrades(tankId_).TotalPurchasedUpgrades() + 1));
}

void UpgradeuUI::OnClickEquipButton() {
    if (UpgradeLevel >= maxLevel_) {
        if (MenuManager* menu = MenuManager::Instance()) menu->RefreshBottomMenu();
        return;
    }
    // The button hides when the coins do not cover the price, but a tap may arrive before it does.
    const int price = UpgradePrice;
    if (UserManager::Coins() < price) {
        HVDebug::LogWarning("Upgrade refused: the price is above the balance", price);
        // The price is unchanged; the call compares it with the current balance again and so hides
        // the button.
        SetUpgradesPrice(price);
        return;
    }
    const int level = UpgradeLevel + 1;
    // Kept in a local because Setup below overwrites UpgradeLevel, while the achievement step at
    // the end still needs to know whether this purchase was the last level.
    const bool completed = level >= maxLevel_;
    if (completed) {
        if (BottomPanelController* bottom = BottomPanelController::Instance())
            bottom->PlayParticleBurst(static_cast<int>(upgrade));
        if (AudioController* audio = AudioController::Instance()) audio->PlayUpgradeComplete();
    }
    // The level and its price change together, so a stop leaves the old profile or the new one.
    UserSettings::ChangeProfile([&] {
        TankUpgrades(tankId_).SetLevel(upgrade, level);
        UserManager::SubCoins(price);
    });
    // The menus are refreshed after the profile change, so that they can read the new level and
    // balance.
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->RefreshMenu();
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshVRLabel();
    Setup();
    if (BackEndManager* backend = BackEndManager::Instance()) backend->IsUploadUpgradesToBackend = false;
    if (completed)
        if (AchievementController* achievements = AchievementController::Instance()) achievements->DoFullUpgradeStep();
}

} // namespace zv
