/*
 * Watches the match and the results screen once a frame and turns what it sees into log lines.
 * While a map scene is loaded, Frame hands over to FollowMatch; once the results scene is active,
 * it waits for a settling time and for pending HTTP requests, then calls ReportResults a single
 * time. The side remembered during the battle is the one named in the result line. The table's
 * figures are read from the screen's own labels, found by object name, so a renamed object leaves
 * its cells blank.
 */
#include "app/PlayReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/AppConstant.h"
#include "core/GameObjectUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match/PlayerStats.h"
#include "platform/http/HttpClient.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// The results screen's uploads start with it; this long after it they have certainly been sent.
constexpr double kResultsSettleSeconds = 3;

// The labels of one row of the results screen, in the screen's order.
constexpr std::array<const char*, 7> kRowLabels = {"Name", "Tank", "HP", "Kills", "XP", "Coins", "CtfBonus"};

// The match manager lives in a map scene only; asked for anywhere else it warns on every call.
bool MatchSceneLoaded() {
    // Looks through all loaded scenes, not just the active one, so a map loaded beside another
    // scene counts too.
    const std::vector<std::string>& maps = AppConstant::SceneGames();
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene && std::find(maps.begin(), maps.end(), scene->Name()) != maps.end()) return true;
    }
    return false;
}

// A missing parent, child or Text, or a hidden child, gives an empty string, so the caller prints
// a blank instead of having to check.
std::string LabelText(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* child = parent ? GameObjectUtils::GetChildByName(parent->GetTransform(), name) : nullptr;
    engine::Text* text = child && child->ActiveInHierarchy() ? child->GetComponent<engine::Text>() : nullptr;
    return text ? text->PlainText() : std::string();
}

// The comparison guards an unsigned subtraction, which would wrap to a huge count for a text
// longer than width. "HP" at width 4 gains two spaces.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
} // namespace

void PlayReport::Frame() {
    const double now = engine::Time::TimeSinceStartDouble();
    if (MatchSceneLoaded()) FollowMatch(now);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->Name() != AppConstant::SceneGameResults()) return;
    // -1 means the results scene has not been seen yet; the first frame in it starts the settling
    // time. The pending count alone would not do, since it can be 0 before the uploads have begun.
    if (resultsSince_ < 0) resultsSince_ = now;
    if (resultsReported_ || now - resultsSince_ < kResultsSettleSeconds || platform::HttpClient::PendingCount() > 0) return;
    ReportResults();
}

void PlayReport::FollowMatch(double now) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->IsGameStarted() || game->IsGameOver()) return;
    VehicleController* mine = game->GetMyTankController();
    if (!battleSeen_) {
        battleSeen_ = true;
        // Makes the first progress line due in this same frame.
        nextLineAt_ = now;
        engine::Log::Info("Play: coins before the match " + std::to_string(UserManager::Coins()));
    }
    // When the player's vehicle is gone the last known side stays, ready for the results.
    if (mine) playerSide_ = mine->isTeamA ? "A" : "B";
    // An interval of 0 prints no progress, yet the starting coins and the side above are still
    // recorded for a run that only quits after the results.
    if (intervalSeconds_ <= 0 || now < nextLineAt_) return;
    nextLineAt_ = now + intervalSeconds_;
    // Clamped so that an overrun shows 0; the ceil below then makes 0.2 seconds left read as 1.
    const double left = std::max(0.0, GameConfig::GameDurationInSeconds() - static_cast<double>(game->GetGameTimeElapsed()));
    int aliveA = 0, aliveB = 0;
    for (VehicleController* v : game->GetLiveTank()) (v && v->isTeamA ? aliveA : aliveB)++;
    engine::Log::Info("Play: time left " + std::to_string(static_cast<int>(std::ceil(left))) + " s, hit points " +
                      (mine ? std::to_string(mine->CurrentHP()) + "/" + std::to_string(mine->MaxHP()) : std::string("-")) +
                      ", kills " + std::to_string(GameStats::Instance().GetMyPlayerStats().Kills()) + ", alive A " +
                      std::to_string(aliveA) + " B " + std::to_string(aliveB));
}

void PlayReport::ReportResults() {
    // Frame keeps running while the results are up, and this flag holds it to one report.
    resultsReported_ = true;
    const std::string side = playerSide_.empty() ? "?" : playerSide_;
    engine::Log::Info(std::string("Play: result ") + ToString(GameStats::GameResult()) + " after " +
                      std::to_string(GameStats::GameDuration()) + " game seconds for side " + side +
                      ", the player's side; the results screen lists that side, the player's row marked '>'");
    ReportResultRows();
    // Both header blocks show a figure; the profile is credited the one of its own account kind.
    const bool platinum = PropertiesManager::IsPlatinum();
    for (const char* block : {"NormalHeader", "PlatinumHeader"}) {
        engine::SceneObject* header = engine::FindObject(block);
        if (!header) continue;
        // True for the block that matches the account kind: without platinum, NormalHeader
        // compares false with false and is the credited one.
        const bool credited = platinum == (std::string(block) == "PlatinumHeader");
        engine::Log::Info("Play: " + LabelText(header, "CoinsTitle") + " (" + block + ") " + LabelText(header, "Coins") +
                          (credited ? ", credited to the profile" : ", not credited") + "; " +
                          LabelText(header, "XPTitle") + " " + LabelText(header, "XP"));
    }
    engine::Log::Info("Play: coins after the match " + std::to_string(UserManager::Coins()));
    if (quitAfterResults_) {
        engine::Log::Info("Play: the results are shown, quitting");
        engine::Application::Quit();
    }
}

void PlayReport::ReportResultRows() {
    engine::SceneObject* list = engine::FindObject("PlayerResults");
    // Row 0 holds the headings behind a blank mark column, so the headings are printed even when
    // the list is not found.
    std::vector<std::vector<std::string>> rows = {{" "}};
    for (const char* label : kRowLabels) rows[0].push_back(label);
    for (int i = 0; list && i < list->GetTransform().ChildCount(); ++i) {
        engine::SceneObject& row = list->GetTransform().GetChild(i)->GetGameObject();
        if (!row.ActiveInHierarchy()) continue;  // the template
        engine::SceneObject* strip = GameObjectUtils::GetChildByName(row.GetTransform(), "StripMine");
        rows.push_back({strip && strip->ActiveInHierarchy() ? ">" : " "});
        for (const char* label : kRowLabels) rows.back().push_back(LabelText(&row, label));
    }
    // Widths need all rows first, hence two passes. Every row has eight cells, the mark and seven
    // labels, so c stays within widths.
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    for (const auto& row : rows) {
        std::string line = "Play: |";
        for (std::size_t c = 0; c < row.size(); ++c) line += " " + Padded(row[c], widths[c]) + " |";
        engine::Log::Info(line);
    }
}

} // namespace zv
