#pragma once

namespace zv::content {

// The news window "DynaUI/Windows/WindowNews": its pages, arrows, OK button and one dot per page.
void RegisterNewsWindow();

} // namespace zv::content
