/*
 * Keeps the lists of bots and tanks and does the upkeep of the bots in turns: once setup is ready,
 * a frame checks one bot for a missing or finished goal and gathers the vehicles near one bot.
 * Goals call in for chance draws and for target positions, which are drawn around a visible tank,
 * a spotted enemy or a checkpoint. The rest is geometry on the ground plane, where world x and z
 * become a two-dimensional x and y. The instance and the debug lines live in file-level state,
 * which an engine reset empties.
 */
#include "bots/AIManager.h"

#include <algorithm>
#include <cmath>

#include "bots/AIController.h"
#include "bots/AIGoal.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AIManager> instance;
    std::vector<AIManager::DebugLine> debugLines;
};
State state;
// Initialised during program start, after state, which the hook assigns to. The comma makes the
// value true whatever AddResetHook returns.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}
} // namespace

AIManager* AIManager::Instance() { return state.instance.Get(); }

// The latest manager to wake takes the slot. Bots added before this call are forgotten, so they
// have to register after it.
void AIManager::Awake() {
    state.instance = this;
    _aiControllers.clear();
}

void AIManager::Start() { UpdateCheckpointsList(); }

void AIManager::Update() {
    if (!isSetupReady) return;
    if (!_aiControllers.empty()) {
        // Advanced before it is used, so the index is back in range even if the list has shrunk.
        // With 8 bots, each gets its turn once in 8 frames; an entry whose bot is gone just uses
        // up its turn.
        _checkGoalTankIndex = (_checkGoalTankIndex + 1) % static_cast<int>(_aiControllers.size());
        AIController* controller = _aiControllers[static_cast<std::size_t>(_checkGoalTankIndex)].Get();
        AIGoal* goal = controller ? controller->Goal() : nullptr;
        if (controller && (!goal || goal->status() == AIGoal::Status::Finished)) AssignNewGoal(controller);
    }
    CheckProximity();
}

void AIManager::AssignNewGoal(AIController* controller) {
    if (!controller) return;
    std::shared_ptr<AIGoal> goal;
    // A finished guard goal is followed by attack. A bot without a goal, or with any other
    // finished goal, gets guard, so the two alternate.
    if (dynamic_cast<AIGoal_Guard*>(controller->Goal()))
        goal = std::make_shared<AIGoal_Attack>();
    else
        goal = std::make_shared<AIGoal_Guard>();
    controller->SetGoal(std::move(goal));
}

void AIManager::CheckProximity() {
    if (_aiControllers.empty()) return;
    _checkProximity = (_checkProximity + 1) % static_cast<int>(_aiControllers.size());
    AIController* controller = _aiControllers[static_cast<std::size_t>(_checkProximity)].Get();
    if (!controller) return;
    // Cleared before the match is looked up, so that without a match the bot is left with an empty
    // list rather than an outdated one.
    controller->ClearProximity();
    GameManager* match = GameManager::Instance();
    if (!match) return;
    const engine::Vector3 at = controller->GetTransform().Position();
    for (const auto& joined : match->GetAllTankControllers()) {
        VehicleController* vehicle = joined.Get();
        if (!vehicle || vehicle == controller->tankController.Get()) continue;
        const engine::Vector3 p = vehicle->GetTransform().Position();
        const float dx = p.x - at.x;
        const float dz = p.z - at.z;
        // Height is ignored and a vehicle exactly at the limit is left out. Team and destruction
        // aren't tested here, so users of the list have to do that.
        if (dx * dx + dz * dz < _checkProximityDistance * _checkProximityDistance) controller->AddProximity(vehicle);
    }
}

void AIManager::OnDestroy() {
    // A newer manager may already hold the slot, and the end of an older one must not empty it.
    if (state.instance.Get() == this) state.instance = {};
}

