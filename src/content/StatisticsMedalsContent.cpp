/*
 * Builds the medal list under the statistics panel from a fixed table. BuildStatisticsMedals walks
 * kMedals and has MedalEntry make one object per row, with its animator, texts and picture. The
 * entry is then recorded twice, as a MedalItem for the MedalController and as an object for the
 * ScrollStopController. At the end both controllers are handed to the panel, if the object has
 * one.
 */
#include "content/StatisticsMedalsContent.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "match/MedalController.h"
#include "match/MedalItem.h"
#include "menu/ScrollStopController.h"
#include "menu/StatisticsController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// One line of the list. The description is plain text, so a change of steps must be repeated in it
// by hand: 50 goes with "Every 50 victories".
struct MedalRow {
    MedalType type;
    bool lifetime;
    int steps;
    const char* title;
    const char* description;
};

// The statistics panel's list: the lifetime totals by their levels, then the four match medals.
const MedalRow kMedals[] = {
    {MedalType::Battles, true, 100, "Veteran", "Every 100 battles fought"},
    {MedalType::Wins, true, 50, "Victor", "Every 50 victories"},
    {MedalType::Kills, true, 100, "Hunter", "Every 100 enemies destroyed"},
    {MedalType::TankCount, true, 5, "Collector", "Every 5 vehicles in the garage"},
    {MedalType::Damage, true, 100000, "Destroyer", "Every 100000 damage dealt"},
    {MedalType::Executioner, false, 1, "Executioner", "Exactly 6 kills in a victory"},
    {MedalType::AceGunner, false, 1, "Ace Gunner", "The most damage of your side"},
    {MedalType::TankKiller, false, 1, "Tank Killer", "The most kills of your side"},
    {MedalType::Defender, false, 1, "Defender", "The most base defence of your side"},
};

SceneObject& MedalEntry(SceneObject& list, const MedalRow& row, int index) {
    // Entries go downwards 120 apart: index 0 at y = 0, index 8 at -960. The name comes from the
    // type, so a type listed twice would give two entries of one name.
    SceneObject& entry = Child(list, std::string("Medal") + ToString(row.type), {0, -120.0f * static_cast<float>(index), 0});
    auto states = std::make_shared<AnimatorController>();
    states->AddParameter(MedalItem::STATE_NAME, AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Waiting");
    entry.AddComponent<Animator>().Controller(states);
    auto& item = entry.AddComponent<MedalItem>();
    // Lifetime rows are the ones that use percents; the match medals pass false and a step count
    // of 1.
    item.MedalUsePercents = row.lifetime;
    item.TypeOfMedal = row.type;
    item.MaxStepCount = row.steps;
    item.Title = row.title;
    item.Description = row.description;
    item.TitleText = &Child(entry, "Title", {120, 30, 0}).AddComponent<Text>();
    item.DescriptionText = &Child(entry, "Description", {120, -10, 0}).AddComponent<Text>();
    item.MedalCount = &Child(entry, "Count", {-60, -40, 0}).AddComponent<Text>();
    SceneObject& image = Child(entry, "Image", {-60, 0, 0});
    image.AddComponent<Image>();
    item.MedalImage = &image;
    return entry;
}

} // namespace

void BuildStatisticsMedals(SceneObject& statistics) {
    // This may be null. The list is built all the same and is just not linked to a panel.
    StatisticsController* panel = statistics.GetComponent<StatisticsController>();
    SceneObject& list = Child(statistics, "MedalPanel", {300, 0, 0});
    auto& medals = list.AddComponent<MedalController>();
    auto& scroller = list.AddComponent<ScrollStopController>();
    int index = 0;
    // Both lists are filled in the same pass, so the same index means the same medal in each.
    // Table order is therefore also the order on screen and in scrolling.
    for (const MedalRow& row : kMedals) {
        SceneObject& entry = MedalEntry(list, row, index++);
        medals.MedalItems.emplace_back(entry.GetComponent<MedalItem>());
        scroller.Medals.emplace_back(&entry);
    }
    if (panel) {
        panel->medal_panel = &medals;
        panel->scroll_stop_ctrl = &scroller;
    }
}

} // namespace zv::content
