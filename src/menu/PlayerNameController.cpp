#include "menu/PlayerNameController.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"

namespace zv {

PlayerNameController* PlayerNameController::Instance() { return engine::FindObjectOfType<PlayerNameController>(); }

void PlayerNameController::SetPlayerName(const std::string& name) { ShownName = StringUtils::Trim(name); }

} // namespace zv