void AIManager::AddAIController(VehicleController* tankCtrlr, AIController* aiController) {
    if (!aiController || Contains(_aiControllers, aiController)) return;
    _aiControllers.emplace_back(aiController);
    if (tankCtrlr && !Contains(_tankCtrls, tankCtrlr)) {
        _tankCtrls.emplace_back(tankCtrlr);
        // Goes over all listed tanks and not just the new one, so AddAiDynamicObstacle has to bear
        // repeated calls on the same vehicle.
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
    // The first entry with the name wins; null tells the caller that there is none.
    for (const Settings& entry : settings)
        if (entry.name == name) return entry.settings;
    return nullptr;
}

void AIManager::UpdateCheckpointsList() {
    _checkpoints.clear();
    // One checkpoint leads to the rest: the direct children of its parent are taken as the whole
    // set, so an active checkpoint under another parent isn't listed. One without a parent stands
    // alone.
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

// Draws an angle and a distance, and keeps the reference's height. From (10, 0, 5), a quarter turn
// and a distance of 20 give (10, 0, 25). As the distance itself is drawn evenly, spots lie denser
// towards the inner limit.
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
    // Without a vehicle the position is drawn around the world's origin.
    const engine::Vector3 ref = vehicle ? vehicle->GetTransform().Position() : engine::Vector3::zero();
    return _GenerateRandomPositionAround(ref, minDistance, maxDistance);
}

namespace {
AISettings DistancesOf(AIController* controller) {
    AISettings s;
    // Copied over the defaults, so a bot without settings still gets usable distances.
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
    // Relies on Range leaving out its upper bound, since an index equal to the size would run past
    // the list.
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
    // The list comes shuffled, so the first tank that passes the tests is a random pick among
    // those that qualify.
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
        // The zero vector doubles as the answer for no enemy, so the checkpoints are the next
        // resort. With no checkpoint either, the target is drawn around the origin.
        if (reference == engine::Vector3::zero()) reference = ResolveRandomCheckPointPosition(aiController, false);
    }
    // The distances to an enemy apply to a checkpoint spot as well, so the result can lie outside
    // the checkpoint's radius.
    return GenerateRandomPositionAround(reference, aiController);
}

bool AIManager::IsAnyLiveTankNearby(VehicleController* aiTankCtrl) {
    if (!aiTankCtrl) return false;
    const engine::Vector3 own = aiTankCtrl->GetTransform().Position();
    for (const auto& vehicle : _tankCtrls) {
        VehicleController* v = vehicle.Get();
        if (!v || v == aiTankCtrl || v->IsDestroyed()) continue;
        // Tanks of either team count. Unlike in CheckProximity, height is part of the distance and
        // the limit itself is still near.
        if (engine::Vector3::Distance(own, v->GetTransform().Position()) <= TankIsNearByDistance) return true;
    }
    return false;
}

int AIManager::Chance::Toss() {
    const float now = engine::Time::TimeSinceStart();
    // Within the pause the answer is 0, which is neither success nor failure. A failed draw starts
    // the pause just as a success does. With a pause of 3 and a draw at second 10, a toss at 13
    // still gives 0 and one at 13.5 draws again. The first toss has no earlier time to wait for.
    if (_time > 0 && now - _time <= _pause) return 0;
    _time = now;
    return engine::Random::Range(0.0f, 1.0f) * 100.0f < _chance ? 1 : -1;
}

bool AIManager::GetChance(float chancePct) { return engine::Random::Range(0.0f, 1.0f) * 100.0f < chancePct; }

// ---- Ground-plane geometry

void AIManager::DebugDrawLine(engine::Vector2 p1, engine::Vector2 p2, float y, engine::Color color) {
    // The oldest line makes room for the new one, which keeps the list bounded.
    if (state.debugLines.size() >= MaxDebugLines) state.debugLines.erase(state.debugLines.begin());
    state.debugLines.push_back({{p1.x, y, p1.y}, {p2.x, y, p2.y}, color});
}

const std::vector<AIManager::DebugLine>& AIManager::DebugLines() { return state.debugLines; }

bool AIManager::PointInTank(engine::Vector2 point, engine::Vector2 tankPosition, engine::Vector2 tankForward,
                            engine::Vector2 tankRight, engine::Vector2 extent) {
    // The offset is measured along the tank's own axes, which must have unit length; extent holds
    // half the length in x and half the width in y. For a tank at (10, 5) facing (0, 1) with
    // extent (3, 1.5), the point (11, 7) is 2 ahead and 1 to the side, so it is inside. The border
    // counts as inside.
    const engine::Vector2 d = point - tankPosition;
    return std::fabs(engine::Vector2::Dot(d, tankForward)) <= extent.x &&
           std::fabs(engine::Vector2::Dot(d, tankRight)) <= extent.y;
}

namespace {
struct GroundFrame {
    engine::Vector2 position, forward, right;
    float height;
};
GroundFrame FrameOf(const VehicleController& tank) {
    const engine::Transform& t = tank.GetTransform();
    // Flattened first and normalized after, so a tank on a slope still has unit axes and its
    // extents aren't shortened.
    return {AIManager::ToVector2(t.Position()), AIManager::ToVector2(t.Forward()).Normalized(),
            AIManager::ToVector2(t.Right()).Normalized(), t.Position().y};
}
} // namespace

bool AIManager::PointInTank(engine::Vector2 point, const VehicleController& tank, engine::Vector2 extent) {
    const GroundFrame frame = FrameOf(tank);
    return PointInTank(point, frame.position, frame.forward, frame.right, extent);
}

bool AIManager::LineLineIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 s1, engine::Vector2 s2,
                                     float& hitDistance) {
    const engine::Vector2 e = s2 - s1;
    // The normal of the segment. Dividing by the ray's share along it gives the distance from p1
    // to the segment's line. From (0, 0) to (10, 0) against (4, -2) to (4, 3), n is (5, 0), across
    // is 5 and t is 20 / 5 = 4.
    const engine::Vector2 n{e.y, -e.x};
    const engine::Vector2 u = (p2 - p1).Normalized();
    const float across = engine::Vector2::Dot(u, n);
    // A ray along the segment, or one with no direction, meets it nowhere.
    if (across == 0) return false;
    const float t = -engine::Vector2::Dot(p1 - s1, n) / across;
    // Hits behind p1 and hits at or beyond p2 don't count. The squares spare a root.
    if (t < 0 || (p2 - p1).SqrMagnitude() <= t * t) return false;
    const engine::Vector2 h = (p1 - s1) + u * t;
    // Here h is the hit point seen from s1. The segment includes its start and excludes its end,
    // so a corner shared by two sides in sequence belongs to one of them. On a miss hitDistance
    // stays untouched.
    if (engine::Vector2::Dot(h, e) < 0 || h.SqrMagnitude() >= e.SqrMagnitude()) return false;
    hitDistance = t;
    return true;
}

