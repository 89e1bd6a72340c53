#pragma once

#include <string>

namespace zv {

// A bot's tuning, as the bot manager hands it out by name. Only the distances around an enemy and
// the visibility extents are read in play; the goal layer reads the chances.
struct AISettings {
    std::string defaultGoal = "AIGoal_Guard";
    int probGuardGoesToAttack = 20;
    int probStopInGuard = 25;
    int probMoveInGuard = 50;
    int probFireInGuard = 60;
    int probReturnFireInGuard = 90;
    int probAttackGoesToGuard = 20;
    int probAttackFollow = 75;
    int probFireInAttack = 90;
    int probFireAtChasedEnemy = 90;
    int probFireAtNonChasedEnemy = 50;
    float shootingDispersion = 0.25f;
    float minDistanceToEnemy = 25;
    float maxDistanceToEnemy = 50;
    float visForwardExtent = 2;
    float visRightExtent = 1.5f;
    float visUpExtent = 1.5f;
    float visMinDistance = 15;
    float visMaxDistance = 350;
    float visLostTimeout = 5;
    float visDistanceTimeout = 4;
    float visConeAngle = 80;
};

} // namespace zv
