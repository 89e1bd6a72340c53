#pragma once

namespace zv {
class BoosterSpritesList;
namespace engine {
class SceneObject;
}
} // namespace zv

namespace zv::content {

// The booster icon list with its 21 icons, each sprite named as its field, on the given object.
BoosterSpritesList& AddBoosterSpritesList(engine::SceneObject& owner);

} // namespace zv::content
