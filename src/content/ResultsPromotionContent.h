#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {
class GameResultsManageruUI;
class LikeRateUsuUI;
} // namespace zv

namespace zv::content {

// The results screen's rewarded advert, cross-promotion pictures, like-us button "Facebook" and
// the like and rate prompts. `covered` are the screen's objects a promotion picture hides.
LikeRateUsuUI& BuildResultsPromotions(engine::SceneObject& canvas, GameResultsManageruUI& screen,
                                      const std::vector<engine::Ref<engine::SceneObject>>& covered);

} // namespace zv::content
