/*
 * Changes the alpha of a scene object's image or material, and turns colours into hex text and
 * back. Writing goes through bytes, two digits for each channel. Reading needs all four channels,
 * so the eight digits from ColorToHex can be read back, while the six from ColorToNgui are too
 * short and give white.
 */
#include "core/ColorUtils.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Renderer.h"

namespace zv {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";

void AppendByte(std::string& out, std::uint8_t b) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; both letter cases count, so 'b'
// and 'B' are 11.
int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

void ColorUtils::SetGuiTextureColorAlpha(engine::Component& component, float a) {
    if (auto* g = component.GetComponent<engine::Graphic>()) g->color.a = a;
}

void ColorUtils::SetMaterialColorAlpha(engine::Component& component, float a) {
    auto* r = component.GetComponent<engine::Renderer>();
    if (!r) return;
    auto material = r->Material();
    if (!material) return;
    engine::Color c = material->GetMainColor();
    c.a = a;
    material->SetMainColor(c);
}

static std::string ColorToHexImpl(engine::Color color, bool withAlpha) {
    engine::Color32 c(color);
    std::string out;
    AppendByte(out, c.r);
    AppendByte(out, c.g);
    AppendByte(out, c.b);
    if (withAlpha) AppendByte(out, c.a);
    return out;
}

std::string ColorUtils::ColorToHex(engine::Color color) { return ColorToHexImpl(color, true); }

std::string ColorUtils::ColorToNgui(engine::Color color) { return ColorToHexImpl(color, false); }

engine::Color ColorUtils::HexToColor(const std::string& hex) {
    float channel[4];
    // Characters after the eighth are ignored; a leading '#' fails as a digit.
    bool ok = hex.size() >= 8;
    for (int i = 0; ok && i < 4; ++i) {
        int hi = Nibble(hex[static_cast<std::size_t>(2 * i)]), lo = Nibble(hex[static_cast<std::size_t>(2 * i + 1)]);
        ok = hi >= 0 && lo >= 0;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128 and becomes about 0.502.
        if (ok) channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
        engine::Log::Warning("HexToColor: not a colour: '" + hex + "'");
        return engine::Color::white();
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

} // namespace zv
