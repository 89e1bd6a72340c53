#pragma once

#include <string>
#include <vector>

#include "core/PhotoShare.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "match/GameStats.h"

namespace zv {

class CommercialController;
class MedalResultController;
class PanelCoinsPurchasedDynauUI;
class PanelUserRankinguUI;
class PlayerStats;

// The results screen on the scene object "GameResults". Coming up, it adds the match to the
// lifetime statistics, reports a brigade-war result, shows the own figures and one row per player of
// the own side, and starts the rank panel; on its first frame it uploads the match once. It then
// leads on to the next battle or the menu, and a bot host back to its lobby after 10 seconds.
class GameResultsManageruUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "GameResults";
    static constexpr float MEDAL_DISTANCE = 55.0f;
    static constexpr float FIRST_POSITION = -270.0f;
    // The players below this many battles go to the menu and the rank view after a match.
    static constexpr int BattlesForNextBattleButton = 13;
    static constexpr float BotHostReturnSeconds = 10.0f;

    static GameResultsManageruUI* Instance();

    // Scene data.
    engine::Ref<MedalResultController> MedalCtrl;
    engine::Ref<PanelUserRankinguUI> panelUserRanking;
    engine::Ref<engine::Text> myCoins;
    engine::Ref<engine::Text> myXP;
    engine::Ref<engine::Text> myCoinsPlatinum;
    engine::Ref<engine::Text> myXPPlatinum;
    // A template with "[tier]", "[coins]" and "[blitzes]".
    engine::Ref<engine::Text> myTierBonus;
    engine::Ref<engine::Text> RoomName;
    engine::Ref<engine::SceneObject> alphaRobotHeader;
    engine::Ref<engine::SceneObject> platinumHeader;
    engine::Ref<engine::SceneObject> normalHeader;
    float alphaHeader = 0.3f;
    engine::Ref<engine::SceneObject> playerResultsParent;
    engine::Ref<engine::SceneObject> templatePlayerResultsRow;
    float playerRowDistance = 40.0f;
    engine::Ref<engine::SceneObject> header;
    engine::Ref<engine::SceneObject> buttonMenuRank;
    engine::Ref<engine::SceneObject> nextBattle;
    engine::Ref<CommercialController> commercial_controller;
    engine::Ref<engine::SceneObject> shareFBButton;
    engine::Ref<engine::Animator> shareFbInfo;
    engine::Ref<PanelCoinsPurchasedDynauUI> panelCoinsPurchased;

    GameStats* gameStats = nullptr;
    // The own match coins without the capture and tier bonuses; the rewarded advert pays a share.
    int CoinsFromBattle() const { return coinsFromBattle_; }
    // Set by the rate prompt when it shows.
    bool RateUsShow = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetButtonsNextBattle();
    void ShowPanelCoinsPurchased(int coins);
    void OnClickMainMenuButton();
    void OnClickPlayButton();
    // The share button: a picture of the screen to the player's social page.
    void OnClickShareButton();

    // The rows made for this screen, in order.
    const std::vector<engine::Ref<engine::SceneObject>>& Rows() const { return rows_; }

    void SetUiLabelTextByName(engine::SceneObject& parent, const std::string& childName, const std::string& text);
    static void SetVisibility(engine::SceneObject* object, float alpha);
    engine::SceneObject* CreatePlayerResultsRow(int rowIndex);
    void SetPlayerRowInfo(engine::SceneObject& row, const PlayerStats& record);
    void ShowJustMyResults(const PlayerStats& record);
    void ShowPlayersResults();
    void UpdateTierBonusLabel(int tier, int bonus);
    static void Activate(engine::SceneObject* label);
    static void DeActivate(engine::SceneObject* label);
    static void SaveTankStat(const PlayerStats& record);
    static void SaveUserStat(const PlayerStats& record);
    static void UploadBrigadeWar();
    static void SaveBrigadeStats() { UploadBrigadeWar(); }
    // The brigade-war result text a side sends for a match result; empty for none.
    static std::string BrigadeWarResultText(GameResultEnum result, int side, bool enemyHasRecords);

private:
    engine::Routine LoadLobbyAiDelayed(float delay);
    bool IsOwn(const PlayerStats& record) const;
    void ShowSharedNotice();

    int coinsFromBattle_ = 0;
    std::vector<engine::Ref<engine::SceneObject>> rows_;
    PhotoShare share_{*this,
                      {"Social network initialised, logged in: ", "TakeScreenshot: the user is not logged in", false},
                      [this] { ShowSharedNotice(); }};
};

} // namespace zv
