#include "app/PlayReport.h"

#include <algorithm>
#include <cmath>

#include "core/AppConstant.h"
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
#include "profile/UserManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// The results screen's uploads start with it; this long after it they have certainly been sent.
constexpr double kResultsSettleSeconds = 3;
} // namespace

void PlayReport::Frame() {
    const double now = engine::Time::TimeSinceStartDouble();
    GameManager* game = GameManager::Instance();
    if (game && game->IsGameStarted() && !game->IsGameOver()) {
        if (!battleSeen_) {
            battleSeen_ = true;
            nextLineAt_ = now;
            engine::Log::Info("Play: coins before the match " + std::to_string(UserManager::Coins()));
        }
        if (intervalSeconds_ > 0 && now >= nextLineAt_) {
            nextLineAt_ = now + intervalSeconds_;
            const double left = std::max(0.0, GameConfig::GameDurationInSeconds() - static_cast<double>(game->GetGameTimeElapsed()));
            VehicleController* mine = game->GetMyTankController();
            int aliveA = 0, aliveB = 0;
            for (VehicleController* v : game->GetLiveTank()) (v && v->isTeamA ? aliveA : aliveB)++;
            engine::Log::Info("Play: time left " + std::to_string(static_cast<int>(std::ceil(left))) + " s, hit points " +
                              (mine ? std::to_string(mine->CurrentHP()) + "/" + std::to_string(mine->MaxHP()) : std::string("-")) +
                              ", kills " + std::to_string(GameStats::Instance().GetMyPlayerStats().Kills()) + ", alive A " +
                              std::to_string(aliveA) + " B " + std::to_string(aliveB));
        }
    }
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->Name() != AppConstant::SceneGameResults()) return;
    if (resultsSince_ < 0) resultsSince_ = now;
    if (resultsReported_ || now - resultsSince_ < kResultsSettleSeconds || platform::HttpClient::PendingCount() > 0) return;
    ReportResults();
}

void PlayReport::ReportResults() {
    resultsReported_ = true;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        const std::string shown = text->PlainText();
        if (!shown.empty()) engine::Log::Info("Play: results screen: " + text->GetGameObject().Name() + ": " + shown);
    }
    engine::Log::Info("Play: coins after the match " + std::to_string(UserManager::Coins()));
    if (quitAfterResults_) {
        engine::Log::Info("Play: the results are shown, quitting");
        engine::Application::Quit();
    }
}

} // namespace zv
