#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Texture.h"

namespace zv::engine {

class Canvas;

// Base of everything the UI draws. Enabled is the component's flag; a graphic with raycastTarget is
// what pointer events hit.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<engine::Material> material;

    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }
    Canvas* GetCanvas() const;
    // Shown: active, enabled, and not faded out by a group or its own alpha.
    bool IsShown() const;

    void Awake() override;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label. The text is kept exactly as set, rich-text markup included; PlainText strips the markup.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Every label's writes since the process started, and those of them that set the text the
    // label already had: each write redraws the label, so one of the second kind is wasted work.
    // Read by the benchmarks, which count them per frame.
    static std::uint64_t Writes();
    static std::uint64_t UnchangedWrites();
    // The text without <b>, <i>, <size=..>, <color=..> tags when rich text is on.
    std::string PlainText() const;

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportsRichText = true;
    bool resizeTextForBestFit = false;
    float lineSpacing = 1;
    std::string font = "Arial";

    static std::string StripRichText(const std::string& text);

private:
    std::string text_;
};

// A sprite picture, possibly filled partly (progress bars).
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Name of the sprite shown (the override when set), "" for none.
    std::string SpriteName() const;
    float FillAmount() const { return fillAmount_; }
    void FillAmount(float value);  // kept in [0, 1]; NaN is ignored
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

// A texture picture with a texture-coordinate rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<engine::Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

} // namespace zv::engine
