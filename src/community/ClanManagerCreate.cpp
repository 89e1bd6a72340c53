/*
 * Takes the player through founding, finding and joining a clan. CreateClan checks the typed name
 * and tag, then coins and battles, and sends both texts to the backend as one string; ShowResult
 * reads the reply and, on success alone, marks the clan as created and takes the price. FindClan
 * sends a search text, and PasteClans rebuilds the result rows in a container that ResetSize and
 * SetToOverSize fit to the number of clans. Widgets and managers may be absent, so each is tested
 * before use.
 */
#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "community/ClanItem.h"
#include "community/ClanManager.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/Resources.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "menu/MenuManager.h"
#include "menu/TopPanelController.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
constexpr const char* kYellow = "#ffff00ff";
constexpr const char* kOrange = "#ff8000";

std::string Trim(const std::string& s) { return StringUtils::Trim(s); }
// An unlinked field reads as empty text, so the callers refuse it just as they refuse a field left
// blank.
std::string TextOf(const engine::Ref<engine::InputField>& input) {
    const engine::InputField* field = input.Get();
    return field ? Trim(field->GetText()) : std::string();
}
void Clear(const engine::Ref<engine::InputField>& input) {
    if (engine::InputField* field = input.Get()) field->SetText("");
}
void RefusalSound() {
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}
// Without a word list the text passes, so a missing list does not block the creation of clans.
bool PassesWordFilter(const std::string& text) {
    VulgarWordList* words = VulgarWordList::Instance();
    return !words || words->GetCheckedSentence(text);
}
float HeightOf(const engine::SceneObject* object) {
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta().y : 0.0f;
}
} // namespace

// The first failed check decides the message, and nothing is sent. Emptiness is tested before the
// format, so a blank field gets a request to fill it in and not a complaint about illegal
// characters.
void ClanManager::CreateClan() {
    const std::string name = TextOf(ClanName);
    const std::string tag = TextOf(ClanShortcut);
    const char* refusal = nullptr;
    if (name.empty())
        refusal = "Please enter a Clan name.";
    else if (tag.empty())
        refusal = "Please enter a Clan tag.";
    else if (!RegexUtils::IsValidClanName(name))
        refusal = "Incorrect Clan name. Max 20 characters allowed (letters, numbers and spaces only).";
    else if (!RegexUtils::IsValidClanTag(tag))
        refusal = "Illegal Clan tag!";
    else if (!PassesWordFilter(name))
        refusal = "Illegal Clan name!";
    else if (!PassesWordFilter(tag))
        refusal = "Illegal Clan tag!";
    if (refusal) {
        AddSystemMessagesWithoutClan(refusal, kYellow, true, 2, 0.5f);
        RefusalSound();
        return;
    }
    // The button's visibility is only a hint: coins and lock may have changed since it was shown.
    const int battlesNeeded = platform::Preferences::GetInt("clanafterbattles", 0);
    // An unset "clanafterbattles" reads as 0, which a player without battles meets too. Having
    // exactly CoinCount coins is enough.
    if (PropertiesManager::Coins() < CoinCount || TankManager::Instance().GetAllBattles() < battlesNeeded) {
        HVDebug::LogWarning("clan creation refused: " + std::to_string(PropertiesManager::Coins()) + " coins of " +
                            std::to_string(CoinCount) + ", " + std::to_string(TankManager::Instance().GetAllBattles()) +
                            " battles of " + std::to_string(battlesNeeded));
        RefusalSound();
        return;
    }
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend) return;
    backend->CanGetClanListClans = true;
    backend->CanGetClanListWar = true;
    // The trimmed texts that passed the checks are sent, not the raw field contents.
    backend->CreateClan(name + StaticIdentifiers::CLAN_SEPARATOR + tag);
}

