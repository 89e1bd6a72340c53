/*
 * Shows the outcome of a finished match and passes it on to the saved statistics and the backend.
 * Awake saves the lifetime figures, fills the headers and builds the rows from the records in
 * GameStats; Start then sends the result. Two flags in GameStats, one for saving and one for
 * uploading, outlive the screen and keep each step from running twice for one match. Rows are
 * cloned from a template that is hidden afterwards. The player leaves by button, blaster key or
 * Escape, while a bot host goes back to its lobby after a delay.
 */
#include "match/GameResultsManageruUI.h"

#include "backend/BackEndManager.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "garage/TankStats.h"
#include "match/GameStats.h"
#include "match/MedalResultController.h"
#include "match/PlayerStats.h"
#include "menu/CommercialController.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/PanelUserRankinguUI.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "profile/UserStats.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameResultsManageruUI> instance;
};
// Keeps the found screen between calls of Instance, so the scene is searched by name only when no
// live screen is remembered.
State state;
// The comma expression exists for its side effect: initialising this constant registers the hook,
// which forgets the remembered screen when the engine resets.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The id is checked before the catalogue is asked for the tank, so an id it does not know simply
// counts as no ace.
bool IsAceTank(int tankId) {
    TankManager& catalogue = TankManager::Instance();
    return catalogue.IsTankIdValid(tankId) && catalogue.GetTank(tankId).IsAceTank();
}

// What the other kind of account would have earned: the match coins are the part the premium
// factor of 1.5 applies to. Single precision and halves to even, as the rewards are worked out.
int OtherAccountCoins(int totalCoins, int coinsFromBattle, bool premium) {
    // With 350 coins in total, 200 of them from the match, a normal account gets 350 - 200 + 300 =
    // 450 as the other figure, and a premium one 350 - 200 + 133.33, rounded to 283. The 150 coins
    // outside the match stay the same in both. Halves go to the even number: 35 match coins and
    // nothing else give 52.5 and so 52.
    const float battle = static_cast<float>(coinsFromBattle);
    const float other = premium ? battle / 1.5f : battle * 1.5f;
    return engine::Mathf::RoundToInt(static_cast<float>(totalCoins) - battle + other);
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}
} // namespace

// A miss is not remembered, so a call made before the screen exists does no harm to later ones.
GameResultsManageruUI* GameResultsManageruUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    GameResultsManageruUI* found = object ? object->GetComponent<GameResultsManageruUI>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// ---- coming up

