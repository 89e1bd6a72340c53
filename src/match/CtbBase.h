#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class CtfManager;
class GameManager;
class VehicleController;

// One vehicle's share of a capture, kept by the base it entered.
class CapturedPointController {
public:
    static constexpr int MaxCapPoints = 100;
    CapturedPointController(std::string nick, float points, int hp, int playerId);

    int PlayerID = 0;
    std::string MyNick;
    float MyPoints = 0;
    float MyCapProgress = 0;
    float MyDeCapPoints = 0;
    int OnPortalEnterHP = 0;
    int CurrentHP = 0;
    int MyMaxHP = 0;
    int LastSentPoints = 0;
    float PointCoef = 100;

    void AddPoints(float value);
    // Points and progress back to 0, published the same way.
    void DeleteCapturedPoints();
    // Publishes the whole points when they changed; only for the own player, whose key this is.
    void SaveCapturedPoints();
    void MinusPointByHit(float step);
    void AddMyDecapPoint(float value) { MyDeCapPoints += value; }
};

// One base of the capture-the-base mode. Each client sees its own vehicle enter and leave and
// tells the others with a base message; every client runs the same capture steps on its own lists.
class CtbBase : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr const char* CTBColliderName = "CTBcollider";
    static constexpr const char* Separator = "%&*&%";
    static constexpr const char* FlyColliderName = "FlyClashCollider";
    static constexpr const char* ColliderName = "ClashCollider";
    static constexpr const char* CullCollider = "CulledCollider";
    static constexpr const char* FlyCulledCollider = "FlyCulledCollider";
    static constexpr float STEP_BY_HIT = 0.1f;

    // Scene-set: the base the local player attacks.
    bool isEnemyPortal = false;
    engine::Ref<CtbBase> OtherBase;
    std::string TagType = "Tank";
    float SecondToCaptureBase = 90;
    engine::Ref<GameManager> gameManager;
    engine::Ref<CtfManager> ctfManager;
    std::vector<engine::Ref<VehicleController>> enemyList;
    std::vector<engine::Ref<VehicleController>> friendList;
    std::vector<std::unique_ptr<CapturedPointController>> CPControllersFriend;
    std::vector<std::unique_ptr<CapturedPointController>> CPControllersEnemy;
    bool do_action = true;
    std::string Enterindicator = "ENTER";
    std::string ExitIndicator = "EXIT";
    float prev_step_time = 0;
    float step_delay = 0.5f;
    float SendProgressAfterSecond = 5;
    // 1 held, 0 taken.
    float BaseCapturedValue = 1;
    float PROGRESS_STEP_BY_FRAME = 0;
    float LastProgressSent = 0;

    // The fields of a base message; a text without the separator is one field.
    static std::vector<std::string> SplitMessage(const std::string& message);

    void SetProgressBar();
    void AddUserToBase(VehicleController* tank);
    void ExitTankInPortal(VehicleController* tank);
    void RemoveUserFromBase(VehicleController* tank) { ExitTankInPortal(tank); }
    void GetProgressMessage(const std::string& message);
    void SendProgressValue(const std::string& indicator, int playerId, bool isTeamA, bool isEnemyBase);
    void SaveCapturedPoints();
    void SetProgressValue(float value) { BaseCapturedValue = value; }
    void SendMyCaptureProgress(float value);
    void StopAction() { do_action = false; }

    bool IAmInEnemyBase() const;
    bool IsEnemyInMyBaseFriend() const;
    bool IsInEnemyBaseFriend() const;
    bool Contains(const VehicleController* tank) const;

    void Start() override;
    void Update() override { SetProgressBar(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    VehicleController* ResolveOwnTank(engine::Collider& other, bool entering);
    const CtbBase* EnemyBase() const;
    const CtbBase* OwnBase() const;
    void ShowValueOnBars() const;
    void GiveBack(std::vector<std::unique_ptr<CapturedPointController>>& records, int playerId);
};

} // namespace zv
