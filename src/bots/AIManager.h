#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bots/AISettings.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

class AIController;
class VehicleController;

// A place the bots head for: the disc of this radius around its object.
class AICheckpoint : public engine::Component {
public:
    float Radius = 10;
};

// The bot layer of a scene: registers the bot controllers and the vehicles they know, starts the
// bots when the match starts, keeps the checkpoints under it and the named bot settings, and
// answers the controllers' questions for target positions.
class AIManager : public engine::Component {
public:
    static constexpr float TankIsNearByDistance = 20;

    struct Settings {
        std::shared_ptr<AISettings> settings;
        std::string name;
    };
    // A chance that can be tossed at most once per pause.
    struct Chance {
        Chance(float chance, float pause) : _chance(chance), _pause(pause) {}
        float _chance;
        float _pause;
        float _time = 0;
        // 0 within the pause of the last toss, else 1 for a hit and -1 for a miss.
        int Toss();
    };

    // The scene's manager, none in a scene without one.
    static AIManager* Instance();

    std::vector<Settings> settings;

    void Awake() override;
    void Start() override;
    // The goal layer's step, one controller in turn each frame for its goal and for its proximity
    // list. It waits for isSetupReady, which nothing sets: the bots play by their rules alone.
    void Update() override;
    void OnDestroy() override;

    // After a guard goal an attack goal, otherwise a guard goal, handed to the controller.
    void AssignNewGoal(AIController* controller);
    // The next controller in turn knows every other joined vehicle of the match that stands within
    // 15 m of it on the ground plane.
    void CheckProximity();

    // Registers the bot once, and its vehicle once among the known vehicles.
    void AddAIController(VehicleController* tankCtrlr, AIController* aiController);
    // The known vehicles become the match's joined vehicles. A copy: the match's list belongs to its
    // scene, and a bot registered later must not write into it.
    void RefreshTankList(const std::vector<engine::Ref<VehicleController>>& tankControllers);
    void MakeAllTanksAiObstacle();
    void StartPlayers();
    // The settings of the first entry of that name; none when there is none.
    std::shared_ptr<AISettings> GetSettings(const std::string& name) const;
    void UpdateCheckpointsList();
    // The first component of the class in the tree, depth-first: the object, then each child's tree.
    template <class T>
    static T* FindComponent(engine::Transform* transform);

    engine::Vector3 ResolveRandomCheckPointPosition(AIController* controller, bool testCurrentCheckpoint = false);
    engine::Vector3 GetAnyRandomEnemyPos(AIController* aiCtrlr, bool mustBeSpotted);
    engine::Vector3 GetAnySpottedEnemyPosition(AIController* aiCtrlr) { return GetAnyRandomEnemyPos(aiCtrlr, true); }
    engine::Vector3 GetAnyLiveEnemyPosition(AIController* aiCtrlr) { return GetAnyRandomEnemyPos(aiCtrlr, false); }
    std::vector<VehicleController*> GeShuffledtTankList();
    engine::Vector3 FindNewTargetPos(AIController* aiController);
    bool IsAnyLiveTankNearby(VehicleController* aiTankCtrl);
    static bool GetChance(float chancePct);

    // A point on the horizontal circle around the reference, at the reference's height: the angle
    // drawn first, uniform over the circle, then the distance, uniform between the two.
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector3 refPosition, float distance);
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance, float maxDistance);
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector2 refPosition, float minDistance, float maxDistance);
    static engine::Vector3 GenerateRandomPositionAround(VehicleController* vehicle, float minDistance, float maxDistance);
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector2 refPosition, AIController* controller);
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector3 refPosition, AIController* controller);
    static engine::Vector3 GenerateRandomPositionAround(VehicleController* vehicle, AIController* controller);

    // ---- Ground-plane geometry: (x, z) of the world as (x, y).
    // A line drawn for debugging. Nothing is drawn: the lines are kept, the newest last, so that a
    // run can be inspected.
    struct DebugLine {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color;
    };
    static constexpr std::size_t MaxDebugLines = 1024;
    static engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.z}; }
    static void DebugDrawLine(engine::Vector2 p1, engine::Vector2 p2, float y, engine::Color color);
    static const std::vector<DebugLine>& DebugLines();
    // The rectangle reaches extent.x along the forward axis and extent.y along the right axis,
    // both ways from the position.
    static bool PointInTank(engine::Vector2 point, engine::Vector2 tankPosition, engine::Vector2 tankForward,
                            engine::Vector2 tankRight, engine::Vector2 extent);
    static bool PointInTank(engine::Vector2 point, const VehicleController& tank, engine::Vector2 extent);
    // The ray from p1 towards p2, no further than p2, against the segment s1-s2; the hit's distance
    // from p1.
    static bool LineLineIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 s1, engine::Vector2 s2,
                                     float& hitDistance);
    // Where the ray from p1 towards p2 first enters the vehicle's rectangle; p1 itself when it
    // starts inside.
    static bool LineTankIntersection(engine::Vector2 p1, engine::Vector2 p2, const VehicleController& tank,
                                     engine::Vector2 extent, engine::Vector2& hitPoint);

    const std::vector<engine::Ref<AIController>>& AIControllers() const { return _aiControllers; }
    const std::vector<engine::Ref<AICheckpoint>>& Checkpoints() const { return _checkpoints; }
    const std::vector<engine::Ref<VehicleController>>& TankControllers() const { return _tankCtrls; }

private:
    static engine::Vector3 _GenerateRandomPositionAround(engine::Vector3 ref, float minDistance, float maxDistance);
    std::vector<engine::Ref<AIController>> _aiControllers;
    std::vector<engine::Ref<AICheckpoint>> _checkpoints;
    std::vector<engine::Ref<VehicleController>> _tankCtrls;
    int _checkGoalTankIndex = 0;
    bool isSetupReady = false;
    int _checkProximity = 0;
    static constexpr float _checkProximityDistance = 15;
};

template <class T>
T* AIManager::FindComponent(engine::Transform* transform) {
    if (!transform) return nullptr;
    if (T* found = transform->GetGameObject().template GetComponent<T>()) return found;
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (T* found = FindComponent<T>(transform->GetChild(i))) return found;
    return nullptr;
}

} // namespace zv