// The raw reply is recorded, while the trimmed one is compared, so surrounding spaces do not hide
// an "OK". A reply that matches none of the known words is shown as it came, with its markup
// neutralized.
void ClanManager::ShowResult(const std::string& reply) {
    CreateResults.push_back(reply);
    const std::string answer = Trim(reply);
    std::string shown = answer;
    if (answer == "ClanNameExist") shown = "The Clan name already exists!";
    if (answer == "ClanLabelExist") shown = "The Clan tag already exists!";
    if (answer == "OK") shown.clear();
    AddSystemMessagesWithoutClan(StringUtils::NeutralizeMarkup(shown), kYellow, true, 2, 0.5f);
    // A refusal ends here: the typed name and tag stay in their fields for another try, and no
    // coins are taken.
    if (answer != "OK") return;
    ClanWasCreated = true;
    HasClan(true);
    if (engine::Text* caption = ClanNameText.Get()) caption->SetText("");
    Clear(ClanName);
    Clear(ClanShortcut);
    // Coins spent elsewhere while the request ran: the price takes what is left, never more, and
    // the backend hears what was taken.
    const int taken = std::min(CoinCount, std::max(PropertiesManager::Coins(), 0));
    // With a price of 500 and 300 coins left, 300 are taken and 0 remain; with 800 coins, 500 are
    // taken. A balance below zero gives 0 and stays unchanged.
    PropertiesManager::Coins(PropertiesManager::Coins() - taken);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->ChangeUserAccount("Create Clan", -taken);
    // Comes after the coins have changed, so the panel is refreshed with the new balance in place.
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioCashRegen();
}

void ClanManager::FindClan() {
    const std::string sought = TextOf(FindClanInput);
    if (sought.empty()) {
        AddSystemMessagesWithoutClan("Please use at least 1 digits", kOrange, false, 0, 0);
        RefusalSound();
        return;
    }
    if (BackEndManager* backend = BackEndManager::Instance()) backend->FindClan(sought);
    if (engine::Text* area = MessageContentWithoutClan.Get()) area->SetText("");
}

// Puts the container back to its stored offsets. SetToOverSize measures the current height, so
// growth left from an earlier long result would distort its sum.
void ClanManager::ResetSize() {
    engine::SceneObject* searcher = ClanSearcher.Get();
    auto* rect = searcher ? searcher->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->OffsetMin({MinX, MinY});
    rect->OffsetMax({MaxX, MaxY});
}

void ClanManager::SetToOverSize(const std::string& result) {
    // The count is the number of pieces less one: five pieces count as four clans, the smallest
    // result that changes the container.
    const int clans = static_cast<int>(StringUtils::Split(Trim(result), StaticIdentifiers::CLAN_FINDER_SEPARATOR).size()) - 1;
    if (clans < 4) return;
    engine::SceneObject* searcher = ClanSearcher.Get();
    auto* rect = searcher ? searcher->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const float height = rect->SizeDelta().y;
    const float row = HeightOf(ClanItemTemplate.Get());
    const auto* own = GetGameObject().GetComponent<engine::RectTransform>();
    const float x = own ? own->OffsetMin().x : 0.0f;
    rect->OffsetMin({0, 0});
    // The lower offset is the height less the room for the rows. With a height of 300, rows of 100
    // and 5 clans it is 300 - 500 = -200, which adds the missing space at the bottom.
    rect->OffsetMin({x, height - static_cast<float>(clans) * row});
}

// The size is reset and the old rows are destroyed before the result is examined, so an empty
// result leaves an empty list and not the previous one.
void ClanManager::PasteClans(const std::string& result) {
    PastedClans.push_back(result);
    ResetSize();
    DestroySearchRows();
    if (Trim(result).empty()) return;
    SetToOverSize(result);
    clanObjects = {};
    engine::SceneObject* searcher = ClanSearcher.Get();
    const engine::SceneObject* rowTemplate = ClanItemTemplate.Get();
    if (!searcher || !rowTemplate) {
        HVDebug::LogError("clan search rows need their container and template");
        return;
    }
    ClanItem::PasteSearchRows(result, *searcher, *rowTemplate, Buttons, clanObjects);
}

// Does not join yet: it asks the backend about the player's own nick. The join itself is started
// by JoinToClanCorrect.
void ClanManager::JoinToClan() {
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->CheckIfUserIsFreeForClan(Trim(platform::Preferences::GetString("pnkn", "")), 1);
}

// The counter rises on each call, even when no row is selected and no join is started.
void ClanManager::JoinToClanCorrect() {
    ++JoinsRepeated;
    if (ClanItem* row = ActualClanItem.Get()) row->OnClickJoin();
}

void ClanManager::SelectSearcher() {
    if (engine::InputField* input = UserSearcher.Get()) {
        input->GetGameObject().SetActive(true);
        input->ActivateInputField();
    }
}

} // namespace zv
