/*
 * Requests the brigade leaderboard and rebuilds its rows from the reply. PasteLeaderboard drives
 * the work: it checks the reply, drops the old rows, has ReadList turn two sections into hidden,
 * sorted rows, and then has them placed around the own brigade's row. Place gives each row the
 * slot after those already in items, so the order of the calls is the order on screen.
 */
#include "community/BrigadeleaderBoard.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

namespace {
// The separators nest: sections hold records, and records hold fields.
const std::string kSections = "<%*%>";
const std::string kField = "*#%#*";
const std::string kRecord = "*%&%*";

float HeightOf(engine::SceneObject* object) {
    engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetRect().height : 0.0f;
}
} // namespace

// Only sends the request; the rows stay as they are until a reply reaches PasteLeaderboard.
void BrigadeleaderBoard::Setup() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetBrigadeLeaderBoard();
}

// Gives null when the container, the template or the row component is missing. A copy without the
// component is destroyed at once, so it does not linger under the container.
BrigadLeaderBoardItem* BrigadeleaderBoard::NewRow() {
    engine::SceneObject* parent = Parent.Get();
    engine::SceneObject* item = Item.Get();
    if (!parent || !item) return nullptr;
    engine::SceneObject* copy = ObjectFactory::Instance().CreateGameObjectUnderParent(parent->GetTransform(), *item);
    BrigadLeaderBoardItem* row = copy ? copy->GetComponent<BrigadLeaderBoardItem>() : nullptr;
    if (copy && !row) engine::Destroy(copy);
    return row;
}

void BrigadeleaderBoard::Place(BrigadLeaderBoardItem& row) {
    const float h = HeightOf(Item.Get());
    engine::Transform& t = row.GetGameObject().GetTransform();
    // Computed before the row joins items, so the first row uses count 0. With a height of 60 and
    // an Offset of 5, the rows sit at -5, -65 and -125: Offset is a single top margin, not a gap
    // between rows.
    t.SetLocalPosition({0, -(static_cast<float>(items.size()) * h + Offset), 0});
    t.SetLocalScale({1, 1, 1});
    row.GetGameObject().SetActive(true);
    items.emplace_back(&row);
}

std::vector<BrigadLeaderBoardItem*> BrigadeleaderBoard::ReadList(const std::string& section, const char* which) {
    std::vector<BrigadLeaderBoardItem*> rows;
    for (const std::string& record : StringUtils::Split(section, kRecord)) {
        if (StringUtils::Trim(record).empty()) continue;
        std::vector<std::string> fields = StringUtils::Split(record, kField);
        // A record needs a name that is not blank, a whole number as its second field, and a third
        // field; further fields are ignored.
        if (fields.size() < 3 || StringUtils::Trim(fields[0]).empty() ||
            !ConvertUtils::TryParseInt(fields[1])) {
            HVDebug::LogWarning(std::string("Brigade leaderboard record skipped in the ") + which + " list: " +
                                StringUtils::NeutralizeMarkup(StringUtils::FirstNchars(record, 100)));
            continue;
        }
        // Checked after validation, so skipped records do not use up the limit. The cut comes
        // before the sort, which means the first 100 valid records in reply order are kept, not
        // the 100 best.
        if (rows.size() >= MaxRowsPerList) {
            HVDebug::LogWarning(std::string("Brigade leaderboard: the ") + which + " list is cut at " +
                                std::to_string(MaxRowsPerList) + " rows");
            break;
        }
        BrigadLeaderBoardItem* row = NewRow();
        // The cause lies in the scene data or the template, not in the record, so trying further
        // records would not help. Rows made so far are still returned.
        if (!row) break;
        // Hidden until Place gives it a position and shows it.
        row->GetGameObject().SetActive(false);
        row->Setup(fields[0], fields[1], fields[2]);
        rows.push_back(row);
    }
    BrigadLeaderBoardItemComare comparer;
    std::stable_sort(rows.begin(), rows.end(), [&](const BrigadLeaderBoardItem* x, const BrigadLeaderBoardItem* y) {
        return comparer.Compare(*x, *y) < 0;
    });
    return rows;
}

void BrigadeleaderBoard::PasteLeaderboard(const std::string& reply) {
    std::vector<std::string> sections = StringUtils::Split(reply, kSections);
    // Tested before anything is destroyed, which is what lets a malformed reply leave the old list
    // standing.
    if (sections.size() != 3) {
        HVDebug::LogWarning("Brigade leaderboard reply without its three sections: the list stays");
        return;
    }
    for (auto& row : items)
        if (row) engine::Destroy(&row->GetGameObject());
    items.clear();

    std::vector<std::string> head = StringUtils::Split(StringUtils::Split(reply, kRecord)[0], kField);
    const std::string points = head.size() > 1 ? StringUtils::Trim(head[1]) : std::string();
    BrigadeStatistics* panel = BrigadeStatistics::Instatce();
    // Must come before AddMeToList, which falls back on MyPoints when the reply's points are not a
    // number.
    if (!points.empty() && panel) {
        if (std::optional<int> value = ConvertUtils::TryParseInt(points))
            panel->MyPoints = *value;
        else
            HVDebug::LogWarning("Brigade leaderboard: the own points are not a number; they stay");
    }

    // Both lists are read before either is placed, because the container size needs both counts.
    std::vector<BrigadLeaderBoardItem*> top = ReadList(sections[1], "top");
    std::vector<BrigadLeaderBoardItem*> lower = ReadList(sections[2], "lower");
    SetRectSize(static_cast<int>(top.size()), static_cast<int>(lower.size()));
    Resort(top);
    ClanManager* clan = ClanManager::Instance();
    // Placed between the two lists, so the own brigade lands right below the top rows. Without a
    // clan manager the star is "0".
    AddMeToList(points, clan && clan->ClanStarValue ? "1" : "0");
    Resort(lower);
}

void BrigadeleaderBoard::Resort(const std::vector<BrigadLeaderBoardItem*>& rows) {
    // The read rows themselves move into the list: a copy would have to carry every text and
    // colour over, and the originals would be destroyed right after.
    for (BrigadLeaderBoardItem* row : rows)
        if (row) Place(*row);
}

void BrigadeleaderBoard::SetRectSize(int topCount, int lowerCount) {
    engine::RectTransform* rect = Parent ? Parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The extra one is the own brigade's row. Ten top and five lower rows with an Offset of 5 give
    // 16 * 65 = 1040.
    rect->SetSizeWithCurrentAnchors(false, static_cast<float>(topCount + lowerCount + 1) * (Offset + 60));
}

void BrigadeleaderBoard::AddMeToList(const std::string& points, const std::string& star) {
    BrigadLeaderBoardItem* row = NewRow();
    if (!row) return;
    ClanManager* clan = ClanManager::Instance();
    BrigadeStatistics* panel = BrigadeStatistics::Instatce();
    // Points the reply did not give as a number show the ones kept from before.
    const std::string shown = ConvertUtils::TryParseInt(points) ? points : std::to_string(panel ? panel->MyPoints : 0);
    // Without a clan manager the row still appears, with an empty tag.
    row->Setup(clan ? StringUtils::Trim(clan->ClanShortcutString) : std::string(), shown, star);
    Place(*row);
}

} // namespace zv
