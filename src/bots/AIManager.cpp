#include "bots/AIManager.h"

#include <algorithm>
#include <cmath>

#include "bots/AIController.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AIManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}
} // namespace

AIManager* AIManager::Instance() { return state.instance.Get(); }

void AIManager::Awake() {
    state.instance = this;
    _aiControllers.clear();
}

void AIManager::Start() { UpdateCheckpointsList(); }

void AIManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void AIManager::AddAIController(VehicleController* tankCtrlr, AIController* aiController) {
    if (!aiController || Contains(_aiControllers, aiController)) return;
    _aiControllers.emplace_back(aiController);
    if (tankCtrlr && !Contains(_tankCtrls, tankCtrlr)) {
        _tankCtrls.emplace_back(tankCtrlr);
        MakeAllTanksAiObstacle();
    }
}

void AIManager::RefreshTankList(const std::vector<engine::Ref<VehicleController>>& tankControllers) {
    _tankCtrls = tankControllers;
    if (!_aiControllers.empty()) MakeAllTanksAiObstacle();
}

void AIManager::MakeAllTanksAiObstacle() {
    for (const auto& vehicle : _tankCtrls)
        if (VehicleController* v = vehicle.Get()) v->AddAiDynamicObstacle();
}

void AIManager::StartPlayers() {
    HVDebug::Log("AImanager StartPlayers()");
    int started = 0;
    for (const auto& controller : _aiControllers)
        if (AIController* c = controller.Get()) {
            c->StartPlayer();
            ++started;
        }
    engine::Log::Info("Bots: started " + std::to_string(started) + " bot controllers");
}

std::shared_ptr<AISettings> AIManager::GetSettings(const std::string& name) const {
    for (const Settings& entry : settings)
        if (entry.name == name) return entry.settings;
    return nullptr;
}

void AIManager::UpdateCheckpointsList() {
    _checkpoints.clear();
    AICheckpoint* first = FindComponent<AICheckpoint>(&GetTransform());
    if (!first) return;
    engine::Transform* parent = first->GetTransform().Parent();
    if (!parent) {
        if (first->GetGameObject().ActiveSelf()) _checkpoints.emplace_back(first);
        return;
    }
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::SceneObject& child = parent->GetChild(i)->GetGameObject();
        AICheckpoint* checkpoint = child.GetComponent<AICheckpoint>();
        if (checkpoint && child.ActiveSelf()) _checkpoints.emplace_back(checkpoint);
    }
}

engine::Vector3 AIManager::_GenerateRandomPositionAround(engine::Vector3 ref, float minDistance, float maxDistance) {
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float r = minDistance == maxDistance ? minDistance : engine::Random::Range(minDistance, maxDistance);
    return {ref.x + r * std::cos(a), ref.y, ref.z + r * std::sin(a)};
}

engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector3 refPosition, float distance) {
    return _GenerateRandomPositionAround(refPosition, distance, distance);
}
engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance, float maxDistance) {
    return _GenerateRandomPositionAround(refPosition, minDistance, maxDistance);
}
engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector2 refPosition, float minDistance, float maxDistance) {
    return _GenerateRandomPositionAround({refPosition.x, 0, refPosition.y}, minDistance, maxDistance);
}
engine::Vector3 AIManager::GenerateRandomPositionAround(VehicleController* vehicle, float minDistance, float maxDistance) {
    const engine::Vector3 ref = vehicle ? vehicle->GetTransform().Position() : engine::Vector3::zero();
    return _GenerateRandomPositionAround(ref, minDistance, maxDistance);
}

namespace {
AISettings DistancesOf(AIController* controller) {
    AISettings s;
    if (controller && controller->settings()) s = *controller->settings();
    return s;
}
} // namespace

engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector2 refPosition, AIController* controller) {
    const AISettings s = DistancesOf(controller);
    return _GenerateRandomPositionAround({refPosition.x, 0, refPosition.y}, s.minDistanceToEnemy, s.maxDistanceToEnemy);
}
engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector3 refPosition, AIController* controller) {
    const AISettings s = DistancesOf(controller);
    return _GenerateRandomPositionAround(refPosition, s.minDistanceToEnemy, s.maxDistanceToEnemy);
}
engine::Vector3 AIManager::GenerateRandomPositionAround(VehicleController* vehicle, AIController* controller) {
    const engine::Vector3 ref = vehicle ? vehicle->GetTransform().Position() : engine::Vector3::zero();
    return GenerateRandomPositionAround(ref, controller);
}

engine::Vector3 AIManager::ResolveRandomCheckPointPosition(AIController* /*controller*/, bool /*testCurrentCheckpoint*/) {
    if (_checkpoints.empty()) {
        HVDebug::LogWarning("No AICheckpoints on AIManager!");
        return engine::Vector3::zero();
    }
    const int index = engine::Random::Range(0, static_cast<int>(_checkpoints.size()));
    AICheckpoint* checkpoint = _checkpoints[static_cast<std::size_t>(index)].Get();
    if (!checkpoint) return engine::Vector3::zero();
    const engine::Vector3 p = checkpoint->GetTransform().Position();
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float r = engine::Random::Range(0.0f, checkpoint->Radius);
    return {p.x + r * std::cos(a), p.y, p.z + r * std::sin(a)};
}

std::vector<VehicleController*> AIManager::GeShuffledtTankList() {
    std::vector<VehicleController*> list;
    for (const auto& vehicle : _tankCtrls)
        if (VehicleController* v = vehicle.Get()) list.push_back(v);
    CollectionUtils::shuffleList(list);
    return list;
}

engine::Vector3 AIManager::GetAnyRandomEnemyPos(AIController* aiCtrlr, bool mustBeSpotted) {
    if (!aiCtrlr) return engine::Vector3::zero();
    VehicleController* own = aiCtrlr->tankController.Get();
    for (VehicleController* v : GeShuffledtTankList()) {
        if (v == own || !aiCtrlr->IsEnemy(v) || v->IsDestroyed() || (mustBeSpotted && !v->IsSpotted())) continue;
        HVDebug::Log("AIManager got random enemy:", v->GetGameObject().Name());
        return v->GetTransform().Position();
    }
    return engine::Vector3::zero();
}

engine::Vector3 AIManager::FindNewTargetPos(AIController* aiController) {
    engine::Vector3 reference = engine::Vector3::zero();
    if (VehicleController* visible = aiController ? aiController->VisibleTank() : nullptr) {
        reference = visible->GetTransform().Position();
    } else {
        reference = GetAnyRandomEnemyPos(aiController, true);
        if (reference == engine::Vector3::zero()) reference = ResolveRandomCheckPointPosition(aiController, false);
    }
    return GenerateRandomPositionAround(reference, aiController);
}

bool AIManager::IsAnyLiveTankNearby(VehicleController* aiTankCtrl) {
    if (!aiTankCtrl) return false;
    const engine::Vector3 own = aiTankCtrl->GetTransform().Position();
    for (const auto& vehicle : _tankCtrls) {
        VehicleController* v = vehicle.Get();
        if (!v || v == aiTankCtrl || v->IsDestroyed()) continue;
        if (engine::Vector3::Distance(own, v->GetTransform().Position()) <= TankIsNearByDistance) return true;
    }
    return false;
}

int AIManager::Chance::Toss() {
    const float now = engine::Time::TimeSinceStart();
    if (_time > 0 && now - _time <= _pause) return 0;
    _time = now;
    return engine::Random::Range(0.0f, 1.0f) * 100.0f < _chance ? 1 : -1;
}

bool AIManager::GetChance(float chancePct) { return engine::Random::Range(0.0f, 1.0f) * 100.0f < chancePct; }

} // namespace zv
