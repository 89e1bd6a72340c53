#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match_hud/NguiMapItem.h"

namespace zv::engine {
class Camera;
}

namespace zv {

// The match HUD's minimap on the scene object "NguiMiniMap": the map from above with an icon per
// spotted vehicle. The first enemy seen plays the enemy-sighted voice (at most once in 5 s) and
// lets distance culling on; a quick-chat sender's icon blinks.
class NguiMiniMap : public engine::Component {
public:
    static constexpr const char* ObjectName = "NguiMiniMap";
    static constexpr float timeBeetwenBlinking = 0.5f;
    static constexpr int quantityBlinks = 7;
    static constexpr float EnemySightedPauseSeconds = 5;

    static constexpr const char* ResourceDir = "2DUI/";
    static constexpr const char* MiniMapEyeShotPrefab = "MiniMapEyeShot";
    static constexpr const char* MiniMapMyTankPrefab = "MiniMapMyTank";
    static constexpr const char* MiniMapEnemyPrefab = "MiniMapEnemy";
    static constexpr const char* MiniMapFriendPrefab = "MiniMapFriend";

    // Scene data: the picture (icons are its children; its own origin is its upper-left corner) and
    // the camera that draws the map under it.
    engine::Ref<engine::Image> miniMapSprite;
    engine::Ref<engine::Camera> miniMapCamera;

    std::vector<NguiMapItem> tankItemArray;
    engine::Ref<engine::Camera> mainCamera;
    // Minimap pixels per metre along the map's x and z; 0 while the map has no scale.
    float koefWidth = 0;
    float koefHeight = 0;
    bool isTankListReady = false;
    bool isPlayEnemySightedReady = true;

    // The registered minimap; otherwise the one on "NguiMiniMap", kept.
    static NguiMiniMap* Instance();

    void RefreshTankList();
    void BlinkingIconByPlayerId(int playerId);
    void UpdatePosition(NguiMapItem& item);
    // Whether the map has a scale (the scene has a terrain of a real size).
    bool HasScale() const { return koefWidth > 0 && koefHeight > 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DestroyItems();
    void OnEnemySighted();
    engine::Routine EnemySightedPause();
    engine::Routine BlinkIcon(engine::Ref<VehicleController> vehicle);
    NguiMapItem* FindItem(const VehicleController* vehicle);
};

} // namespace zv
