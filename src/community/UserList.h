#pragma once

#include <string>
#include <vector>

#include "chat/ActualChatPanel.h"
#include "community/ListType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

class UserInfo;

// One list widget of a chat tab: turns a nick list text from its source into rows, sorts them into
// groups (online players first; clan lists by role), stacks them from the top of its container,
// keeps one selected row and carries the buttons' actions on it.
class UserList : public engine::Component {
public:
    using Group = std::vector<engine::Ref<UserInfo>>;

    bool is_actual = false;
    Group actual_users, other_users;
    Group actaul_general_users, other_general_users;
    Group actual_commander_users, other_commander_users;
    Group actual_recruiter_user, other_recruiter_user;
    Group actual_tanker_user, other_tanker_user;
    engine::Ref<UserInfo> actual_user_item;
    engine::Ref<UserInfo> prev_user_item;
    // The finder's last answer.
    std::string user_finded;
    // Every row in display order: the groups one after the other.
    Group users;
    ListType TypeOfList = ListType::None;
    ActualChatPanel CurrentChatPanel = ActualChatPanel::Public;

    // Scene data.
    engine::Ref<engine::SceneObject> ScrollView;
    engine::Ref<engine::SceneObject> UserTemplate;
    engine::Ref<engine::SceneObject> UserListPrinter;
    engine::Ref<engine::SceneObject> ButtonsPanel;
    engine::Ref<engine::SceneObject> DefaultButtons;
    // The container's offsets as they were when the list was made ready.
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    static inline const std::string separate = "*%&%*";

    bool IsActual() const { return is_actual; }
    UserInfo* ActualUserItem() const;
    // The rows still alive, in display order.
    std::vector<UserInfo*> GetUsers() const;

    // Hides the buttons and records the container's offsets; the content builder calls it again
    // once the scene data is wired.
    void Awake() override;
    void Prepare();

    void Show();
    void Hide();
    void Release() { ClearUsers(); }
    void ClearUsers();
    void ResetUserState();
    void PasteAsListType();
    void PasteUsers(const std::string& user_name, bool is_clan_user);
    void PasteFind(const std::string& user_name);
    void PastePrivate(const std::string& user_name);
    void PasteFriendlist();
    void PasteBlacklist();
    void PastePrivateUsers();
    void PastePlatoonUsers();
    void PasteClanList();
    void SetFindUsers(const std::string& finded_users) { user_finded = finded_users; }
    bool UserExist(const std::string& user_name) const;
    void ResortUsers(bool _is_clan_list);
    void PasteToUsers(bool _is_clan_list);
    void SetToOverSize(const std::string& user_name);
    void ResetSize();
    void AddToOnline(const std::string& user_name, bool is_clan);
    void AddToOther(const std::string& user_name, bool is_clan);
    void RemoveUser(const std::string& user_name, bool is_clan);
    void RemoveUserFromActualCollection(const std::string& user_name);
    void RemoveuserFromOtherCollection(const std::string& user_name);
    void DestroyUser(engine::SceneObject* user_item);
    void SetActualUser(UserInfo* ui);
    void UnCheckPrevUser();
    void ShowButtons();
    void HideButtons();
    void AddFriend();
    void AddToBlacklist();
    void RemoveFromFriendList();
    void RemoveFromBlacklist();
    void SendPrivateRequest();
    void SendPlatoonRequest();
    void LeaveFromPrivate();
    void LeaveFromPlatoon();
    void SendPrivateMessage(const std::string& message);
    void SendBrigadeBattleMessage(const std::string& message);
    void SetPlatoonReady();
    void SetUserAsAccepted(const std::string& user_name);

private:
    // The groups in display order: two for a plain list, eight for a clan list.
    std::vector<Group*> Groups(bool clan);
    // Every group and the display list.
    std::vector<Group*> AllGroups();
    // The online and other groups of a clan role.
    std::pair<Group*, Group*> RoleGroups(const std::string& role);
    // Moves the nick's first row from its other group to its online group, or back.
    void MoveRow(const std::string& user_name, bool is_clan, bool online);
    UserInfo* SelectedOrRefuse();
    static void Paste(const std::string& line);
    // Runs on the chat panel, not on the list: a list is hidden and rebuilt on every presence
    // change, the partner's return included, and a routine of the list would die with it. It reads
    // nothing of the list; it is a member only because clang's fuzzing build cannot emit the
    // function-type check of a static coroutine.
    engine::Routine PostPasteMessage();
    bool prepared_ = false;
};

} // namespace zv
