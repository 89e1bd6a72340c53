/*
 * Fills the engine's registries with the content the game can load, through one function that
 * calls the registering function of each content area in turn. Two scenes are bound to their
 * builders right here, by name and function pointer; the rest are registered inside the functions
 * called. Objects of those two scenes are not made at this point, since just the address of the
 * builder is handed over.
 */
#include "content/Content.h"

#include "content/BotScenes.h"
#include "content/GameLobbyScene.h"
#include "content/GameResultsScene.h"
#include "content/LoadingScene.h"
#include "content/TutorialContent.h"
#include "content/MainMenuScene.h"
#include "content/MapScenes.h"
#include "content/MatchHud.h"
#include "content/ModeratorScene.h"
#include "content/RobotRigTemplates.h"
#include "content/RobotTemplates.h"
#include "content/SceneBuilding.h"
#include "content/Scenes.h"
#include "content/HudChatMapContent.h"
#include "content/LayoutEditorContent.h"
#include "content/TargetMarkersContent.h"
#include "content/TeamPlayScreenContent.h"
#include "content/TestMapScene.h"
#include "content/VehicleAimingContent.h"
#include "content/VehicleTemplates.h"
#include "content/WeaponContent.h"
#include "content/WheeledTemplates.h"
#include "content/WreckTemplates.h"

#include "engine/Engine.h"
#include "startup/ConnectGroundHooks.h"

namespace zv::content {

void RegisterAll() {
    using namespace zv::engine;
    ConnectGroundHooks();
    SceneRegistry::Register("SceneObbLoader", &BuildSceneObbLoader);
    RegisterVehicleTemplates();
    RegisterVehicleAimingAssets();
    RegisterRobotTemplates();
    RegisterRobotRigTemplates();
    RegisterWreckTemplates();
    RegisterWheeledTemplates();
    RegisterWeaponTemplates();
    RegisterTestMapScene();
    RegisterMatchHudTemplates();
    RegisterTargetMarkerTemplates();
    RegisterMiniMapTemplates();
    RegisterPluginStartupScene();
    // The string is the key the scene is looked up by, so it has to match the name used by code
    // that loads it. BuildMainMenuScene is passed without being called.
    SceneRegistry::Register("Scene000_DynaUI", &BuildMainMenuScene);
    RegisterGameLobbyScene();
    RegisterBotScenes();
    RegisterMapScenes();
    RegisterMainMenuAssets();
    RegisterLoadingScene();
    RegisterTutorialContent();
    RegisterTeamPlayScreenScene();
    RegisterModeratorScene();
    RegisterGameResultsScene();
}

} // namespace zv::content
