/*
 * Resolves the start places of both teams from a chosen scene group and hands them out by team and
 * order. Setup fills teamA and teamB, which the getters read and which lose a place once it is
 * reported used. CorrectStartPosition is a separate survey: it drops a body at each place of the
 * first two groups in turn, waits for it to settle and logs the resting pose.
 */
#include "match/StartPositions.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"

namespace zv {

namespace {
struct State {
    engine::Ref<StartPositions> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

std::string VectorText(engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
} // namespace

StartPositions* StartPositions::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(StartPositionsObjectName);
    StartPositions* found = object ? object->GetComponent<StartPositions>() : nullptr;
    if (!found) {
        engine::Log::Error("Cannot find StartPositions object in the scene");
        return nullptr;
    }
    state.instance = found;
    return found;
}

void StartPositions::Awake() { state.instance = this; }

void StartPositions::OnDestroy() {
    // Clears the shared reference only if it is still this object, so a newer instance stays
    // registered.
    if (state.instance.Get() == this) state.instance = {};
}

StartPositions::Places StartPositions::FindPlaces(engine::SceneObject* groupObject, const char* prefix) {
    Places places;
    // Names count from 1 and slots from 0, so the child ending in 1 lands in places[0]. A missing
    // child leaves its own slot empty without shifting the rest; without a group, every slot stays
    // empty.
    for (int n = 1; n <= maxTeamPositionsDefault; ++n) {
        const std::string name = prefix + std::to_string(n);
        engine::Transform* child = groupObject ? groupObject->GetTransform().Find(name) : nullptr;
        if (!child)
            engine::Log::Error("Failed Find team pos '" + name + "' in group " +
                               (groupObject ? groupObject->Name() : std::string("(none)")) +
                               ". FIX: Add this position to group.");
        places[n - 1] = child;
    }
    return places;
}

void StartPositions::Setup(int startPositionsGroupId) {
    int id = std::clamp(startPositionsGroupId, 0, MaxGroupId);
    // An id past the end of the list falls back to group 0; with an empty list the group object
    // below is null.
    if (id >= static_cast<int>(group.size())) id = 0;
    // Repeating the same group changes nothing, which also keeps used places removed; a rebuild
    // would bring them back.
    if (id == groupId && isSetupReady) return;
    groupId = id;
    maxTeamPositions = maxTeamPositionsDefault;
    engine::SceneObject* groupObject = id < static_cast<int>(group.size()) ? group[id].Get() : nullptr;
    teamA = FindPlaces(groupObject, AteamPos);
    teamB = FindPlaces(groupObject, BteamPos);
    ++buildCount;
    isSetupReady = true;
}

engine::Transform* StartPositions::GetPositionForPlayer(bool isTeamA, int playerOrderInTeam) const {
    // The order counts from 1, so order 1 reads slot 0.
    if (playerOrderInTeam < 1 || playerOrderInTeam > maxTeamPositionsDefault) return nullptr;
    return ResolveTeamPositions(isTeamA)[playerOrderInTeam - 1].Get();
}

engine::Transform* StartPositions::GetSparePositionForPlayer(bool isTeamA) const {
    // The spare is the last slot, the same one GetPositionForPlayer gives for the highest order.
    return ResolveTeamPositions(isTeamA)[maxTeamPositionsDefault - 1].Get();
}

void StartPositions::DestroyStartPositionToAvoidTankOverTankError(engine::Transform* usedStartPos) {
    for (Places* side : {&teamA, &teamB})
        for (auto& place : *side)
            if (place.Get() == usedStartPos) {
                // Only the reference is dropped, not the scene object; the getters then return
                // null for this slot. The break leaves just the inner loop, so the other side is
                // searched too.
                place = {};
                break;
            }
}

// ---- Survey ----

void CorrectStartPosition::StartUpdate() {
    timeToRecalculate = engine::Time::TimeSinceStart();
    startUpdate = true;
}

void CorrectStartPosition::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    StartPositions* positions = StartPositions::Instance();
    auto groupObject = [&](std::size_t i) -> engine::SceneObject* {
        return positions && i < positions->group.size() ? positions->group[i].Get() : nullptr;
    };
    teamAGroup0 = StartPositions::FindPlaces(groupObject(0), StartPositions::AteamPos);
    teamBGroup0 = StartPositions::FindPlaces(groupObject(0), StartPositions::BteamPos);
    teamAGroup1 = StartPositions::FindPlaces(groupObject(1), StartPositions::AteamPos);
    teamBGroup1 = StartPositions::FindPlaces(groupObject(1), StartPositions::BteamPos);
    PlaceBody();
}

void CorrectStartPosition::PlaceBody() {
    // Index 0 selects the first group and anything else the second, so callers must stop once the
    // index passes 1.
    const bool first = startPositionGroupIndex == 0;
    const StartPositions::Places& places = IsTeamA ? (first ? teamAGroup0 : teamAGroup1) : (first ? teamBGroup0 : teamBGroup1);
    engine::Transform* place = places[startPositionIndex].Get();
    if (!place) {
        // An empty place ends the survey, because Update does nothing while this is false.
        startUpdate = false;
        return;
    }
    const engine::Vector3 at = place->Position();
    // The sampled height is relative to the terrain, so the terrain's own height is added. A
    // sample of 12 on a terrain at -5 puts the body at 1 + 12 - 5 = 8; without a terrain it starts
    // at 1.
    posy = 1.0f;
    if (engine::Terrain* terrain = engine::Terrain::ActiveTerrain())
        posy += terrain->SampleHeight(at) + terrain->GetTransform().Position().y;
    GetTransform().SetPositionAndRotation({at.x, posy, at.z}, place->Rotation());
    // Removes speed left from the previous drop.
    if (rigid) rigid->SetVelocity(engine::Vector3::zero());
    y = posy;
    StartUpdate();
}

void CorrectStartPosition::Update() {
    if (!startUpdate) return;
    const bool atRest = rigid && rigid->Velocity().SqrMagnitude() == 0.0f;
    // A freshly placed body has zero velocity too, so rest alone proves nothing. Dropped from 8,
    // it must also be below 7.9 to count as landed.
    if (!atRest || GetTransform().Position().y >= y - 0.1f) return;
    startUpdate = false;
    if (startPositionGroupIndex > 1) return;
    // The slot is printed counting from 1 to match the names of the scene's places.
    engine::Log::Error("group" + std::to_string(startPositionGroupIndex) + " - " +
                       (IsTeamA ? StartPositions::AteamPos : StartPositions::BteamPos) +
                       std::to_string(startPositionIndex + 1) + "  position:" + VectorText(GetTransform().Position()) +
                       "  rotation:" + VectorText(GetTransform().EulerAngles()));
    // The survey runs through team A, then team B, then the next group's team A. After team B of
    // group 1 the index becomes 2, and the check below ends the run with startUpdate already
    // false.
    if (++startPositionIndex >= maxTeamPositions) {
        startPositionIndex = 0;
        if (IsTeamA) {
            IsTeamA = false;
        } else {
            IsTeamA = true;
            ++startPositionGroupIndex;
        }
    }
    if (startPositionGroupIndex > 1) return;
    PlaceBody();
}

} // namespace zv
