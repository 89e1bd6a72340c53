// Leaderboard positions, brigade leaderboard replies and brigade statistics replies as the backend
// hands them to the panels: nothing crashes, a refused reply changes nothing, the rows never
// outgrow their bound, and no tag shows markup.
#include "FuzzHarness.h"

#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "community/LeaderBoardController.h"
#include "content/CommCenterContent.h"
#include "content/SceneBuilding.h"
#include "core/ConvertUtils.h"
#include "core/StringUtils.h"
#include "engine/Resources.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "profile/PropertiesManager.h"

using namespace zv;

namespace {
// Hands back a reference whose address StagePanels stores in a panel, so the label's object has to
// live as long as the panels do.
engine::Text& Label(const char* name) { return engine::SceneObject::Create(name).AddComponent<engine::Text>(); }

// Builder registered under "Fuzz/Row". ClanTag has to be set here because the tag check on every
// row dereferences it.
void BuildRow(engine::SceneObject& row) {
    row.AddComponent<engine::RectTransform>();
    row.AddComponent<engine::Image>();
    auto& item = row.AddComponent<BrigadLeaderBoardItem>();
    item.ClanTag = &content::Child(row, "ClanTag").AddComponent<engine::Text>();
}

// Plain pointers to components that live on scene objects, plus the two leaderboard positions read
// at staging, which each input is reset to. The member order matters: StagePanels fills this by
// position.
struct Panels {
    BrigadeStatistics* panel = nullptr;
    BrigadeleaderBoard* board = nullptr;
    BrigadeInfo* info = nullptr;
    BrigadeStats* stats = nullptr;
    LeaderBoardController* player = nullptr;
    int playerOrder = 0;
    int brigadeOrder = 0;
};
Panels panels;

// Wires up only the labels and objects listed here, then records the pointers and starting
// positions in panels for every later input.
void StagePanels(engine::Engine& e) {
    content::BuildCommCenter();
    ClanManager::Instance()->ClanShortcutString = "OWN";
    engine::SceneObject& object = engine::SceneObject::Create(BrigadeStatistics::ThisObjectName);
    auto& panel = object.AddComponent<BrigadeStatistics>();
    auto& board = object.AddComponent<BrigadeleaderBoard>();
    auto& info = object.AddComponent<BrigadeInfo>();
    auto& stats = object.AddComponent<BrigadeStats>();
    auto& player = object.AddComponent<LeaderBoardController>();
    player.MyOrder = &Label("PlayerOrder");
    info.MyOrder = &Label("BrigadeOrder");
    stats.WinValue = &Label("Wins");
    panel.brigade_leaderboard = &board;
    engine::SceneObject& area = engine::SceneObject::Create("Content");
    area.AddComponent<engine::RectTransform>();
    board.Parent = &area;
    if (!engine::Resources::Has("Fuzz/Row")) engine::Resources::Register("Fuzz/Row", BuildRow);
    board.Item = engine::Resources::Load("Fuzz/Row");
    // The frame runs before the positions are read below, so a change made during it becomes part
    // of the baseline.
    e.RunFrames(1);
    panels = {&panel, &board, &info, &stats, &player, PropertiesManager::LastOrderInLeaderBoard(),
              PropertiesManager::LastOrderInBrigadeLeaderBoard()};
}
} // namespace

// The community centre and the panels are built once per run; every input starts from the same
// held rows, position and statistics.
ZV_FUZZ_ENGINE_FOR_RUN_WITH(StagePanels)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(reply);

    engine::Engine& e = engineForRun->Get();
    BrigadeStatistics& panel = *panels.panel;
    BrigadeleaderBoard& board = *panels.board;
    BrigadeInfo& info = *panels.info;
    BrigadeStats& stats = *panels.stats;
    LeaderBoardController& player = *panels.player;
    // The positions last shown are kept beyond the preferences: each input starts from the first.
    PropertiesManager::LastOrderInLeaderBoard(panels.playerOrder);
    PropertiesManager::LastOrderInBrigadeLeaderBoard(panels.brigadeOrder);
    // A well-formed reply first, so a refusal has held rows to preserve: it splits at "<%*%>" into
    // "1*#%#*10*%&%*", "AAA*#%#*20*#%#*1*%&%*" and an empty third part.
    board.PasteLeaderboard("1*#%#*10*%&%*<%*%>AAA*#%#*20*#%#*1*%&%*<%*%>");
    const std::size_t heldRows = board.items.size();
    const int heldPoints = panel.MyPoints;
    board.PasteLeaderboard(reply);
    e.RunFrames(1);
    // Any part count but three must be refused whole. For example, "abc" is one part, so both the
    // row count and MyPoints must match the values taken before the paste.
    if (StringUtils::Split(reply, "<%*%>").size() != 3) {
        fuzz::Check(board.items.size() == heldRows && panel.MyPoints == heldPoints, "a refused reply keeps the rows",
                    shown);
    } else {
        // Room for two full lists and one row more; with a MaxRowsPerList of 10 the limit would be
        // 21.
        fuzz::Check(board.items.size() <= 2 * BrigadeleaderBoard::MaxRowsPerList + 1, "the rows stay bounded", shown);
        for (const auto& row : board.items) {
            const std::string tag = row->ClanTag->GetText();
            fuzz::Check(tag.find('<') == std::string::npos, "a tag shows no markup", shown);
        }
    }

    // Read after the paste and the frame, so the check below covers only what the two SetArrows
    // calls do.
    const int storedPlayer = PropertiesManager::LastOrderInLeaderBoard();
    player.SetArrows(reply);
    info.SetArrows(reply);
    if (!ConvertUtils::TryParseInt(reply))
        fuzz::Check(PropertiesManager::LastOrderInLeaderBoard() == storedPlayer, "a bad position is not stored", shown);

    // The label outlives each input, so a known text is put back before testing whether
    // SetStatistics touches it.
    stats.WinValue->SetText("held");
    stats.SetStatistics(reply);
    // Fewer than seven parts counts as short: "5*#%#*3" gives two, so the label must still read
    // "held". Longer replies are only run for crashes.
    if (StringUtils::Split(StringUtils::Trim(reply), "*#%#*").size() < 7)
        fuzz::Check(stats.WinValue->GetText() == "held", "a short statistics reply changes no label", shown);
    engineForRun->EndInputAfterReplies();
    return 0;
}