void GameResultsManageruUI::Awake() {
    MedalCtrl = GetComponent<MedalResultController>();
    const int share = platform::Preferences::GetInt("shfbrs", 0);
    engine::Log::Info("shfbrs = " + std::to_string(share));
    if (engine::SceneObject* button = shareFBButton.Get()) button->SetActive(share == 1);

    // The row code reads this pointer, so it has to be set before ShowPlayersResults is called
    // below.
    gameStats = &GameStats::Instance();
    const PlayerStats& mine = gameStats->GetMyPlayerStats();
    // Once per match: the screen may come up again without a new match end.
    if (GameStats::HasToSaveLifetimeStats()) {
        // Cleared before the saving starts, so a screen coming up again finds nothing left to do,
        // even if one of the saves did not go through.
        GameStats::HasToSaveLifetimeStats(false);
        SaveTankStat(mine);
        SaveUserStat(mine);
        UploadBrigadeWar();
    }

    if (engine::Text* room = RoomName.Get()) {
        if (AppManager::IsDebugNet())
            room->SetText(GameStats::RoomName());
        else
            room->GetGameObject().SetActive(false);
    }

    const int xp = mine.XP();
    coinsFromBattle_ = mine.Coins();
    const bool premium = PropertiesManager::IsPlatinum();
    engine::Log::Info(std::string("platinum account = ") + (premium ? "True" : "False"));
    const int total = mine.TotalCoins();
    // The player's real total goes under the header of the own account kind, and this computed
    // figure under the other one, which is dimmed to alphaHeader.
    const int other = OtherAccountCoins(total, coinsFromBattle_, premium);
    if (premium) {
        SetVisibility(platinumHeader.Get(), 1.0f);
        SetVisibility(normalHeader.Get(), alphaHeader);
        if (engine::Text* t = myCoinsPlatinum.Get()) t->SetText(std::to_string(total));
        if (engine::Text* t = myCoins.Get()) t->SetText(std::to_string(other));
    } else {
        SetVisibility(platinumHeader.Get(), alphaHeader);
        SetVisibility(normalHeader.Get(), 1.0f);
        if (engine::Text* t = myCoins.Get()) t->SetText(std::to_string(total));
        if (engine::Text* t = myCoinsPlatinum.Get()) t->SetText(std::to_string(other));
    }
    // Both headers show the same XP; only the coins differ between the two kinds of account.
    if (engine::Text* t = myXP.Get()) t->SetText(std::to_string(xp));
    if (engine::Text* t = myXPPlatinum.Get()) t->SetText(std::to_string(xp));

    if (engine::SceneObject* ace = alphaRobotHeader.Get()) ace->SetActive(IsAceTank(mine.TankId()));

    if (PanelUserRankinguUI* panel = panelUserRanking.Get()) {
        panel->Setup(xp);
        panel->Run();
    }

    UpdateTierBonusLabel(mine.TankTier(), mine.TierBonus());

    // Without a result there is no ranking of the side to show, so only the own record gets a row.
    if (GameStats::GameResult() == GameResultEnum::NA)
        ShowJustMyResults(mine);
    else
        ShowPlayersResults();

    // Nobody presses a button on a bot host, so it starts its own way back to the lobby.
    if (MenuAiManager::IsActiveAI()) StartRoutine(LoadLobbyAiDelayed(BotHostReturnSeconds));
}

void GameResultsManageruUI::Start() {
    if (!GameStats::HasToUploadToBackend()) return;
    // Cleared before anything is sent: a second start of this screen must not send the match again.
    GameStats::HasToUploadToBackend(false);
    // The upload flag is already cleared at this point, so a host turned away here does not try
    // again for this match.
    if (MenuAiManager::IsActiveAI() && platform::Preferences::GetString("pnkn", "").empty()) {
        // A bot host that never signed in would post under an empty nick.
        engine::Log::Warning("GameResults: a bot host without an account uploads no result");
        return;
    }
    BackEndManager::IsReady(true);
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->UploadGameResults();
        backend->UploadTankStatistic(PropertiesManager::SelectedTankId());
    }
    engine::Log::Info("Send GameResult in Result Screen");
}

// The figures go to the tank selected in the profile, the same id that Start uses for its tank
// upload, not to the tank id in the record. A draw or a defeat adds a battle but no win.
void GameResultsManageruUI::SaveTankStat(const PlayerStats& record) {
    TankStats stats(PropertiesManager::SelectedTankId());
    stats.Battles(1);
    if (GameStats::GameResult() == GameResultEnum::Victory) stats.Wins(1);
    stats.Kills(record.Kills());
    stats.Damage(record.Damage());
    stats.LastBattle(DateTime::Now());
    stats.SaveTankStats();
}

// The same match booked for the player as a whole, with the captured and decaptured points that
// the per-tank figures leave out.
void GameResultsManageruUI::SaveUserStat(const PlayerStats& record) {
    UserStats& stats = UserStats::Instance();
    if (GameStats::GameResult() == GameResultEnum::Victory) stats.Wins(1);
    stats.LastBattle(DateTime::Now());
    stats.Battles(1);
    stats.Kills(record.Kills());
    stats.Damage(record.Damage());
    stats.CapturedPoints(record.CapturedPoints());
    stats.DecapturedPoints(record.DecapturedPoints());
    stats.SaveUserStats();
}

