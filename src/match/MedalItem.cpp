/*
 * Shows one medal with its texts and count, and drives its animations. The count comes from one of
 * two sources: whole steps of a lifetime total when MedalUsePercents is set, otherwise a counter
 * kept in the profile. Setup reads the source afresh on each call, so it can be repeated whenever
 * the figures may have changed. Hide and Load move back and forth through the animations by way of
 * two shared flags.
 */
#include "match/MedalItem.h"

#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

const char* ToString(MedalType type) {
    switch (type) {
    case MedalType::Battles: return "Battles";
    case MedalType::Wins: return "Wins";
    case MedalType::Kills: return "Kills";
    case MedalType::TankCount: return "TankCount";
    case MedalType::Damage: return "Damage";
    case MedalType::Executioner: return "Executioner";
    case MedalType::AceGunner: return "AceGunner";
    case MedalType::TankKiller: return "TankKiller";
    case MedalType::Defender: return "Defender";
    }
    return "Battles";
}

void MedalItem::Awake() {
    anim = GetComponent<engine::Animator>();
    Setup();
}

int MedalItem::StepCount() const {
    // The scene promises at least 1; a slip there must not divide by zero.
    return MaxStepCount < 1 ? 1 : MaxStepCount;
}

// The medals counted in the profile have no lifetime total and give 0 here.
int MedalItem::LifetimeTotal() const {
    TankManager& tanks = TankManager::Instance();
    switch (TypeOfMedal) {
    case MedalType::Battles: return tanks.GetAllBattles();
    case MedalType::Wins: return tanks.GetAllWinBattles();
    case MedalType::Kills: return tanks.GetAllKillsTank();
    case MedalType::TankCount: return tanks.PurchasedTanks();
    case MedalType::Damage: return tanks.GetAllDamage();
    default: return 0;
    }
}

int MedalItem::CheckMedalCount() const {
    // Integer division keeps only completed steps: a total of 250 with a step of 100 gives 2.
    if (MedalUsePercents) return LifetimeTotal() / StepCount();
    switch (TypeOfMedal) {
    case MedalType::Executioner: return PropertiesManager::MedalExecutioner();
    case MedalType::AceGunner: return PropertiesManager::MedalAceGunner();
    case MedalType::TankKiller: return PropertiesManager::MedalTankKiller();
    case MedalType::Defender: return PropertiesManager::MedalDefender();
    default: return 0;
    }
}

// What is missing to the next step: 250 with a step of 100 leaves 50. On an exact multiple such as
// 200 it is a full 100, not 0.
int MedalItem::CheckMedalPercent() const { return StepCount() - LifetimeTotal() % StepCount(); }

void MedalItem::Setup() {
    if (engine::Text* title = TitleText.Get(); title && !Title.empty()) title->SetText(Title);
    if (engine::Text* description = DescriptionText.Get(); description && !Description.empty())
        description->SetText(Description);
    const int count = CheckMedalCount();
    engine::Text* countText = MedalCount.Get();
    if (MedalUsePercents) {
        if (CheckMedalPercent() < 1) return;
        // In this mode only the number is hidden before the first completed step; the image is
        // left as it is.
        if (count < 1) {
            if (countText) countText->GetGameObject().SetActive(false);
            return;
        }
        if (countText) {
            countText->GetGameObject().SetActive(true);
            countText->SetText(std::to_string(count));
        }
        return;
    }
    if (count < 1) {
        if (engine::SceneObject* image = MedalImage.Get()) image->SetActive(false);
        if (countText) {
            countText->SetText(std::to_string(count));
            countText->GetGameObject().SetActive(false);
        }
        return;
    }
    // An earlier call with a count of 0 may have switched the image off, so it is switched on
    // again explicitly.
    if (engine::SceneObject* image = MedalImage.Get()) image->SetActive(true);
    if (countText) {
        countText->GetGameObject().SetActive(true);
        countText->SetText(std::to_string(count));
    }
}

void MedalItem::SetState(int value) {
    // Without an animator nothing plays, yet the flags in Hide and Load still change.
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(STATE_NAME, value);
}

void MedalItem::PlayLoadAnimation() { SetState(LOAD); }
void MedalItem::PlayLoadBackAnimation() { SetState(LOAD_BACK); }
void MedalItem::PlayHideAnimation() { SetState(HIDE); }
void MedalItem::PlayHideBackAnimation() { SetState(HIDE_BACK); }

// Advances one stage per call. Starting with both flags false, Hide, Hide, Load, Load plays LOAD,
// HIDE, HIDE_BACK, LOAD_BACK and ends with both false again.
void MedalItem::Hide() {
    if (showed) {
        PlayHideAnimation();
        hided = true;
    } else {
        PlayLoadAnimation();
        showed = true;
    }
}

void MedalItem::Load() {
    // The later stage is undone first, so hided is tested before showed is touched.
    if (hided) {
        PlayHideBackAnimation();
        hided = false;
    } else {
        PlayLoadBackAnimation();
        showed = false;
    }
}

} // namespace zv
