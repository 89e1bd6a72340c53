// The brigade-war tab's opponent search window: the clans the player's clan may challenge, found
// by the backend and shown as rows, one of which is selected and declared a war on.
#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanItem.h"
#include "community/ClanManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

namespace {
std::string Trim(const std::string& s) { return StringUtils::Trim(s); }
engine::RectTransform* RectOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}
// A missing object or rect counts as height zero, so callers need no check of their own.
float HeightOf(const engine::SceneObject* object) {
    const engine::RectTransform* rect = RectOf(object);
    return rect ? rect->SizeDelta().y : 0.0f;
}
std::string SearchText(const engine::Ref<engine::InputField>& input) {
    const engine::InputField* field = input.Get();
    return field ? Trim(field->GetText()) : std::string();
}
std::string OwnClanTag() {
    const ClanManager* clan = ClanManager::Instance();
    return clan ? Trim(clan->ClanShortcutString) : std::string();
}
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

// Remembers the list box's resting edges for ResetSize. It has to run before SetToOverSize first
// stretches the box, or the stretched edges would become the resting ones.
void BrigadeBattlesController::StoreSearcherOffsets() {
    if (const engine::RectTransform* rect = RectOf(ClanSearcher.Get())) {
        MinX = rect->OffsetMin().x;
        MinY = rect->OffsetMin().y;
        MaxX = rect->OffsetMax().x;
        MaxY = rect->OffsetMax().y;
    }
}

// Requests opponents for the own clan without a search text, so the window opens with an
// unfiltered query already under way.
void BrigadeBattlesController::ActiveBattleWindow() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->FindClanForWar(OwnClanTag(), "");
    SetActive(BrigadesBattleWindow, true);
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->BattleWindowShowed = true;
    for (const auto& button : Buttons) SetActive(button, false);
}

// The rows go before the window is hidden, so the next opening does not start with the previous
// results.
void BrigadeBattlesController::DeactivateBattleWindow() {
    DestroySearchRows();
    SetActive(BrigadesBattleWindow, false);
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->BattleWindowShowed = false;
}

void BrigadeBattlesController::FindClan() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->FindClan(SearchText(FindClanInput));
    if (engine::Text* area = MessageContentWithoutClan.Get()) area->SetText("");
}

// Differs from FindClan in also passing the own clan's tag. Both clear the message area, so an
// earlier message does not stay beside the new results.
void BrigadeBattlesController::FindClanForBattle() {
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->FindClanForWar(OwnClanTag(), SearchText(FindClanInput));
    if (engine::Text* area = MessageContentWithoutClan.Get()) area->SetText("");
}

void BrigadeBattlesController::DeclareBattle() {
    // The selection is kept, but its row may be gone with a search that came since.
    const ClanItem* row = ActualClanItem.Get();
    if (!row) return;
    // The row's texts are read before the window closes: DeactivateBattleWindow destroys the
    // search rows, and row must not be used after it.
    if (RequestController* requests = RequestController::Instance())
        requests->SendDeclareBattle(Trim(row->ClanNameString), Trim(row->ClanShortcutString));
    DeactivateBattleWindow();
}

// Message and result rows replace each other: the rows are destroyed here, and a new search
// empties the text.
void BrigadeBattlesController::AddSystemMessagesWithoutClan(const std::string& message, const std::string& color) {
    DestroySearchRows();
    if (engine::Text* area = MessageContentWithoutClan.Get())
        area->SetText("<color=" + color + ">" + message + "</color>\n");
}

void BrigadeBattlesController::DestroySearchRows() {
    for (auto& row : clanObjects)
        if (engine::SceneObject* object = row.Get()) engine::Engine::Current().Destroy(*object);
    clanObjects.clear();
}

void BrigadeBattlesController::ResetSize() {
    if (engine::RectTransform* rect = RectOf(ClanSearcher.Get())) {
        rect->OffsetMin({MinX, MinY});
        rect->OffsetMax({MaxX, MaxY});
    }
}

// Stretches the list box downwards when the rows need more room. Every clan in the reply ends with
// the separator, so five clans split into six pieces and found is 5. Below four rows the resting
// size is kept.
void BrigadeBattlesController::SetToOverSize(const std::string& clans) {
    const int found =
        static_cast<int>(StringUtils::Split(Trim(clans), StaticIdentifiers::CLAN_FINDER_SEPARATOR).size()) - 1;
    if (found < 4) return;
    engine::RectTransform* rect = RectOf(ClanSearcher.Get());
    if (!rect) return;
    // Must be the resting height, which is why PasteClans calls ResetSize first. With height 300,
    // rows of 100 and five clans, the lower edge lands at 300 - 500 = -200.
    const float height = rect->SizeDelta().y;
    const float row = HeightOf(ClanItemTemplateOfClanTab());
    rect->OffsetMin({0, 0});
    rect->OffsetMin({0, height - static_cast<float>(found) * row});
}

// Shows a search reply. The size is reset and old rows are destroyed before the empty check, so an
// empty reply leaves an empty list at its resting size.
void BrigadeBattlesController::PasteClans(const std::string& result) {
    PastedClans.push_back(result);
    ResetSize();
    DestroySearchRows();
    if (Trim(result).empty()) return;
    SetToOverSize(result);
    engine::SceneObject* searcher = ClanSearcher.Get();
    const engine::SceneObject* rowTemplate = ClanItemTemplateOfClanTab();
    if (!searcher || !rowTemplate) {
        HVDebug::LogError("opponent search rows need their container and the clan tab's row template");
        return;
    }
    // clanObjects is the list DestroySearchRows works from, so the new rows have to be recorded
    // there to be removed later.
    ClanItem::PasteSearchRows(result, *searcher, *rowTemplate, Buttons, clanObjects);
}

// The row template belongs to ClanManager; without a manager or a template this is null, and
// PasteClans then logs an error and adds no rows.
engine::SceneObject* BrigadeBattlesController::ClanItemTemplateOfClanTab() {
    const ClanManager* clan = ClanManager::Instance();
    return clan ? clan->ClanItemTemplate.Get() : nullptr;
}

} // namespace zv
