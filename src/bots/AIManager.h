#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class AIController;
class VehicleController;

// The match's register of bots, made on first use.
class AIManager {
public:
    static AIManager& Instance();

    // Registers the bot once and makes every joined vehicle a path-finding obstacle.
    void AddAIController(VehicleController* tankCtrlr, AIController* aiController);
    void MakeAllTanksAiObstacle();
    // A point on the horizontal circle around the reference, its height kept: angle uniform over
    // the circle, radius uniform between the two distances.
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance, float maxDistance);

    struct Entry {
        engine::Ref<VehicleController> tankController;
        engine::Ref<AIController> aiController;
    };
    const std::vector<Entry>& Bots() const { return bots; }

private:
    std::vector<Entry> bots;
};

} // namespace zv
