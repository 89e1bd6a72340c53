#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "garage/GarageEnum.h"
#include "garage/PathEnum.h"

namespace zv {

class CameraPathRotator;
class Garage;
class PathsManager;

// The 3D garage of the main menu on the scene object "999_tanks": which vehicle models exist
// (the main-menu model, the selected garage's window around its selected slot, or the showroom
// model) and which camera path the menu camera rides.
class GarageManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "999_tanks";
    static constexpr float DEFAULT_FOV = 43.3639f;
    static constexpr float DEFAULT_CMM = 31.75f;
    static constexpr float DEFAULT_MMP = 33.0f;
    static constexpr float DEFAULT_SRP = 32.0f;

    // None when the object is missing.
    static GarageManager* Instance();

    engine::Ref<PathsManager> pathsManager;
    // Their order decides which garage opens for a vehicle that two of them hold: the later one.
    std::vector<engine::Ref<Garage>> garages;
    engine::Ref<engine::SceneObject> tankInMenu;
    engine::Ref<engine::Transform> transformMainTank;
    engine::Ref<engine::Transform> transformShowRoomTank;
    engine::Ref<CameraPathRotator> showRoomRotator;
    engine::Ref<Garage> selectedGarage;
    engine::Ref<engine::SceneObject> mainTank;
    engine::Ref<engine::SceneObject> showRoomTank;

    void Awake() override;
    void OnDestroy() override;

    PathEnum GetActivePath() const;
    void Setup();
    void SelectTankInMainMenu();
    void SelectTankInMainMenu(const std::string& resourcePath);
    void SelectTankInShowRoom(const std::string& resourcePath);
    void ShowRoomTankInMainMenu();
    void SetTank();
    void SetTankByPrefabName(const std::string&) { SetTank(); }
    int GetSelectedTankId() const;
    int GetSelectedTankIndex() const;
    bool IsFirstTankInSelectedGarage() const;
    bool IsLastTankInSelectedGarage() const;
    int GetPreviousTankId() const;
    // Ignored in a one-slot garage and while the camera is still moving between slots.
    void NextTank();
    void PreviousTank();
    void SetGarageBySelectedTank();
    void SetGarageByTankId(int tankId);
    void SetGarageById();
    void SwitchToShowRoomInMainMenu();
    void SwitchToMainMenu();
    void SwitchToShowRoom();
    void SwitchToGarage();
    void SetGarage(GarageEnum selectGarage);
    void SetGarage(GarageEnum selectGarage, int tankId);
    void SetSelectorByGarage(GarageEnum garageE);
    void DestroyTankInMainMenu();
    void DestroyTankInShowRoom();
    void DestroyAllTankInSelectedGarage();
    // The per-vehicle camera values; 0 when no garage holds the vehicle.
    float GetFieldOfView(int tankId) const;
    float GetCameraInMainMenuY(int tankId) const;
    float GetMainMenuPathY(int tankId) const;
    float GetShowRoomQuad(int tankId) const;
    void SetShowRoomRotator(CameraPathRotator* rotator);
    void SetSelectedTank(int id);
    void SelectTankByName(const std::string&) {}
    void SetLockTank(bool) {}
    void DeactivateMainMenuPath();
    // The per-vehicle camera of the main menu and the showroom target height, a tenth of a second later.
    engine::Routine PostSetFOV();
    engine::Routine PostSetShowRoomSRP();

    // The garage buttons of the garage selector.
    void OnClickGood() { OpenGarage(GarageEnum::Good); }
    void OnClickBad() { OpenGarage(GarageEnum::Bad); }
    void OnClickNeutral() { OpenGarage(GarageEnum::Neutral); }
    void OnClickRaider() { OpenGarage(GarageEnum::Raider); }
    void OnClickMerc() { OpenGarage(GarageEnum::Merc); }
    void OnClickDeutchWW2Garage() { OpenGarage(GarageEnum::DeutchWW2); }
    void OnClickCCCPWW2Garage() { OpenGarage(GarageEnum::RussiaWW2); }
    void OnClickUsWW2Garage() { OpenGarage(GarageEnum::UsWW2); }
    void OnClickDeutchWW2EXPGarage() { OpenGarage(GarageEnum::DeutchWW2EXP); }
    void OnClickDeutchWW2TDGarage() { OpenGarage(GarageEnum::DeutchWW2TD); }
    void OnClickNatoCWGarage() { OpenGarage(GarageEnum::NatoModern); }
    void OnClickRussiaCWGarage() { OpenGarage(GarageEnum::RussiaModern); }
    void OnClickDeutchCWGarage() { OpenGarage(GarageEnum::DeutchModern); }
    void OnClickBritainWW2Garage() { OpenGarage(GarageEnum::BritainWW2); }
    void OnClickBritainEXPWW2Garage() { OpenGarage(GarageEnum::BritainWW2EXP); }
    void OnClickUsWW2EXPGarage() { OpenGarage(GarageEnum::UsWW2EXP); }
    void OnClickUsWW2TDGarage() { OpenGarage(GarageEnum::UsWW2TD); }
    void OnClickRussiaWW2TDGarage() { OpenGarage(GarageEnum::RussiaWW2TD); }
    void OnClickAceGarage() { OpenGarage(GarageEnum::ACETanks); }
    void OnClickCCCPWW2EXPGarage() { OpenGarage(GarageEnum::RussiaWW2EXP); }
    void SetupGarage();

private:
    void OpenGarage(GarageEnum garage);
    void SetGarage(GarageEnum selectGarage, const int* tankId);
    // The last garage of the list that holds the vehicle; none when no garage does.
    GarageEnum FindGarageOf(int tankId) const;
    std::string GetSelectorNameByGarageEnum(GarageEnum garage) const;
    const Garage* FirstGarageWithFieldOfView(int tankId) const;
    void ApplyMainMenuCamera();
    void ApplyShowRoomTarget();
    // A new model from the path on the stand, replacing the one held.
    bool PlaceOnStand(engine::Ref<engine::SceneObject>& held, const std::string& resourcePath,
                      const engine::Ref<engine::Transform>& stand);
};

} // namespace zv
