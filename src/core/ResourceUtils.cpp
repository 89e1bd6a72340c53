/*
 * Loads a material by name; a failed load is logged and still returned as a null pointer, so
 * callers must check.
 */
#include "core/ResourceUtils.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace zv {

std::shared_ptr<engine::Material> ResourceUtils::LoadMaterial(const std::string& materialName) {
    auto material = engine::Resources::LoadAsset<engine::Material>(materialName);
    if (!material) engine::Log::Warning("Loading the material failed: " + materialName);
    return material;
}

} // namespace zv
