/*
 * Lets a moderator choose one message row and report its author. A tap starts in the row, which
 * resets all rows and highlights itself, then passes to the registered list, which records the
 * choice or cancels it and shows or hides the ban button.
 */
#include "chat/BanItemCollection.h"

#include <sstream>

#include "chat/BanManagerController.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BanItemCollection> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void Paint(engine::Ref<engine::Text>& label, const engine::Color& colour) {
    if (label) label->color = colour;
}
} // namespace

void BanItem::PasteMessage(const std::string& nick, const std::string& message, int index) {
    Nick = StringUtils::Trim(nick);
    Message = StringUtils::Trim(message);
    // Built from the untrimmed texts; the index keeps two equal messages filled at the same moment
    // apart.
    std::ostringstream id;
    id << index << nick << message << engine::Time::TimeSinceStart();
    ID = id.str();
    if (NickContent) NickContent->SetText(StringUtils::NeutralizeMarkup(Nick));
    if (MessageContent) MessageContent->SetText(StringUtils::NeutralizeMarkup(Message));
}

void BanItem::OnClick() {
    BanItemCollection* list = BanItemCollection::Instance();
    if (!ClickIndicator || !list) return;
    // Every row is reset before this one is highlighted, so at most one stays lit.
    for (BanItem* row : list->BanItems) row->Deactivate();
    ClickIndicator->GetGameObject().SetActive(true);
    Paint(NickContent, ActiveTextColor);
    Paint(MessageContent, ActiveTextColor);
    selected = true;
    list->OnClick(*this);
}

void BanItem::Deactivate() {
    if (ClickIndicator) ClickIndicator->GetGameObject().SetActive(false);
    selected = false;
    Paint(NickContent, NonActiveTextColor);
    Paint(MessageContent, NonActiveTextColor);
}

BanItemCollection* BanItemCollection::Instance() {
    if (!state.instance) {
        HVDebug::LogError("Instance of BanItemCollection not found.");
        return nullptr;
    }
    return state.instance.Get();
}

void BanItemCollection::Awake() { state.instance = this; }

void BanItemCollection::OnDestroy() {
    // Only the registered list clears the entry, so destroying an older list does not unregister a
    // newer one.
    if (state.instance.Get() == this) state.instance = {};
}

void BanItemCollection::OnClick(BanItem& row) {
    if (!BanButton) return;
    if (BanItem* chosen = ActualBanItem.Get()) {
        chosen->Deactivate();
        // A second tap on the chosen row. The row has just highlighted itself in BanItem::OnClick,
        // and the Deactivate above has taken that back, so only the button and the choice remain
        // to be cleared.
        if (chosen->ID == row.ID) {
            BanButton->SetActive(false);
            ActualBanItem = {};
            return;
        }
    }
    ActualBanItem = &row;
    BanButton->SetActive(true);
}

void BanItemCollection::DeactivateAll() {
    for (BanItem* row : BanItems) row->Deactivate();
}

void BanItemCollection::OnClickBanButton() {
    BanItem* chosen = ActualBanItem.Get();
    if (!chosen) return;
    if (BanManagerController* tool = BanManagerController::Instance()) tool->BanUser(StringUtils::Trim(chosen->Nick));
}

} // namespace zv
