#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Resources.h"

namespace zv::engine {

// An image asset. Only its name and size matter when nothing is drawn; a texture made to hold a
// picture of the virtual screen also carries its pixels.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(std::string textureName, int w, int h) : width(w), height(h) { name = std::move(textureName); }
    int width = 0;
    int height = 0;

    // Pixel rows from the top, three bytes (red, green, blue) a pixel; empty until read.
    std::vector<std::uint8_t> pixels;

    // Copies the part `source` of the virtual screen into this texture at (destX, destY). Nothing is
    // drawn, so the screen shows the main camera's background colour (black without a camera);
    // what falls outside the screen or the texture is left as it was.
    void ReadPixels(Rect source, int destX, int destY);
    // The pixels as a baseline JPEG of the given quality (1 to 100); empty, with an error line,
    // for a texture without pixels.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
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
