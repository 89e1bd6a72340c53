/*
 * Turns a clan search answer into rows and handles the clicks on them. PasteSearchRows parses the
 * answer, fills each row through Setup and hands all rows the same action buttons. A click selects
 * a row, and the clan tab or the war window remembers it in its ActualClanItem. The with_button
 * flag splits the two uses: rows with a join button ignore selection clicks, and the others show
 * the shared buttons while selected.
 */
#include "community/ClanItem.h"

#include <set>

#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

namespace {
// Makes the row the owner's selected one, deselecting the owner's previous row first.
void Select(engine::Ref<ClanItem>& slot, ClanItem& row) {
    ClanItem* previous = slot.Get();
    // The rows share their buttons, so deactivating the old row after activating the new one would
    // hide them again. The same row is left alone here, because OnClickThis still needs its
    // is_actual flag to toggle it off.
    if (previous && previous != &row) previous->Deactivate();
    slot = &row;
}
} // namespace

void ClanItem::PasteSearchRows(const std::string& answer, engine::SceneObject& container,
                               const engine::SceneObject& rowTemplate,
                               const std::vector<engine::Ref<engine::SceneObject>>& buttons,
                               std::vector<engine::Ref<engine::SceneObject>>& rows) {
    const auto* templateRect = rowTemplate.GetComponent<engine::RectTransform>();
    const float rowHeight = templateRect ? templateRect->SizeDelta().y : 0.0f;
    const std::string& userCut = StaticIdentifiers::PLATOON_SEPARATOR;
    std::set<std::string> names;
    const std::vector<std::string> pieces = StringUtils::Split(answer, StaticIdentifiers::CLAN_FINDER_SEPARATOR);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const std::string trimmed = StringUtils::Trim(piece);
        // Blank pieces and the backend's "nothing found" replies are not clans.
        if (trimmed.empty() || trimmed == "NOT CLAN" || trimmed.starts_with("NOT FIND CLAN")) continue;
        // The name and tag come before the first user separator, the members after it. Without a
        // separator the whole piece is the head and the member list is empty.
        const std::size_t headEnd = piece.find(userCut);
        const std::vector<std::string> head =
            StringUtils::Split(piece.substr(0, headEnd), StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
        if (head.size() < 2) {
            HVDebug::LogWarning("a found clan without its tag is skipped: " + piece);
            continue;
        }
        const std::string name = StringUtils::Trim(head[0]);
        // Names are compared trimmed, and the first entry of a name wins.
        if (name.empty() || !names.insert(name).second) continue;
        auto members = std::make_shared<std::vector<ClanUser>>(
            headEnd == std::string::npos ? std::vector<ClanUser>{}
                                         : ClanUser::ParseList(piece.substr(headEnd + userCut.size())));
        engine::SceneObject* row = engine::Instantiate(rowTemplate, &container.GetTransform(), false);
        ClanItem* item = row ? row->GetComponent<ClanItem>() : nullptr;
        if (!item) continue;
        item->Setup(static_cast<int>(members->size()), head[0], head[1], members, false);
        item->SetButtons(buttons);
        // Uses the index in the answer, not the number of rows made: with rows of 40, the third
        // piece sits at -80 even when the second was skipped.
        row->GetTransform().SetLocalPosition({0, -(static_cast<float>(i) * rowHeight), 0});
        rows.push_back(row);
    }
}

// Keeps the name and tag as received, since OnClickJoin sends that name; trimming and markup
// neutralizing apply to the caption alone.
void ClanItem::Setup(int count, const std::string& clanName, const std::string& clanTag,
                     std::shared_ptr<std::vector<ClanUser>> members, bool withButton) {
    ClanUserCount = count;
    ClanNameString = clanName;
    ClanShortcutString = clanTag;
    Users = std::move(members);
    with_button = withButton;
    if (engine::SceneObject* join = JoinButton.Get()) join->SetActive(with_button);
    if (engine::Text* caption = ClanNameText.Get())
        caption->SetText(StringUtils::NeutralizeMarkup(StringUtils::Trim(clanName) + " [" + StringUtils::Trim(clanTag) +
                                                       "]"));
    // The count label is hidden, but ClanUserCount still decides in OnClickJoin whether the clan
    // is full.
    if (engine::Text* countLabel = ClanUserCountText.Get()) countLabel->GetGameObject().SetActive(false);
}

void ClanItem::SetButtons(std::vector<engine::Ref<engine::SceneObject>> buttons) {
    Buttons = std::move(buttons);
    // Set even for an empty list: from here on the row reacts to clicks.
    HasButtons = true;
}

// When row B is clicked while A is selected, Select deactivates A and stores B, then B activates
// because its flag is still false. A second click on B switches it off. Both owners' slots are
// updated when the war window is open and the clan chat is the current one.
void ClanItem::OnClickThis() {
    if (with_button || !HasButtons) return;
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (panel && panel->BattleWindowShowed)
        if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) Select(wars->ActualClanItem, *this);
    if (panel && panel->ActualChatType == ActualChatPanel::Clan)
        if (ClanManager* clan = ClanManager::Instance()) Select(clan->ActualClanItem, *this);
    if (is_actual)
        Deactivate();
    else
        Activate();
}

void ClanItem::Activate() {
    if (engine::Image* image = Background.Get())
        image->color = engine::Color(SelectedColor.r, SelectedColor.g, SelectedColor.b, 1.0f);
    for (auto& button : Buttons)
        if (engine::SceneObject* object = button.Get()) object->SetActive(true);
    is_actual = true;
    HVDebug::Log("ACTIVATE: " + ClanNameString);
}

// Hides the shared buttons whichever row is selected, so calling it on an unselected row also
// takes them from the selected one.
void ClanItem::Deactivate() {
    if (engine::Image* image = Background.Get())
        image->color = engine::Color(DefaultColor.r, DefaultColor.g, DefaultColor.b, 1.0f);
    for (auto& button : Buttons)
        if (engine::SceneObject* object = button.Get()) object->SetActive(false);
    is_actual = false;
    HVDebug::Log("DEACTIVATE: " + ClanNameString);
}

void ClanItem::OnClickJoin() {
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    // The count dates from the search answer. With a limit of 30, a clan of 30 is refused and one
    // of 29 gets the request.
    if (ClanUserCount >= clan->MAXPlayerInClan) {
        clan->AddSystemMessagesWithoutClan("This Clan is full!", "#ff8000", false, 0, 0);
        return;
    }
    // Copies the members into the clan manager; a row without a list gives an empty one.
    clan->Users = Users ? *Users : std::vector<ClanUser>{};
    if (RequestController* requests = RequestController::Instance()) requests->SendClanRequest(ClanNameString);
    clan->AddSystemMessagesWithoutClan("Clan application has been sent!", "#ff8000", false, 0, 0);
    // Stays last: this row can be among those removed, and the steps above read its fields.
    clan->DestroySearchRows();
}

} // namespace zv
