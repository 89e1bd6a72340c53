/*
 * Answers the run-time part of the constants from one file-local state with the scene names, the
 * map list and the bonus coins. Getters read it at each call, so a replacement through the setters
 * counts from the next call on. Web addresses are not held there: each call reads the settings
 * table and appends a fixed path where one is needed.
 */
#include "core/AppConstant.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace zv {

namespace {
struct State {
    // Keys are the accessor names, values the scenes they return: SceneTutorial gives
    // "Scene002_SATURNUS", which is also in the map list.
    std::map<std::string, std::string> scenes = {
        {"SceneObbLoader", "SceneObbLoader"},       {"SceneMainMenu", "Scene000_DynaUI"},
        {"SceneLoading", "SceneLoading"},           {"SceneLobby", "SceneGameLobby"},
        {"SceneLoadingTutorial", "SceneLoadingTutorial"}, {"SceneTutorial", "Scene002_SATURNUS"},
        {"SceneGameResults", "SceneGameResults"},   {"SceneMenuAI", "SceneMenuAI"},
        {"SceneLobbyAI", "SceneLobbyAI"},
    };
    // The last three repeat entries 1 to 3, which makes those maps twice as likely in a random draw.
    std::vector<std::string> games = {"Scene001_MARS",     "Scene002_SATURNUS", "Scene003_URANUS",
                                      "Scene004_IO",       "Scene005_EARTH",    "Scene006_EUROPA",
                                      "Scene007_ASTEROID", "Scene008_VENUS",    "scene009_CALLISTO",
                                      "Scene002_SATURNUS", "Scene003_URANUS",   "Scene004_IO"};
    int bonusCoins = 0;
};
State state;
// The comma expression runs AddResetHook during static initialisation and yields true, as a call
// at namespace scope needs an initialiser to sit in. The hook puts the default names, maps and
// zero coins back.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// operator[] adds an empty entry for a missing key, so the key passed must match one in the table
// exactly.
std::string Scene(const char* field) { return state.scenes[field]; }

// "host/a" and "host/a/" both give "host/a/". An empty setting stays empty, so the result is then
// just the appended path.
std::string WithSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}
} // namespace

std::string AppConstant::SceneObbLoader() { return Scene("SceneObbLoader"); }
std::string AppConstant::SceneMainMenu() { return Scene("SceneMainMenu"); }
std::string AppConstant::SceneLoading() { return Scene("SceneLoading"); }
std::string AppConstant::SceneLobby() { return Scene("SceneLobby"); }
std::string AppConstant::SceneLoadingTutorial() { return Scene("SceneLoadingTutorial"); }
std::string AppConstant::SceneTutorial() { return Scene("SceneTutorial"); }
std::string AppConstant::SceneGameResults() { return Scene("SceneGameResults"); }
std::string AppConstant::SceneMenuAI() { return Scene("SceneMenuAI"); }
std::string AppConstant::SceneLobbyAI() { return Scene("SceneLobbyAI"); }
// A reference to the live list: SetSceneGames and a reset change it under a holder, so element
// references must not be kept across them.
const std::vector<std::string>& AppConstant::SceneGames() { return state.games; }
int AppConstant::bonusCoins() { return state.bonusCoins; }
void AppConstant::bonusCoins(int value) { state.bonusCoins = value; }

// An unknown field is ignored, which keeps the set of keys fixed.
void AppConstant::SetSceneName(const std::string& field, const std::string& value) {
    if (state.scenes.count(field)) state.scenes[field] = value;
}
void AppConstant::SetSceneGames(std::vector<std::string> scenes) { state.games = std::move(scenes); }

std::string AppConstant::baseNewUrl() { return WithSlash(engine::Settings::Get("backend-url")) + "game1.3/"; }
std::string AppConstant::baseNewUrlDevel() {
    return WithSlash(engine::Settings::Get("backend-url")) + "game1.3/devel/";
}
std::string AppConstant::AlternativeUrlApkForGoogleObb() {
    return WithSlash(engine::Settings::Get("download-url")) + "apk/latest.php";
}
std::string AppConstant::SocialPageUrl() { return engine::Settings::Get("social-page-url"); }
std::string AppConstant::ForumUrl() { return engine::Settings::Get("forum-url"); }
std::string AppConstant::PrivacyPolicyUrl() { return WithSlash(engine::Settings::Get("website-url")) + "privacy-policy/"; }
std::string AppConstant::SupportMail() { return engine::Settings::Get("support-mail"); }
std::string AppConstant::CommercialGooglePlayUrl() { return engine::Settings::Get("sibling-google-play-url"); }
std::string AppConstant::CommercialAppStoreUrl() { return engine::Settings::Get("sibling-app-store-url"); }

} // namespace zv
