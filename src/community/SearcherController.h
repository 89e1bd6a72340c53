#pragma once

#include <optional>
#include <string>
#include <vector>

#include "community/ListType.h"
#include "community/UserMessages.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// A user-list panel of the menu with a search box: shows one list at a time, keeps a short
// history of the lists it left behind a labelled back button, sends private and platoon
// invitations as inbox notices and edits the profile's friend, black and clan lists. Its
// operations are bound to the panel's buttons; the search text is the input field on its object.
class SearcherController : public engine::Component {
public:
    int MaxPrevPositions = 3;
    std::vector<ListType> PrevPositions;
    // Scene data.
    ListType DefaultList = ListType::Finder;
    ListType ActualList = ListType::None;
    std::string ActualUserItemName;
    std::string NameForOperation;
    engine::Ref<engine::Text> BackButtonText;
    engine::Ref<engine::SceneObject> UserList;
    engine::Ref<engine::SceneObject> UserItemTemplate;
    engine::Ref<engine::SceneObject> FinderButtons;
    engine::Ref<engine::SceneObject> FriendButtons;
    engine::Ref<engine::SceneObject> BlackButtons;
    engine::Ref<engine::SceneObject> PlatoonButtons;
    engine::Ref<engine::SceneObject> PrivateButtons;
    engine::Ref<engine::SceneObject> ClanButtons;
    engine::Ref<engine::SceneObject> NotificationButtons;
    engine::Ref<SearcherController> PrivateSearcherController;
    engine::Ref<SearcherController> PlatoonSearcherController;
    engine::Ref<engine::SceneObject> BackButton;

    std::vector<engine::Ref<engine::SceneObject>> UserCollection;
    // The private partners kept while another list is shown; none before the first frame.
    std::optional<std::vector<UserMessage>> TmpUserCollection;
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    std::string separate = "*%&%*";

    void Start() override;

    void GetFinderList();
    void GetFriendList();
    void GetBlackList();
    void GetClanList();
    void GetNotificationList();
    void GetPrivateList(const std::string& nick, const std::string& status);
    void GetPlatoonList(const std::string& nick, const std::string& status);
    void CheckList(ListType type);
    void RefreshList() { CheckList(ActualList); }
    void BackList();
    void Search();

    void SendPrivateRequest();
    void SendPlatoonRequest();

    void RemoveFromList();
    void AddToFriendList();
    void AddToFriendList(const std::string& nick);
    void AddToBlackList();
    void AddToBlackList(const std::string& nick);
    void RemoveFromFriendList();
    void RemoveFromBlackList();
    void RemoveFromClanList();

    void VisibleButtons(ListType type);
    void HideButtons();
    void CheckVisibleBackButton();
    void HideBackButton();
    void ShowBackButton();
    void AddPrevPosition(ListType type);

    void PasteUsers(const std::string& text, const std::string& status);
    void ClearUserCollection();
    void DestroyUser(engine::SceneObject& row);
    void GetTempUserCollection();
    void SendMessageInTempCollection(const std::string& nick);
    // Keeps the private rows shown now as partners, so the private and platoon lists can add
    // them again; a partner already kept keeps its message mark.
    void SetTempUserCollection();
    static std::string SetUserCollectionStatus(const std::string& nick);

    // A tap on a row: both the invitations and the list edits act on that nick.
    void SelectUser(const std::string& nick);

private:
    // Leaves the shown list for `target`, recording the one left in the history.
    void SwitchTo(ListType target);
    void AfterSwitch();
    std::string SearchText() const;
    engine::RectTransform* ListArea() const;
};

} // namespace zv
