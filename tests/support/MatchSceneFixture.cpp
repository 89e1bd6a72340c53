/*
 * Takes the room of the base fixture on into a real map scene. OpenMatch forms the room, fills in
 * the local player, loads the map and waits for the player's own tank; gm, net, props and own are
 * set there, so the other helpers need it to have run. Start begins the match, and the Await
 * methods wait for an outcome without letting the match clock advance.
 */
#include "support/MatchSceneFixture.h"

#include "content/MapScenes.h"
#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {

const std::string& MatchSceneFixture::OwnNick() {
    static const std::string nick = "Tester";
    return nick;
}

void MatchSceneFixture::SetUp() {
    MatchRoomFixture::SetUp();
    version = GameNetwork::GameNetVersion();
    engine::SceneRegistry::Register(AppConstant::SceneGameResults(), [](engine::Scene&) {});
    engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) {
        loaded.push_back(scene.Name());
    });
    // What the sign-in gives the room service: the server hands a view back only to a member that
    // presents the same values.
    GameNetwork::SetCustomAuthValues({{"ver1", "233"}, {"user1", OwnNick()}, {"crc1", "c1pher-of-Tester"}});
    PropertiesManager::PlayerName(OwnNick());
    // As the game joins every match room: the room keeps a member's vehicles when its connection
    // goes, for the member's return.
    GameNetwork::Client().AutoCleanUpPlayerObjects(false);
}

void MatchSceneFixture::OpenMatch(bool teamA, const std::vector<std::string>& others) {
    OpenRoom(others);
    GameConfig::JoinedRoomName(std::string("match"));
    GCPlayer player;
    // Id 1 fits the game client's place as first name in the starting list.
    player.ID = 1;
    player.IsTeamA = teamA;
    player.OrderInTeam = 1;
    player.TankId = vehicleId;
    player.NickName = OwnNick();
    GameConfig::Player() = player;
    engine::SceneManager::LoadScene(mapScene.empty() ? content::MapRows()[0].sceneName : mapScene);
    RunFrames(2);
    // Drops the map's own load, so the list then shows only scenes loaded after the match opened.
    loaded.clear();
    // Replaces the manager the room set-up made with the one of the loaded map.
    gm = GameManager::Instance();
    net = GameNetManager::Instance();
    props = RoomPropsManager::InstanceIfAny();
    ASSERT_NE(gm, nullptr);
    // The map's own manager: its fallbacks, as the room's.
    gm->StopAllRoutines();
    ASSERT_TRUE(RunUntil([&] { return gm->GetMyTankController() != nullptr; }));
    own = gm->GetMyTankController();
}

VehicleController* MatchSceneFixture::PeerTank(RoomPeer& peer, int playerId, const std::string& nick, bool teamA) {
    // Spaces the tanks by id along x: id 2 stands at 70, id 3 at 75.
    TankNetwork* made = PeerVehicle(peer, Record(playerId, nick, teamA), {60.0f + 5.0f * playerId, 0, 60});
    return made ? made->tankController.Get() : nullptr;
}

void MatchSceneFixture::Start() { gm->StartTheGame(); }

const platform::ValueTable& MatchSceneFixture::Room() { return GameNetwork::Client().RoomProperties(); }

bool MatchSceneFixture::AwaitInMatch(const std::function<bool()>& predicate, double wallSeconds) {
    const float elapsed = gm->GetGameTimeElapsed();
    return RunUntil(
        [&] {
            // Moves the start along with the clock before each check, so the elapsed time stays as
            // it was on entry. With 30 seconds elapsed, a clock of 100 puts the start at 70 and a
            // clock of 400 puts it at 370; a long wait thus cannot run out the match.
            if (gm->IsGameStarted()) gm->gameStartTime = engine::Time::TimeSinceStart() - elapsed;
            return predicate();
        },
        wallSeconds);
}

bool MatchSceneFixture::AwaitRoomResult(int result) {
    return AwaitInMatch([&] { return Room().Get("gmres").AsInt() == result; });
}

} // namespace zv::test