bool AIManager::LineTankIntersection(engine::Vector2 p1, engine::Vector2 p2, const VehicleController& tank,
                                     engine::Vector2 extent, engine::Vector2& hitPoint) {
    // Without this, a line starting inside would report the side where it leaves the tank.
    if (PointInTank(p1, tank, extent)) {
        hitPoint = p1;
        return true;
    }
    const GroundFrame frame = FrameOf(tank);
    const engine::Vector2 f = frame.forward * extent.x, r = frame.right * extent.y;
    // Listed in order around the rectangle, as the loop joins each corner to the next and the last
    // to the first; another order would make diagonals of some sides.
    const engine::Vector2 corners[] = {frame.position + f + r, frame.position + f - r, frame.position - f - r,
                                       frame.position - f + r};
    // Larger than the distances expected here: a hit at or beyond it would pass for a miss. The
    // equality test below is exact, because nearest keeps this very value until a hit replaces it.
    constexpr float noHit = 123456.7f;
    float nearest = noHit;
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const engine::Vector2 a = corners[i], b = corners[(i + 1) % std::size(corners)];
        DebugDrawLine(a, b, frame.height, engine::Color::yellow());
        float distance = 0;
        if (LineLineIntersection(p1, p2, a, b, distance) && distance < nearest) nearest = distance;
    }
    if (nearest == noHit) {
        // A miss overwrites hitPoint too, so callers have to go by the return value and not by the
        // point.
        hitPoint = {0, 0};
        DebugDrawLine(p1, p2, frame.height, engine::Color::green());
        return false;
    }
    hitPoint = p1 + (p2 - p1).Normalized() * nearest;
    DebugDrawLine(p1, hitPoint, frame.height, engine::Color::red());
    DebugDrawLine(hitPoint, p2, frame.height, engine::Color::green());
    return true;
}

} // namespace zv
