#pragma once

namespace zv::content {

// The five upgrade panels with their bars, labels and buy buttons, linked to the bottom bar's
// upgrade buttons. Runs after the bars and the panels' animated objects exist.
void BuildUpgradePanels();
// The shared booster slot panel with its four groups of entries, and the left bar's four slots
// linked to it. Runs after the left bar and the booster panels' animated objects exist.
void BuildBoosterSlots();
// The booster lock overlay's template.
void RegisterUpgradeBoosterAssets();

} // namespace zv::content
