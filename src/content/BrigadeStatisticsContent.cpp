/*
 * Builds the leaderboard view of the statistics panel and the three views of the brigade
 * statistics panel. Both entry points create child objects, attach the view components and fill
 * their fields; PositionView does the shared part for the player's and the brigade's position. At
 * the end each links its views into the panel component, if the object passed in already carries
 * one.
 */
#include "content/BrigadeStatisticsContent.h"

#include "community/BrigadeStatistics.h"
#include "community/LeaderBoardController.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "menu/StatisticsController.h"

namespace zv::content {

using namespace zv::engine;

namespace {
Text& Label(SceneObject& parent, const char* name, Vector3 at) { return Child(parent, name, at).AddComponent<Text>(); }

// Arrows and labels shared by the player's and the brigade's position views.
void PositionView(SceneObject& view, LeaderBoardPositionView& fields) {
    // Both arrows are placed at the same spot and start hidden, so code that shows one has to keep
    // the other hidden.
    SceneObject& up = Child(view, "ArrowUp", {-120, 0, 0});
    fields.ArrowUp = &up.AddComponent<Image>();
    up.SetActive(false);
    SceneObject& down = Child(view, "ArrowDown", {-120, 0, 0});
    fields.ArrowDown = &down.AddComponent<Image>();
    down.SetActive(false);
    fields.MyOrder = &Label(view, "MyOrder", {0, 0, 0});
    Text& plus = Label(view, "PlusText", {80, 0, 0});
    plus.GetGameObject().SetActive(false);
    fields.PlusText = &plus;
}

const char* const kRowPath = "DynaUI/BrigadLeaderBoardItem";

// Registered as the builder for kRowPath. The colours are stored in the item, which leaves the
// choice of background to the item itself.
void BuildLeaderboardRow(SceneObject& row) {
    PlaceRect(row, {0.5f, 1}, {0, 0}, {400, 60});
    row.AddComponent<Image>();
    auto& item = row.AddComponent<BrigadLeaderBoardItem>();
    SceneObject& star = Child(row, "ClanStar", {-170, 0, 0});
    star.AddComponent<Image>();
    star.SetActive(false);
    item.ClanStar = &star;
    item.ClanTag = &Label(row, "ClanTag", {-80, 0, 0});
    item.ClanPoints = &Label(row, "ClanPoints", {120, 0, 0});
    item.TopColor = Color(0.55f, 0.75f, 0.35f, 1);
    item.DownColor = Color(0.75f, 0.35f, 0.3f, 1);
    item.MyColor = Color(0.95f, 0.8f, 0.25f, 1);
}
} // namespace

void BuildStatisticsLeaderboard(SceneObject& statistics) {
    SceneObject& view = Child(statistics, "LeaderBoardPanel", {-300, 200, 0});
    auto& leaderboard = view.AddComponent<LeaderBoardController>();
    leaderboard.NickName = &Label(view, "NickName", {0, 40, 0});
    PositionView(view, leaderboard);
    // The panel component has to be on the object before this call. Without it the view is still
    // built, but nothing links to it.
    if (auto* panel = statistics.GetComponent<StatisticsController>()) panel->leaderboard_panel = &leaderboard;
}

void BuildBrigadeStatisticsViews(SceneObject& brigade) {
    auto* panel = brigade.GetComponent<BrigadeStatistics>();

    SceneObject& infoView = Child(brigade, "BrigadeInfo", {-300, 200, 0});
    auto& info = infoView.AddComponent<BrigadeInfo>();
    info.BrigadeName = &Label(infoView, "BrigadeName", {0, 40, 0});
    PositionView(infoView, info);

    SceneObject& boardView = Child(brigade, "BrigadeLeaderBoard", {-300, -50, 0});
    auto& board = boardView.AddComponent<BrigadeleaderBoard>();
    SceneObject& contentArea = Child(boardView, "Content");
    // The container starts 65 high, enough for a single row of 60.
    PlaceRect(contentArea, {0.5f, 1}, {0, 0}, {400, 65});
    board.Parent = &contentArea;
    // Registers the builder once; later builds find the path taken and only load it.
    if (!Resources::Has(kRowPath)) Resources::Register(kRowPath, BuildLeaderboardRow);
    board.Item = Resources::Load(kRowPath);

    SceneObject& statsView = Child(brigade, "BrigadeStats", {300, 0, 0});
    auto& stats = statsView.AddComponent<BrigadeStats>();
    // The seven values step down by 50 from 150 to -150, which centres the column on the view.
    stats.WinValue = &Label(statsView, "WinValue", {0, 150, 0});
    stats.DrawValue = &Label(statsView, "DrawValue", {0, 100, 0});
    stats.ForfeitValue = &Label(statsView, "ForfeitValue", {0, 50, 0});
    stats.DefeatValue = &Label(statsView, "DefeatValue", {0, 0, 0});
    stats.KillValue = &Label(statsView, "KillValue", {0, -50, 0});
    stats.DamageValue = &Label(statsView, "DamageValue", {0, -100, 0});
    stats.PrestigePointsValue = &Label(statsView, "PrestigePointsValue", {0, -150, 0});

    if (panel) {
        panel->brigadeInfo = &info;
        panel->brigade_leaderboard = &board;
        panel->brigade_stats = &stats;
    }
}

} // namespace zv::content
