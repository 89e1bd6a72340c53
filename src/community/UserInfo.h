#pragma once

#include <string>

#include "community/ListType.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Image;
class Text;
} // namespace zv::engine

namespace zv {

class UserList;

// One row of a user list: a player's nick on a background coloured by the player's state, the
// clan role badges, the brigade-war badge and the deny button. The row works its state out itself
// from the presence room, the server's busy lists and the requests waiting on it, and blinks while
// a request waits for an answer.
class UserInfo : public engine::Component {
public:
    std::string user_name;
    // Empty until the state is first worked out.
    std::string actual_state;
    bool is_waitng_private = false;
    bool is_waiting_platoon = false;
    bool is_actual = false;
    // True when the next blink step shows the second colour.
    bool is_firs_color = false;
    bool accepted = false;
    bool is_clan_user = false;
    std::string ClanFunction;
    engine::Ref<UserList> list_of_users;
    ListType list_type = ListType::None;

    // Scene data from the row template.
    engine::Ref<engine::Text> UserNameText;
    engine::Ref<engine::Image> Background;
    engine::Color Online, Offline, Actual, Busy, InBlacklist, MyUserInClan;
    engine::Color PrivateColorOne, PrivateColorTwo;
    engine::Color PlatoonColorOne, PlatoonColorTwo;
    engine::Ref<engine::SceneObject> GeneralIndicator, RecruitIndicator, CommanderIndicator;
    engine::Ref<engine::SceneObject> BrigadeBattleIdentificator;
    bool InBrigadeWar = false;
    std::string UserFunction;
    engine::Ref<engine::SceneObject> DeniedButton;

    const std::string& UserName() const { return user_name; }
    bool IsActual() const { return is_actual; }
    const std::string& ActualState() const { return actual_state; }
    bool Accepted() const { return accepted; }

    void Setup(const std::string& _user_name, UserList* _list_of_users, ListType _list_type, bool isClanUser);
    // Some other member of the presence room carries the row's nick; the own nick never does.
    bool IsOnline() const;
    // Only friend and clan lists read the busy lists; asking turns the row busy or offline.
    bool IsBusy();
    // "online", "busy" or "offline"; asking can recolour the row.
    std::string GetRealyStatus();
    void SetActualState();
    void SetStateColor();
    void RefreshState() { SetStateColor(); }
    void SetAsBusy();
    void SetAsOffline();
    void SetAsLeft();
    void SetPrivateWaiting();
    void SetPlatoonWaiting();
    void StopPrivateWaiting();
    void StopPlatoonWaiting();
    void ResetWaiting();
    void SetActualItem();
    void ResetActualItem();
    void OnClick();
    void AcceptPlatoon();
    void AcceptPrivateRequestOrMessage();
    void OnDenied();
    void ShowButtons();
    void HideButtons();
    void SetButtonDenied();
    void HideDeniedButton();
    void SetAccepted();
    void ActivateInBattle();
    void DeactivateInBattle();
    void SetClanUser();
    void SetAsPlatoonAccepted() {}

    // The background's colour now; white without a background.
    engine::Color BackgroundColor() const;

private:
    bool IsOwnClanRow() const;
    void Show(const engine::Color& colour);
    void PlayPrivateAnimation();
    void PlayPlatoonAnimation();
    void StopBlink();
    engine::Routine SwitchColor(bool privateBlink);
    engine::RoutineHandle blink_;
};

} // namespace zv
