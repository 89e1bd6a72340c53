#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class PlayerCamera;
class TankSettings;
class VehicleController;

// The match manager of the current match scene. The match rules come with it later; here is what
// the match's sound service reads.
class GameManager : public engine::Component {
public:
    // The registered manager, else the component on the scene object "GameManager", else none.
    static GameManager* Instance();

    // True once the battle has started; never cleared in that scene.
    bool isGameStarted = false;
    bool IsGameStarted() const { return isGameStarted; }

    engine::Ref<PlayerCamera> playerCamera;

    // The registered manager exists and has finished its set-up. Asks without the warning of
    // Instance, since vehicles ask every frame while they wait.
    static bool IsReady();
    bool isReady = false;
    // True once the match has ended.
    bool isGameOver = false;
    bool IsGameOver() const { return isGameOver; }
    bool isMyTankInTeamA = false;
    bool IsMyTankInTeamA() const { return isMyTankInTeamA; }
    // Whether the sniper view is on; opening and closing it come with the match HUD.
    bool isActiveSniper = false;
    bool IsActiveSniper() const { return isActiveSniper; }
    // Seconds that temporary match objects live.
    float defaultTimeToDestroyTempObject = 10;

    // The joined vehicles in join order: the manager's own list, not a copy.
    std::vector<engine::Ref<VehicleController>>& GetAllTankControllers() { return tankControllers; }
    // A vehicle joins once; joining again changes nothing.
    void AddTankController(VehicleController* tankController);
    std::vector<VehicleController*> GetEnemyLiveTank();
    VehicleController* GetMyTankController();
    // The camera, culling and label managers that take these values come with the match HUD.
    void UpdateManagersByMyTankSettings(const TankSettings& myTankSettings);
    // Sets up, and joins, every vehicle of an offline scene.
    void StartOfflineGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<VehicleController>> tankControllers;
    engine::Ref<VehicleController> myTankController;
};

} // namespace zv
