#pragma once

#include <memory>
#include <string>

#include "engine/presentation/Material.h"

namespace zv {

class ResourceUtils {
public:
    // The material of that name, or none after a warning.
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& materialName);
};

} // namespace zv
