// The brigade-war tab's war list: rebuilt from scratch on every war list answer.
#include <algorithm>
#include <set>

#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "community/ClanManager.h"
#include "community/TimeDecrementator.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameConfig.h"

namespace zv {

namespace {
struct State {
    // Rooms of never-played wars already reported in this run: every rebuild sees them again.
    std::set<std::string> reportedForfeits;
};
State state;
// Runs during static initialization, so the hook exists before the state is used; a reset forgets
// the reported rooms and lets them be reported again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

engine::RectTransform* RectOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}
float HeightOf(const engine::SceneObject* object) {
    const engine::RectTransform* rect = RectOf(object);
    return rect ? rect->SizeDelta().y : 0.0f;
}
void DestroyRows(std::vector<engine::Ref<BrigadeWar>>& rows) {
    // A row whose object is already gone gives null and is skipped; clearing the list afterwards
    // leaves no dead references behind.
    for (auto& row : rows)
        if (BrigadeWar* war = row.Get()) engine::Destroy(&war->GetGameObject());
    rows.clear();
}
// How long after its start a war still counts as running: the game duration plus 60 seconds, in
// ticks of 100 ns. A 600 second game gives 660 * 10,000,000 = 6,600,000,000.
std::int64_t PlayingTicks() {
    return (static_cast<std::int64_t>(GameConfig::GameDurationInSeconds()) + 60) * 10'000'000LL;
}
} // namespace

void BrigadeBattlesController::ClearWars() {
    DestroyRows(Wars);
    DestroyRows(WarHistory);
    DestroyRows(tmpBrigadeWars);
}

// Puts the container back to its configured edges. SetToOverSizeWar measures the height before
// stretching, so without this reset it would start from the size the previous list left.
void BrigadeBattlesController::ResetSizeWarParnt() {
    if (engine::RectTransform* rect = RectOf(WarItemsParent.Get())) {
        rect->OffsetMin({MinXWar, MinYWar});
        rect->OffsetMax({MaxXWar, MaxYWar});
    }
}

void BrigadeBattlesController::SetToOverSizeWar(const std::string& wars) {
    const std::vector<std::string> pieces = StringUtils::Split(wars, StaticIdentifiers::PLATOON_SEPARATOR);
    const int n = static_cast<int>(pieces.size());
    int extra = 0;
    const DateTime now = DateTime::Now();
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        const std::vector<std::string> fields = StringUtils::Split(piece, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
        if (fields.size() != 6) continue;
        const std::optional<DateTime> start = ReadServerDateTime(fields[2]);
        if (start && *start > now) ++extra;
    }
    const int rows = (MaxHistoryMessages + extra > n ? MaxHistoryMessages : n) + extra;
    // A shorter list keeps the size that ResetSizeWarParnt gave the container.
    if (rows < 4) return;
    engine::RectTransform* rect = RectOf(WarItemsParent.Get());
    if (!rect) return;
    // Read before the offsets below change. The lower edge then goes to this height minus the rows
    // and two spare ones: with a height of 400 and ten rows of 50, 400 - 12 * 50 = -200.
    const float height = rect->SizeDelta().y;
    const float row = HeightOf(WarItemTemplate.Get());
    rect->OffsetMin({0, 0});
    rect->OffsetMin({0, height - static_cast<float>(rows + 2) * row});
}

// Builds one record in the field order of BrigadeWarRecord, starting now on the server clock. The
// local time is moved forward by the ticks ServerTime reports, or by none when there is no
// pairing.
std::string BrigadeBattlesController::SetTestBrigadeBattle() const {
    const ClanManager* clan = ClanManager::Instance();
    const std::int64_t serverAhead = ServerTime ? ServerTime->GetTime() : 0;
    const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    return (clan ? clan->ClanShortcutString : std::string()) + f + "TEST" + f +
           ConvertUtils::ToStringDateTime(DateTime{DateTime::Now().Ticks + serverAhead}) + f + "TestBrigadeBattle" +
           f + "Modern" + f + "1" + f + "NotStarted";
}

// Rebuilds the tab from one answer: old rows go, each readable record becomes a staging row in
// tmpBrigadeWars or WarHistory, and PasteWarHistory turns those into the placed rows in Wars. The
// container is reset before it is resized, and resized before rows are placed, since their
// positions come from its height.
void BrigadeBattlesController::SetupWars(const std::string& messages) {
    WarLists.push_back(messages);
    ResetSizeWarParnt();
    ClearWars();
    const std::string answer = StringUtils::Trim(messages);
    if (answer != "Not nick") {
        SetToOverSizeWar(answer);
        engine::SceneObject* parent = WarItemsParent.Get();
        const engine::SceneObject* rowTemplate = WarItemTemplate.Get();
        const DateTime now = DateTime::Now();
        for (const std::string& piece : StringUtils::Split(answer, StaticIdentifiers::PLATOON_SEPARATOR)) {
            if (piece.empty()) continue;
            std::optional<BrigadeWarRecord> record = BrigadeWarRecord::Read(piece);
            if (!record) continue;
            HVDebug::Log("-------" + StringUtils::NeutralizeMarkup(record->startText + " " + record->result) + "--------");
            // The split into current and past wars compares a converted server start with the
            // local clock, and a past war may be reported to the backend. Without the pairing, no
            // row is made and nothing is reported.
            if (!ServerTime) continue;
            if (!parent || !rowTemplate) {
                HVDebug::LogError("war rows need their container and template");
                break;
            }
            const std::string result = StringUtils::Trim(record->result);
            // An unplayed war stays current until its playing time has run out. With a start at
            // 20:00 local time and a 10 minute game it is current at 20:05, but no longer at
            // 20:11, as the comparison is strict.
            const bool current = result == "NotStarted" && BrigadeWar::ToLocal(record->start).Ticks + PlayingTicks() > now.Ticks;
            std::string shownResult = record->result;
            if (!current && result == "NotStarted") {
                // A war whose time passed without a match: neither clan came.
                shownResult = "ForfeitBoth";
                // The insert succeeds once per room, so later rebuilds still show the forfeit but
                // do not upload it again.
                if (state.reportedForfeits.insert(record->roomName).second)
                    if (BackEndManager* backend = BackEndManager::Instance())
                        backend->UploadClanWarResult(record->roomName, "ForfeitBoth", "0", "0", 0);
            }
            engine::SceneObject* object = engine::Instantiate(*rowTemplate, &parent->GetTransform(), false);
            BrigadeWar* row = object ? object->GetComponent<BrigadeWar>() : nullptr;
            if (!row || !row->SetBrigadeWar(record->challengerTag, record->invitedTag, record->start, record->roomName,
                                            record->mapNumber, record->era, shownResult)) {
                // A copy that could not be filled is in no list, so ClearWars would never find it;
                // it has to be destroyed here.
                if (object) engine::Destroy(object);
                continue;
            }
            (current ? tmpBrigadeWars : WarHistory).push_back(row);
        }
        PasteWarHistory();
    }
    // Reached for every answer, "Not nick" included, so the countdown stops and the ready message
    // goes out even when no row was made.
    if (TimeDecrementator* countdown = TimeDecrementator::Instance()) countdown->Deactivate();
    if (RequestController* requests = RequestController::Instance()) requests->SendIAmReadyToBrigade();
}

