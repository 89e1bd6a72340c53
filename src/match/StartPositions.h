#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv::engine {
class SceneObject;
class Rigidbody;
}

namespace zv {

// The start places of a map: under each group object, "AteamPos1".."AteamPos7" for side A and
// "BteamPos1".."BteamPos7" for side B; place 7 of each side is the spare no player is given.
class StartPositions : public engine::Component {
public:
    static constexpr const char* StartPositionsObjectName = "StartPositions";
    static constexpr const char* AteamPos = "AteamPos";
    static constexpr const char* BteamPos = "BteamPos";
    static constexpr int MaxGroupId = 1;
    static constexpr int maxTeamPositionsDefault = 7;
    using Places = std::array<engine::Ref<engine::Transform>, maxTeamPositionsDefault>;

    // The registered instance, else the component on "StartPositions", else none with an error.
    static StartPositions* Instance();

    // The start-position groups, scene data.
    std::vector<engine::Ref<engine::SceneObject>> group;
    int maxTeamPositions = maxTeamPositionsDefault;
    int groupId = 0;
    bool isSetupReady = false;

    // Builds the places of the group; the id is clamped to 0..1 and falls back to 0 when the map
    // has no such group. The same group twice builds nothing again.
    void Setup(int startPositionsGroupId);
    // Place 1..7 of the side; none outside that range or when the place object is missing.
    engine::Transform* GetPositionForPlayer(bool isTeamA, int playerOrderInTeam) const;
    engine::Transform* GetSparePositionForPlayer(bool isTeamA) const;
    const Places& ResolveTeamPositions(bool isTeamA) const { return isTeamA ? teamA : teamB; }
    void DestroyStartPositionToAvoidTankOverTankError(engine::Transform* usedStartPos);
    // Rebuilds counted, so that a repeated set-up shows it did nothing.
    int buildCount = 0;

    // The places of one side of one group object; missing ones are logged and left empty.
    static Places FindPlaces(engine::SceneObject* groupObject, const char* prefix);

    void Awake() override;
    void OnDestroy() override;

private:
    Places teamA;
    Places teamB;
};

// A survey for map makers: drops its body on every start place of both groups in turn and logs
// where the body comes to rest.
class CorrectStartPosition : public engine::Component {
public:
    bool startUpdate = false;
    float y = 0;
    float posy = 0;
    int startPositionGroupIndex = 0;
    int startPositionIndex = 0;
    bool IsTeamA = true;
    int maxTeamPositions = StartPositions::maxTeamPositionsDefault;
    StartPositions::Places teamAGroup0, teamBGroup0, teamAGroup1, teamBGroup1;
    float timeToRecalculate = 0;

    void StartUpdate();
    void Start() override;
    void Update() override;

private:
    void PlaceBody();
    engine::Ref<engine::Rigidbody> rigid;
};

} // namespace zv
