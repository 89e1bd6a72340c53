#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Camera;
class SceneObject;
class Text;
class Transform;
}

namespace zv {

class HitOTM;
class PlayerCamera;
class TankLodSpotManager;
class VehicleController;

// The on-screen markers of a match, one over each vehicle, on the scene object "GameManager": a
// screen text in the side colour reading "▼", and for the vehicle nearest the aiming direction also
// the driver's nickname and hit points. Each vehicle also has ten floating hit numbers. Positions are
// viewport coordinates; the third coordinate orders the drawing by distance.
class OtmManager : public engine::Component {
public:
    class TankItem {
    public:
        static constexpr int OTM_HIT_COUNT = 10;
        static constexpr float Y_OFFSET = 0.04f;
        static constexpr int HORIZONTAL_COUNT = 2;
        // Two numbers within this many seconds, then no more until the time has passed.
        static constexpr float CHECKED_VISIBILITY = 0.2f;
        static constexpr int CHECKED_COUNT = 2;

        engine::Ref<VehicleController> tankController;
        engine::Ref<engine::Transform> tankTextTransform;
        engine::Ref<engine::Text> otm;
        engine::Ref<engine::Transform> otmTrans;
        engine::Ref<engine::Text> otmShadow;
        engine::Ref<engine::Transform> otmShadowTrans;
        std::vector<engine::Ref<HitOTM>> otmHit;
        bool MagmaUsed = true;
        // What the item was made from: a rebuild of the list remakes an item only where these changed.
        bool builtAsEnemy = false;
        std::string markerPrefab;
        std::string hitPrefab;
        // Whether a number may be showing: set when one is shown, cleared by the look that finds none.
        // Most items show no number most of the time, and the look reads every one of their numbers.
        bool numbersMayShow = false;
        int CheckedCountIterator = 0;
        float last_checked_time = -CHECKED_VISIBILITY;
        bool must_hide = false;
        float lastDelay = 0;
        float lastHide = 0;

        void UpdateText(const PlayerCamera* camera);
        void ShowHit(int hitPoints);
        void HideWithDelay(float delay);
        void Show();
        void Hide();
        void Destroy();
    };

    bool Use = true;
    // The own vehicle gets an item too, for the hit numbers of hazards.
    bool MagmaUsed = true;
    // Viewport heights per second.
    float HPSpeed = 0.15f;
    engine::Color HPColor = engine::Color::red();
    // Template paths (scene values): a screen text each, the hit number's also with a HitOTM.
    std::string enemyOtmPrefab;
    std::string friendOtmPrefab;
    std::string hitOtmPrefab;

    // Squared metres from the followed vehicle beyond which markers hide.
    float sqrCameraDistanceToCullOtm = 90000;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<PlayerCamera> playerCamera;
    engine::Ref<engine::SceneObject> otmLayer;
    std::vector<TankItem> tankItemArray;
    engine::Ref<TankLodSpotManager> lodSpotManager;
    bool IsVeteranLegue = false;
    bool IsOTMEnabled = true;
    bool IsMyTankInTeamA = false;

    // The manager on the scene object "GameManager", or none.
    static OtmManager* Instance();

    void RefreshTankList();
    void ShowTankHit(VehicleController* hittedTankController, int hitPoints);
    // The vehicle's marker and hit numbers stay hidden for a second (it has just been teleported).
    void HideOTM(VehicleController* tankCtrl);
    void SetsqrCameraDistanceToCull(float distance) { sqrCameraDistanceToCullOtm = distance * distance; }
    engine::SceneObject* GetOtmLayer();
    void DestroyTankItemList();
    void SetupTankItemList();
    void UpdateGuiTextPositionAndVisibility(TankItem& item);

    void Start() override;
    void Update() override;

private:
    TankItem BuildItem(VehicleController& vehicle, engine::SceneObject* layer);
    const std::string& MarkerPrefabFor(const VehicleController& vehicle) const;
    TankItem* FindItem(const VehicleController* vehicle);
    bool IsShownFor(const TankItem& item) const;
};

} // namespace zv
