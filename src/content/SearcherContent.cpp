/*
 * Builds the user finder and its two invitation panels out of code, with no logic of its own
 * beyond wiring. BuildPanel makes one complete panel and hands its parts to the SearcherController
 * on it; Buttons makes the hidden button groups. BuildSearcherPanels runs BuildPanel three times
 * and then links the second and third panels to the first.
 */
#include "content/SearcherContent.h"

#include "community/SearcherController.h"
#include "content/CommCenterContent.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Lays the buttons in a row 100 apart from x = -150, so three of them stand at -150, -50 and 50.
SceneObject& Buttons(SceneObject& panel, const char* name, std::initializer_list<const char*> buttons) {
    SceneObject& group = Child(panel, name, {0, -260, 0});
    float x = -150;
    for (const char* button : buttons) {
        Child(group, button, {x, 0, 0}).AddComponent<Button>();
        x += 100;
    }
    // Groups start hidden, so a new panel shows no buttons until one group is switched on.
    group.SetActive(false);
    return group;
}

SearcherController& BuildPanel(const char* name, ListType shownFirst) {
    SceneObject& panel = SceneObject::Create(name);
    PlaceRect(panel, {0.5f, 0.5f}, {0, 0}, {420, 800});
    // The search field: the finder reads the text of the input field on its own object.
    auto& field = panel.AddComponent<InputField>();
    field.CharacterLimit(20);
    auto& finder = panel.AddComponent<SearcherController>();
    finder.DefaultList = shownFirst;

    // Eleven rows fit the view; the list area fills it and grows downwards for more.
    SceneObject& view = Child(panel, "ScrollView", {0, 0, 0});
    // 11 rows of 60 make a view 660 high inside the panel's 800.
    PlaceRect(view, {0.5f, 0.5f}, {0, 0}, {400, 11 * 60});
    SceneObject& area = Child(view, "UserList", {0, 0, 0});
    auto& areaRect = area.AddComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets make the area exactly as large as the view,
    // 400 by 660 at first.
    areaRect.AnchorMin({0, 0});
    areaRect.AnchorMax({1, 1});
    areaRect.OffsetMin({0, 0});
    areaRect.OffsetMax({0, 0});
    finder.UserList = &area;
    // The chat's user list row, registered by the menu's "CommCenter", serves here too.
    finder.UserItemTemplate = Resources::Load(UserListRowPath);

    // Button names such as "PlatoonButton" recur in several groups, so a button must be looked up
    // within its group, not by name across the panel.
    finder.FinderButtons = &Buttons(panel, "FinderButtons", {"SearchButton", "AddFriendButton", "AddBlackButton", "PrivateButton", "PlatoonButton"});
    finder.FriendButtons = &Buttons(panel, "FriendButtons", {"RemoveButton", "PrivateButton", "PlatoonButton"});
    finder.BlackButtons = &Buttons(panel, "BlackButtons", {"RemoveButton", "AddFriendButton"});
    finder.PlatoonButtons = &Buttons(panel, "PlatoonButtons", {"PlatoonButton"});
    finder.PrivateButtons = &Buttons(panel, "PrivateButtons", {"PrivateButton"});
    finder.ClanButtons = &Buttons(panel, "ClanButtons", {"RemoveButton", "PrivateButton", "PlatoonButton"});
    finder.NotificationButtons = &Buttons(panel, "NotificationButtons", {"ClearButton"});

    SceneObject& back = Child(panel, "BackButton", {-150, 270, 0});
    back.AddComponent<Button>();
    finder.BackButtonText = &Child(back, "Label").AddComponent<Text>();
    back.SetActive(false);
    finder.BackButton = &back;
    return finder;
}
} // namespace

// The other two panels get the same groups and fields but no links onward; the links go one way,
// from the finder.
void BuildSearcherPanels() {
    SearcherController& finder = BuildPanel(SearcherPanelName, ListType::Finder);
    finder.PrivateSearcherController = &BuildPanel(PrivateSearcherPanelName, ListType::PrivateList);
    finder.PlatoonSearcherController = &BuildPanel(PlatoonSearcherPanelName, ListType::PlatoonList);
}

} // namespace zv::content
