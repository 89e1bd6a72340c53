/*
 * Runs a flag's countdown and switches between its three visuals. StartCount shows the ring and
 * stamps the time, Update turns the elapsed share into the number on the ring, and at the end it
 * reports to CtfManager, whose answer comes back through SetFlag. SetFlag or StopCount can also
 * cut a count short.
 */
#include "match/CtfFlag.h"

#include <cstdio>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "match/CtfManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
void Show(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
} // namespace

void CtfFlag::Start() { EndCount(); }

void CtfFlag::EndCount() {
    startTime = 0;
    SetFill(0);
    IsActiveCount = false;
}

void CtfFlag::StartCount(float timeCount, DeductType type) {
    DisableAllFlag();
    Show(Ring, true);
    timeDelay = timeCount;
    startTime = engine::Time::TimeSinceStart();
    IsActiveCount = true;
    deductType = type;
}

void CtfFlag::SetFlag(FlagType type) {
    DisableAllFlag();
    switch (type) {
    case FlagType::Tank:
        Show(FlagInTank, true);
        EndCount();
        break;
    case FlagType::Portal:
        Show(Flag, true);
        EndCount();
        break;
    case FlagType::Deduct:
        Show(Ring, true);
        break;
    }
}

void CtfFlag::DisableAllFlag() {
    Show(Flag, false);
    Show(FlagInTank, false);
    Show(Ring, false);
}

FlagType CtfFlag::GetFlagType() const {
    // Read back from the scene objects, not from a stored state; with none of them active the
    // answer is Portal.
    if (Ring && Ring->ActiveSelf()) return FlagType::Deduct;
    if (FlagInTank && FlagInTank->ActiveSelf()) return FlagType::Tank;
    return FlagType::Portal;
}

void CtfFlag::SetFill(float value) {
    actualFill = value;
    if (!LeftSideFlag) return;
    // The added 1 rounds a part second up: with timeDelay 4 and value 0.3, 4 - 1.2 + 1 = 3.8 shows
    // "03" while 2.8 seconds remain.
    const int secondsLeft = engine::Mathf::TruncateToInt(timeDelay - timeDelay * value + 1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", secondsLeft);
    LeftSideFlag->SetText(digits);
}

void CtfFlag::StopCount() { EndCount(); }

void CtfFlag::RestartCount() { startTime = engine::Time::TimeSinceStart(); }

void CtfFlag::Update() {
    if (!IsActiveCount) return;
    const float now = engine::Time::TimeSinceStart();
    if (now < startTime + timeDelay) {
        SetFill(timeDelay > 0 ? (now - startTime) / timeDelay : 1.0f);
        return;
    }
    // Ended before the report, so one count reports once and a count started during the report is
    // not wiped; deductType survives EndCount.
    EndCount();
    if (CtfManager* ctf = CtfManager::Instance()) ctf->DeductFlagIsCompleted(IsEnemyFlag, deductType);
}

} // namespace zv
