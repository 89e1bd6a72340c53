#include "bots/AIController.h"

#include "bots/AITracksController.h"
#include "engine/SceneObject.h"

namespace zv {

void AIController::SetAITrackController() { aiTracksController = GetComponent<AITracksController>(); }

} // namespace zv