// Turns the own side's view into a wording both sides share. Side 1 is the challenger and side 2
// the invited: a defeat seen from side 2 and a normal victory seen from side 1 both give
// VictoryChallenger. With any other side number a victory or defeat gives an empty text, while a
// draw is named regardless of side.
std::string GameResultsManageruUI::BrigadeWarResultText(GameResultEnum result, int side, bool enemyHasRecords) {
    const bool challenger = side == 1;
    const bool invited = side == 2;
    switch (result) {
    case GameResultEnum::Victory:
        if (enemyHasRecords) return challenger ? "VictoryChallenger" : invited ? "VictoryInvited" : "";
        // The enemy side has no player records, so it did not take part and is named as the one
        // that forfeits: a winning challenger reports ForfeitInvited.
        return challenger ? "ForfeitInvited" : invited ? "ForfeitChallenger" : "";
    case GameResultEnum::Defeat: return challenger ? "VictoryInvited" : invited ? "VictoryChallenger" : "";
    case GameResultEnum::Draw: return "Draw";
    default: return "";
    }
}

// Runs under the save flag in Awake, so a war is reported once per match from this screen. Matches
// outside a brigade war leave at once.
void GameResultsManageruUI::UploadBrigadeWar() {
    if (!TeamPlay::IsBrigadeWar()) return;
    GameStats& stats = GameStats::Instance();
    const GameResultEnum result = GameStats::GameResult();
    const int side = TeamPlay::TeamPlayId();
    const std::string text =
        BrigadeWarResultText(result, side, !stats.GetEnemyTeamPlayers().empty());
    switch (result) {
    case GameResultEnum::Victory: TeamPlay::WarResult("VICTORY!"); break;
    case GameResultEnum::Defeat: TeamPlay::WarResult("DEFEAT..."); break;
    case GameResultEnum::Draw: TeamPlay::WarResult("DRAW"); break;
    default: break;
    }
    const std::string kills = std::to_string(stats.TotalMyTeamKills());
    const std::string damage = std::to_string(stats.TotalMyTeamDamage());
    engine::Log::Info("BRIGADE RESULT: " + text);
    TeamPlay::WarResult("Processing war results, please wait...");
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->UploadClanWarResult(TeamPlay::BrigadeNetRoomName(), text, kills, damage, side);
}

// A bonus below 1 hides the label instead of showing a zero.
void GameResultsManageruUI::UpdateTierBonusLabel(int tier, int bonus) {
    engine::Text* label = myTierBonus.Get();
    if (!label) return;
    if (bonus < 1) {
        DeActivate(&label->GetGameObject());
        return;
    }
    // The label's own text is the template and is overwritten with the filled-in result, so a
    // second call would start from the finished text and not from the placeholders.
    label->SetText(StringUtils::ReplacePlaceHolders(label->GetText(), tier, bonus, 0));
    Activate(&label->GetGameObject());
}

void GameResultsManageruUI::Activate(engine::SceneObject* label) { GameObjectUtils::Activate(label); }
void GameResultsManageruUI::DeActivate(engine::SceneObject* label) { GameObjectUtils::DeActivate(label); }

// Sets the alpha of all images and texts below the object, at every depth. Graphics on the object
// passed in are left alone, because only children are coloured at each level. The objects stay
// active, and colour channels other than alpha are kept.
void GameResultsManageruUI::SetVisibility(engine::SceneObject* object, float alpha) {
    if (!object) return;
    engine::Transform& t = object->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (!child) continue;
        engine::SceneObject& childObject = child->GetGameObject();
        SetVisibility(&childObject, alpha);
        SetAlpha(childObject.GetComponent<engine::Image>(), alpha);
        SetAlpha(childObject.GetComponent<engine::Text>(), alpha);
    }
}

// ---- rows

bool GameResultsManageruUI::IsOwn(const PlayerStats& record) const { return record.IsMine(); }

