#pragma once

namespace zv::content {

// The five upgrade panels with their bars, labels and buy buttons, linked to the bottom bar's
// upgrade buttons. Runs after the bars and the panels' animated objects exist.
void BuildUpgradePanels();

} // namespace zv::content
