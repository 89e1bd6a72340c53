#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

namespace zv::engine {
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
} // namespace zv::engine

namespace zv {

// Screen measures the HUD shares. The HUD canvas's world space is screen pixels, so a widget's
// screen rectangle is its world rectangle.
class GuiUtils {
public:
    static constexpr float DefaultFontSizeScreenHeight = 480;

    // Screen height over 480; 1 on a screen without height, so nothing scales to nothing.
    static float ScreenScale();
    static float MiniMapSize() { return 192 * ScreenScale(); }

    // Screen rectangle of a widget: left, bottom, width, height in pixels.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect);
    static engine::Vector2 TopLeftCorner(const engine::RectTransform& rect);
    static engine::Vector2 BottomRightCorner(const engine::RectTransform& rect);

    // The centre of an image on the screen, with the image's world z.
    static engine::Vector3 GetScreenPointOfCenteredGuiTexture(const engine::Image& image);
    static engine::Rect GetScreenImageRectangle(const engine::Image& image);

    // A black copy of a label as its own child, one pixel right and down and just in front of it.
    static engine::SceneObject* AddShadow(engine::SceneObject& textObject);
    // A widget moved by a script since its parent changed (made under one parent, then moved under
    // another) would be shifted by that change at its next layout pass; a position written after
    // this stays where it was put.
    static void SyncLayout(const engine::SceneObject& object);
    static void SetShadowPosition(engine::SceneObject& shadow, const engine::SceneObject& textObject);
    // Puts a HUD text at the screen point of a viewport point (world space under the HUD is screen
    // pixels); the viewport point's third coordinate becomes its local depth, which orders drawing.
    static void PlaceAtViewportPoint(engine::Transform& text, const engine::Camera& camera, engine::Vector3 viewport);
    // Font size scaled with the screen height and the multiplier, truncated.
    static void ResizeGuiTextByScreen(engine::Text* text, float multiplier);
};

} // namespace zv
