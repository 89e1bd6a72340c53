/*
 * Adds a BoosterSpritesList to an object and fills it from a table that pairs each sprite name
 * with the field it belongs in. The caller gets the list back, but the object owns it.
 */
#include "content/BoosterIcons.h"

#include <memory>
#include <utility>

#include "engine/SceneObject.h"
#include "garage/BoosterSpritesList.h"

namespace zv::content {

BoosterSpritesList& AddBoosterSpritesList(engine::SceneObject& owner) {
    auto& list = owner.AddComponent<BoosterSpritesList>();
    using Icon = std::shared_ptr<engine::Sprite> BoosterSpritesList::*;
    // The name and the member pointer of a row must agree, since nothing checks them against each
    // other: a mismatched pair would compile and show the wrong icon. A field added to the list
    // stays unset until it has a row here.
    const std::pair<const char*, Icon> icons[] = {
        {"Ammo01", &BoosterSpritesList::Ammo01},           {"Ammo02", &BoosterSpritesList::Ammo02},
        {"Ammo03", &BoosterSpritesList::Ammo03},           {"Ammo04", &BoosterSpritesList::Ammo04},
        {"Ammo05", &BoosterSpritesList::Ammo05},           {"Armor01", &BoosterSpritesList::Armor01},
        {"Armor02", &BoosterSpritesList::Armor02},         {"Armor03", &BoosterSpritesList::Armor03},
        {"Armor04", &BoosterSpritesList::Armor04},         {"Armor05", &BoosterSpritesList::Armor05},
        {"Engine01", &BoosterSpritesList::Engine01},       {"Engine02", &BoosterSpritesList::Engine02},
        {"Engine03", &BoosterSpritesList::Engine03},       {"Engine04", &BoosterSpritesList::Engine04},
        {"Engine05", &BoosterSpritesList::Engine05},       {"ViewRange01", &BoosterSpritesList::ViewRange01},
        {"ViewRange02", &BoosterSpritesList::ViewRange02}, {"ViewRange03", &BoosterSpritesList::ViewRange03},
        {"ViewRange04", &BoosterSpritesList::ViewRange04}, {"ViewRange05", &BoosterSpritesList::ViewRange05},
        {"Empty", &BoosterSpritesList::Empty}};
    // "Empty" gets a real sprite like the others, so an empty slot has an icon to draw and not a
    // null pointer.
    for (const auto& [name, field] : icons) list.*field = std::make_shared<engine::Sprite>(name);
    return list;
}

} // namespace zv::content
