/*
 * Measures widgets in screen pixels from the world corners of their rectangles, and places HUD
 * texts and shadows. The corners come in a fixed order that the code relies on: 0 is bottom left,
 * 1 top left, 2 top right, 3 bottom right. Functions that move a widget call SyncLayout() before
 * they write the position. No state is kept between calls.
 */
#include "match_hud/GuiUtils.h"

#include <algorithm>

#include "core/ObjectFactory.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

namespace {
// Looks at all corners, so a turned or mirrored widget still gets the upright box around it with
// no negative size: corner x values 10, 10, 4 and 4 give x = 4 and width 6.
engine::Rect CornersRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
} // namespace

float GuiUtils::ScreenScale() {
    const int height = engine::Screen::Height();
    // A screen 960 pixels high gives 960 / 480 = 2, which makes MiniMapSize() 384.
    return height < 1 ? 1.0f : static_cast<float>(height) / DefaultFontSizeScreenHeight;
}

// Trusts the corner order instead of searching for extremes, so it suits upright widgets; for a
// mirrored one the width or height comes out negative.
engine::Rect GuiUtils::GetScreenRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

engine::Vector2 GuiUtils::TopLeftCorner(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[1].x, corners[1].y};
}

engine::Vector2 GuiUtils::BottomRightCorner(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[3].x, corners[3].y};
}

engine::Vector3 GuiUtils::GetScreenPointOfCenteredGuiTexture(const engine::Image& image) {
    const engine::RectTransform* rect = image.GetRectTransform();
    const float z = image.GetTransform().Position().z;
    // Without a rectangle the answer is the screen origin, still with the image's z.
    if (!rect) return {0, 0, z};
    const engine::Rect r = CornersRect(*rect);
    return {r.x + r.width / 2, r.y + r.height / 2, z};
}

engine::Rect GuiUtils::GetScreenImageRectangle(const engine::Image& image) {
    const engine::RectTransform* rect = image.GetRectTransform();
    return rect ? CornersRect(*rect) : engine::Rect{};
}

engine::SceneObject* GuiUtils::AddShadow(engine::SceneObject& textObject) {
    // The label serves both as the parent and as the template of the copy, so font, size and text
    // carry over; the colour and the position are then changed on the copy.
    engine::SceneObject* shadow = ObjectFactory::Instance().CreateGameObjectUnderParent(textObject.GetTransform(), textObject);
    if (!shadow) return nullptr;
    SetShadowPosition(*shadow, textObject);
    if (auto* text = shadow->GetComponent<engine::Text>()) text->color = engine::Color::black();
    return shadow;
}

void GuiUtils::SyncLayout(const engine::SceneObject& object) {
    if (const auto* rect = object.GetRectTransform()) rect->SyncChain();
}

void GuiUtils::SetShadowPosition(engine::SceneObject& shadow, const engine::SceneObject& textObject) {
    SyncLayout(shadow);
    const float z = textObject.GetTransform().LocalPosition().z;
    shadow.GetTransform().SetLocalPosition({1, -1, z - 0.1f});
}

void GuiUtils::PlaceAtViewportPoint(engine::Transform& text, const engine::Camera& camera, engine::Vector3 viewport) {
    const engine::Vector3 screen = camera.ViewportToScreenPoint({viewport.x, viewport.y, 0});
    SyncLayout(text.GetGameObject());
    text.SetPosition({screen.x, screen.y, 0});
    // The local position is read back after the world position is set, so x and y are already
    // converted to the parent's space and just the depth is replaced.
    engine::Vector3 local = text.LocalPosition();
    local.z = viewport.z;
    text.SetLocalPosition(local);
}

// Scales the size the text has now, so a second call scales it again. Size 13 on a screen 720 high
// with multiplier 1 gives 13 * 1.5 = 19.5, cut to 19.
void GuiUtils::ResizeGuiTextByScreen(engine::Text* text, float multiplier) {
    if (!text) return;
    text->fontSize = engine::Mathf::TruncateToInt(static_cast<double>(text->fontSize) * ScreenScale() * multiplier);
}

} // namespace zv
