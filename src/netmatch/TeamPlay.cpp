/*
 * Holds the platoon and brigade-war hand-over values in one file-local record that the static
 * accessors read and write. Nothing here belongs to a scene or an object, so a value stays until a
 * setter or the engine's reset hook replaces it. Most setters store what they get, while the clan
 * tag and room name are trimmed first.
 */
#include "netmatch/TeamPlay.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    bool isOpenTeamPlay = false;
    bool isBrigadeWar = false;
    bool isBackFromBrigadeWar = false;
    int teamPlayId = 0;
    bool isTeamPlayMaster = false;
    std::string teamFriend;
    std::string clanTag;
    int mapId = 0;
    std::string brigadeNetRoomName;
    int teamMatchMaking = 0;
    bool backFromGame = false;
    std::string warResult;
};
State state;
// The comma expression runs the registration during static initialization and yields true for the
// constant. The hook assigns a fresh State, so a field added to the struct is reset too, to its
// default initializer.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool TeamPlay::IsOpenTeamPlay() { return state.isOpenTeamPlay; }
void TeamPlay::IsOpenTeamPlay(bool value) { state.isOpenTeamPlay = value; }
bool TeamPlay::IsBrigadeWar() { return state.isBrigadeWar; }
void TeamPlay::IsBrigadeWar(bool value) { state.isBrigadeWar = value; }
bool TeamPlay::IsBackFromBrigadeWar() { return state.isBackFromBrigadeWar; }
void TeamPlay::IsBackFromBrigadeWar(bool value) { state.isBackFromBrigadeWar = value; }
int TeamPlay::TeamPlayId() { return state.teamPlayId; }
void TeamPlay::TeamPlayId(int value) { state.teamPlayId = value; }
// Platoon and war share teamPlayId, so the id alone cannot tell them apart. Id 7 gives true with
// the war flag off and false with it on; id 0 gives false either way.
bool TeamPlay::IsMyPlayerInTeamPlay() { return state.teamPlayId != 0 && !state.isBrigadeWar; }
bool TeamPlay::IsTeamPlayMaster() { return state.isTeamPlayMaster; }
void TeamPlay::IsTeamPlayMaster(bool value) { state.isTeamPlayMaster = value; }
std::string TeamPlay::TeamFriend() { return state.teamFriend; }
void TeamPlay::TeamFriend(const std::string& value) { state.teamFriend = value; }
std::string TeamPlay::ClanTag() { return state.clanTag; }
void TeamPlay::ClanTag(const std::string& value) { state.clanTag = StringUtils::Trim(value); }
int TeamPlay::MapID() { return state.mapId; }
void TeamPlay::MapID(int value) { state.mapId = value; }
std::string TeamPlay::BrigadeNetRoomName() { return state.brigadeNetRoomName; }
void TeamPlay::BrigadeNetRoomName(const std::string& value) { state.brigadeNetRoomName = StringUtils::Trim(value); }
int TeamPlay::TeamMatchMaking() { return state.teamMatchMaking; }
void TeamPlay::TeamMatchMaking(int value) { state.teamMatchMaking = value; }
bool TeamPlay::BackFromTeamGame() { return state.backFromGame; }
void TeamPlay::BackFromTeamGame(bool value) { state.backFromGame = value; }
// Returns a copy and leaves the stored text in place, so reading it does not clear it.
std::string TeamPlay::WarResult() { return state.warResult; }
void TeamPlay::WarResult(const std::string& value) { state.warResult = value; }

} // namespace zv