// Copies the staging rows into Wars in display order: current wars first, earliest start on top,
// then past wars, latest first.
void BrigadeBattlesController::PasteWarHistory() {
    engine::SceneObject* parent = WarItemsParent.Get();
    const float height = HeightOf(parent);
    const float row = HeightOf(WarItemTemplate.Get());
    auto place = [&](BrigadeWar& source) {
        HVDebug::Log(BrigadeWar::DateText(source.ServerWarTime) + " " + StringUtils::NeutralizeMarkup(source.WarResultString));
        engine::Transform& from = source.GetGameObject().GetTransform();
        // The number of rows already placed is the slot index. With a height of 400, rows of 50
        // and an offset of 5, the rows sit at 200, 145 and 90. A failed copy does not enter Wars,
        // so the next row takes its slot.
        const float k = static_cast<float>(Wars.size());
        from.SetLocalPosition({0, height / 2 - (row + BattleItemOffset) * k, 0});
        engine::SceneObject* copy =
            engine::Instantiate(source.GetGameObject(), parent ? &parent->GetTransform() : nullptr, false);
        BrigadeWar* war = copy ? copy->GetComponent<BrigadeWar>() : nullptr;
        if (!war) return;
        copy->GetTransform().SetLocalPosition(from.LocalPosition());
        copy->GetTransform().SetLocalRotation(from.LocalRotation());
        copy->GetTransform().SetLocalScale(from.LocalScale());
        // Takes the server time, not the local one, to match the call in SetupWars. MapID counts
        // from 0 and the map number from 1, so MapID 0 is passed as "1".
        if (!war->SetBrigadeWar(source.ChallangerTag, source.InvitedTag, source.ServerWarTime, source.RoomName,
                                std::to_string(source.MapID + 1), source.EraString, source.WarResultString)) {
            engine::Destroy(copy);
            return;
        }
        Wars.push_back(war);
    };
    auto sorted = [](std::vector<engine::Ref<BrigadeWar>>& rows, auto compare) {
        // The comparison and the placing loops dereference each row, so vanished ones must leave
        // first. The stable sort keeps wars with equal starts in the order of the answer.
        std::erase_if(rows, [](const engine::Ref<BrigadeWar>& r) { return r.Get() == nullptr; });
        std::stable_sort(rows.begin(), rows.end(), [&](const engine::Ref<BrigadeWar>& a, const engine::Ref<BrigadeWar>& b) {
            return compare(*a.Get(), *b.Get()) < 0;
        });
    };
    if (!tmpBrigadeWars.empty()) {
        sorted(tmpBrigadeWars, BrigadeWarCompareOposite::Compare);
        HVDebug::Log("--------");
        for (auto& staging : tmpBrigadeWars) place(*staging.Get());
    }
    if (WarHistory.empty()) return;
    sorted(WarHistory, BrigadeWarCompare::Compare);
    // A negative limit is raised to 0 first, as the cast would otherwise turn it into a huge
    // count. With 12 past wars and a limit of 10, the ten latest are shown.
    const std::size_t shown = std::min(WarHistory.size(), static_cast<std::size_t>(std::max(0, MaxHistoryMessages)));
    for (std::size_t i = 0; i < shown; ++i) place(*WarHistory[i].Get());
    // Removes all history staging rows, those beyond the limit too; the copies in Wars are the
    // ones that stay.
    DestroyRows(WarHistory);
}

void BrigadeBattlesController::ActivateMiniMap(int mapId) {
    engine::Image* map = MiniMap.Get();
    if (!map) return;
    map->GetGameObject().SetActive(true);
    // An id outside 0 to 8, or beyond the loaded pictures, still shows the map object but leaves
    // its sprite as it was.
    if (mapId >= 0 && mapId < 9 && static_cast<std::size_t>(mapId) < MapPictures.size()) map->sprite = MapPictures[static_cast<std::size_t>(mapId)];
}

void BrigadeBattlesController::DeactivateMiniMap() {
    if (engine::Image* map = MiniMap.Get()) map->GetGameObject().SetActive(false);
}

} // namespace zv
