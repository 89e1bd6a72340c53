#pragma once

namespace zv {

// Gives the ground floor's questions their answers from the floors above; called at start-up with
// the registration of scenes and templates.
void ConnectGroundHooks();

} // namespace zv
