#pragma once

namespace zv::content {

inline constexpr const char* SearcherPanelName = "SearcherPanel";
inline constexpr const char* PrivateSearcherPanelName = "PrivateSearcherPanel";
inline constexpr const char* PlatoonSearcherPanelName = "PlatoonSearcherPanel";

// The user finder of the menu, with the private and platoon panels of the same kind it fills
// when it sends an invitation. Built after the "CommCenter", whose row template it uses.
void BuildSearcherPanels();

} // namespace zv::content