// The position in the XP-sorted list is also the row index, so the best player of the side stands
// at the top.
void GameResultsManageruUI::ShowPlayersResults() {
    std::vector<PlayerStats*> side = gameStats->GetMyTeamPlayersSortedByXP();
    gameStats->GetMedalsInRoster();
    for (std::size_t i = 0; i < side.size(); ++i)
        if (engine::SceneObject* row = CreatePlayerResultsRow(static_cast<int>(i))) SetPlayerRowInfo(*row, *side[i]);
    // Hidden only after the loop, since each row is copied from it.
    DeActivate(templatePlayerResultsRow.Get());
    gameStats->GetMedals();
}

void GameResultsManageruUI::ShowJustMyResults(const PlayerStats& record) {
    if (engine::SceneObject* row = CreatePlayerResultsRow(0)) SetPlayerRowInfo(*row, record);
    DeActivate(templatePlayerResultsRow.Get());
}

// Returns null when the template, its parent or the copy is missing, and the callers then skip
// that row. The remaining rows keep their places because the position depends on the index alone.
engine::SceneObject* GameResultsManageruUI::CreatePlayerResultsRow(int rowIndex) {
    engine::SceneObject* row_template = templatePlayerResultsRow.Get();
    engine::SceneObject* parent = playerResultsParent.Get();
    if (!row_template || !parent) {
        engine::Log::Error("GameResults: the row template or its parent is missing");
        return nullptr;
    }
    engine::SceneObject* row = ObjectFactory::Instance().CreateGameObjectUnderParent(parent->GetTransform(), *row_template);
    if (!row) return nullptr;
    engine::Vector3 p = row_template->GetTransform().LocalPosition();
    // Rows grow downwards from the template's place. With the template at y 100 and a distance of
    // 40, row 0 stands at 100, covering the template, and row 2 at 20.
    row->GetTransform().SetLocalPosition(engine::Vector3(p.x, p.y - static_cast<float>(rowIndex) * playerRowDistance, p.z));
    rows_.emplace_back(row);
    return row;
}

void GameResultsManageruUI::SetPlayerRowInfo(engine::SceneObject& row, const PlayerStats& record) {
    engine::Transform& t = row.GetTransform();
    // A child missing from the row layout is passed over, so a layout without one of the icons
    // still works.
    auto show = [&](const char* name, bool visible) {
        if (engine::SceneObject* child = GameObjectUtils::GetChildByName(t, name)) child->SetActive(visible);
    };
    show("CtfIcon", record.HasCapturedEnemyFlag());
    show("CtfReturnFlagIcon", record.HasReturnedYouFlag());
    // The strip is only ever switched on here; for other players it stays as the template has it.
    if (IsOwn(record)) show("StripMine", true);
    // One icon serves two cases: an ace tank shows it even when its player has no premium account.
    show("Platinum", IsAceTank(record.TankId()) || record.IsPlatinum());

    struct Badge {
        const char* name;
        bool earned;
    };
    // The order of this table is the order of the medals on screen, from FIRST_POSITION onwards.
    const Badge badges[] = {{"Executioner", record.Executioner},
                            {"AceGunner", record.AceGunner},
                            {"TankKiller", record.TankKiller},
                            {"Defender", record.Defender}};
    int shown = 0;
    for (const Badge& badge : badges) {
        engine::SceneObject* child = GameObjectUtils::GetChildByName(t, badge.name);
        if (!child) continue;
        // Switched off first so that an unearned medal does not keep the state it was copied with.
        child->SetActive(false);
        if (!badge.earned) continue;
        child->SetActive(true);
        engine::Transform& bt = child->GetTransform();
        engine::Vector3 p = bt.LocalPosition();
        // Counts only the medals already shown, so no gaps appear. With AceGunner and Defender
        // earned, the first stands at FIRST_POSITION and the second one MEDAL_DISTANCE further,
        // although two unearned or hidden places surround them in the table.
        bt.SetLocalPosition(engine::Vector3(static_cast<float>(shown) * MEDAL_DISTANCE + FIRST_POSITION, p.y, p.z));
        ++shown;
    }

    SetUiLabelTextByName(row, "Name", record.PlayerName());
    SetUiLabelTextByName(row, "HP", std::to_string(record.Damage()));
    SetUiLabelTextByName(row, "Kills", std::to_string(record.Kills()));
    SetUiLabelTextByName(row, "XP", std::to_string(record.XP()));
    SetUiLabelTextByName(row, "Coins", std::to_string(record.Coins()));
    SetUiLabelTextByName(row, "Tank", record.TankName());
    SetUiLabelTextByName(row, "CtfBonus", std::to_string(record.CtfBonus()));
}

