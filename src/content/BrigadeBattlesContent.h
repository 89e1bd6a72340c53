#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv {
class BrigadeBattlesController;
}

namespace zv::content {

// The war row: shade, the two tags, start date, era, countdown and result labels.
void BuildBrigadeWarRow(engine::SceneObject& row);

// The war list of the brigade battle tab: its container and row template.
void AddBrigadeWarList(engine::SceneObject& tab, BrigadeBattlesController& wars);

// The opponent search window of the brigade battle tab: search field and button, notice area, the
// container of the search rows, the declare button a selected row shows, and a close button.
void AddOpponentSearchWindow(engine::SceneObject& tab, BrigadeBattlesController& wars);

// The brigade battle tab "Search4brigade2attack" with its war list, mini-map and info label, and
// the war countdown on "CommCenter".
void AddBrigadeBattlesTab(engine::SceneObject& commCenter);

} // namespace zv::content
