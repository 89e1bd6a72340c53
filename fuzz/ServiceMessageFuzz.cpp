// A platoon service message from a peer, as the partner of a ready platoon and as a master waiting
// for the era answer receive it: whatever the text, a room the client would join has a 9-letter
// name and a team id from 1 to 9998, and an agreed matchmaking id is one the game's ids can take.
#include "FuzzHarness.h"

#include "chat/ChatManager.h"
#include "chat/PlatoonController.h"
#include "core/ConvertUtils.h"
#include "engine/SceneObject.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

using namespace zv;

namespace {

bool ValidRoom(const std::string& name) {
    if (name.size() != 9) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(text);
    platform::Preferences::SetString("pnkn", "Rex");
    for (bool master : {false, true}) {
        engine::SceneObject& manager = engine::SceneObject::Create("Manager");
        auto& chat = manager.AddComponent<ChatManager>();
        auto& platoon = manager.AddComponent<PlatoonController>();
        platoon.PlatoonFriendName = "Mate";
        platoon.IsInPlatoon = true;
        chat.myMatchMaking = chat.maxMatchMaking = 9;
        if (master) {
            chat.OnClickMakeTeamPlay();
        } else {
            chat.DecodeMessage("Mate&Rex#Get Era MM#ww2");
        }
        chat.DecodeMessage("Mate&" + text);
        chat.DecodeMessage(text);
        if (chat.IsJoiningToPrivateRoom) {
            fuzz::Check(ValidRoom(chat.gameRoomName), "a room to join has a 9-letter name", shown);
            const int id = ConvertUtils::StringToInt(chat.teamId);
            fuzz::Check(id >= 1 && id <= 9998, "a room to join has a team id from 1 to 9998", shown);
        }
        if (master && chat.getingRoomForTeamPlay) {
            const int mm = TeamPlay::TeamMatchMaking();
            fuzz::Check(mm >= 0 && mm <= 209, "an agreed matchmaking id is one the game's ids can take", shown);
        }
        engine::Engine::Current().DestroyImmediate(manager);
        TeamPlay::TeamFriend("");
        TeamPlay::IsOpenTeamPlay(false);
        TeamPlay::IsTeamPlayMaster(false);
        TeamPlay::TeamMatchMaking(-1);
    }
    engineForRun->EndInput();
    return 0;
}
