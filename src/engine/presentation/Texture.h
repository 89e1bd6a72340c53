#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Resources.h"

namespace zv::engine {

// An image asset; only its name and size matter when nothing is drawn.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(std::string textureName, int w, int h) : width(w), height(h) { name = std::move(textureName); }
    int width = 0;
    int height = 0;
};

// A region of a texture as the UI shows it; the game tells sprites apart by name.
class Sprite : public Asset {
public:
    Sprite() = default;
    explicit Sprite(std::string spriteName, Rect r = {}) : rect(r) { name = std::move(spriteName); }
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<Texture> texture;
};

} // namespace zv::engine
