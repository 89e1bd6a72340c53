/*
 * Drives a main fill that shows the health after a hit and a trailing fill that is animated behind
 * it. Two timestamps steer the trailing part: one limits how often its animation starts, the other
 * holds its fill back shortly after a hit.
 */
#include "match_hud/EnemyHealthBarController.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"

namespace zv {

void EnemyHealthBarController::SetProgress(float hp, float maxHP, float damage, engine::Color color, int actual_drone_ID) {
    const float now = engine::Time::TimeSinceStart();
    const float full = maxHP > 0 ? hp / maxHP : 0.0f;
    // With 80 of 100 points and 20 damage, full is 0.8 and main 0.6.
    const float main = maxHP > 0 ? full - damage / maxHP : 0.0f;
    if (progressbar) {
        progressbar->FillAmount(main);
        if (progressbar->color != color) progressbar->color = color;
    }
    if (partProgressbar && now - startAnimationTime >= animationDelay) {
        engine::Color faded = partProgressbar->color;
        faded.a = 0;
        partProgressbar->color = faded;
    }
    if (main > 0) SetPartProgress(full);
    // Stored after the trailing fill was handled, so that fill is judged by the previous hit. A
    // hit on a newly targeted vehicle does not count.
    if (damage > 0 && actual_drone_ID == actualDroneID) lastShotTime = now;
    actualDroneID = actual_drone_ID;
}

void EnemyHealthBarController::SetPartProgress(float value) {
    const float now = engine::Time::TimeSinceStart();
    if (now - startAnimationTime < animationDelay) return;
    startAnimationTime = now;
    if (!partProgressbar) return;
    if (now - lastShotTime >= delayToChangePartProgress) partProgressbar->FillAmount(value);
    // The animation starts even when the fill was held back.
    if (auto* animator = partProgressbar->GetGameObject().GetComponent<engine::Animator>()) animator->Play(PartAnimationState);
}

} // namespace zv
