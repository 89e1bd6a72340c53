#include "community/ClanItem.h"

#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"

namespace zv {

namespace {
// Makes the row the owner's selected one, deselecting the owner's previous row first.
void Select(engine::Ref<ClanItem>& slot, ClanItem& row) {
    ClanItem* previous = slot.Get();
    if (previous && previous != &row) previous->Deactivate();
    slot = &row;
}
} // namespace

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
    if (engine::Text* countLabel = ClanUserCountText.Get()) countLabel->GetGameObject().SetActive(false);
}

void ClanItem::SetButtons(std::vector<engine::Ref<engine::SceneObject>> buttons) {
    Buttons = std::move(buttons);
    HasButtons = true;
}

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
    if (ClanUserCount >= clan->MAXPlayerInClan) {
        clan->AddSystemMessagesWithoutClan("This Clan is full!", "#ff8000", false, 0, 0);
        return;
    }
    clan->Users = Users ? *Users : std::vector<ClanUser>{};
    if (RequestController* requests = RequestController::Instance()) requests->SendClanRequest(ClanNameString);
    clan->AddSystemMessagesWithoutClan("Clan application has been sent!", "#ff8000", false, 0, 0);
    clan->DestroySearchRows();
}

} // namespace zv