// Does nothing when the child or its text component is missing, so a row layout may leave out
// columns.
void GameResultsManageruUI::SetUiLabelTextByName(engine::SceneObject& parent, const std::string& childName,
                                                  const std::string& text) {
    engine::SceneObject* child = GameObjectUtils::GetChildByName(parent.GetTransform(), childName);
    if (!child) return;
    if (engine::Text* label = child->GetComponent<engine::Text>()) label->SetText(text);
}

// ---- the way on

void GameResultsManageruUI::SetButtonsNextBattle() {
    // Exactly one of the two buttons is offered. Team play, a brigade war or too few battles lead
    // to the rank menu; were the limit 5, a player with 4 battles would get the rank button and
    // one with 5 the next-battle button.
    const bool rankMenu = TeamPlay::IsOpenTeamPlay() ||
                          TankManager::Instance().GetAllBattles() < BattlesForNextBattleButton ||
                          TeamPlay::IsBrigadeWar();
    if (engine::SceneObject* next = nextBattle.Get()) next->SetActive(!rankMenu);
    if (engine::SceneObject* rank = buttonMenuRank.Get()) rank->SetActive(rankMenu);
}

// Zero or a negative amount opens no window.
void GameResultsManageruUI::ShowPanelCoinsPurchased(int coins) {
    if (coins <= 0) return;
    PanelCoinsPurchasedDynauUI* popUp = panelCoinsPurchased.Get();
    if (!popUp) return;
    popUp->SetCoins(coins);
    popUp->Show();
    popUp->IsStartDeactivate(false);
}

void GameResultsManageruUI::OnClickMainMenuButton() {
    engine::Log::Info("OnClickMainMenuButton");
    AppManager::LoadMenuScene();
}

void GameResultsManageruUI::OnClickPlayButton() { AppManager::LoadLobbyScene(); }

void GameResultsManageruUI::Update() {
    // The blaster's keys are tested first, and each hit returns at once so that a single frame
    // cannot ask for two scene changes.
    if (platform::ArkadeBlasterStandIn::IsConnected()) {
        if (UserSettings::GetBlasterKey(UserSettings::MenuButton())) {
            OnClickMainMenuButton();
            return;
        }
        engine::SceneObject* next = nextBattle.Get();
        // The play key obeys the same rule as the button on screen: while the next-battle button
        // is hidden, the key does nothing.
        if (next && next->ActiveSelf() && UserSettings::GetBlasterKey(UserSettings::PlayButton())) {
            OnClickPlayButton();
            return;
        }
    }
    // Works with or without a connected blaster.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnClickMainMenuButton();
}

engine::Routine GameResultsManageruUI::LoadLobbyAiDelayed(float delay) {
    // The room is left before the wait, so the host does not remain in the finished match while
    // the results are still on show.
    if (GameNetwork::IsInRoom()) GameNetwork::DisconnectFromServer();
    co_await engine::WaitSeconds(delay);
    AppManager::LoadLobbyAiScene();
}

// ---- the share

void GameResultsManageruUI::OnClickShareButton() {
    HVDebug::Log("GameResults: initialising the social network");
    share_.Share();
}

void GameResultsManageruUI::ShowSharedNotice() {
    if (engine::Animator* notice = shareFbInfo.Get()) notice->SetInteger("State", 1);
}

} // namespace zv
