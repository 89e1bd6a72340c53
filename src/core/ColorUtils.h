#pragma once

#include <string>

#include "engine/Color.h"

namespace zv::engine {
class Component;
}

namespace zv {

class ColorUtils {
public:
    // Keep red, green and blue; set alpha. The first form acts on the object's screen image, the
    // second on its renderer's main material colour; an object without one is left as it is.
    static void SetGuiTextureColorAlpha(engine::Component& component, float a);
    static void SetMaterialColorAlpha(engine::Component& component, float a);
    // RRGGBBAA in upper-case hex digits of the byte colour.
    static std::string ColorToHex(engine::Color color);
    // RRGGBB.
    static std::string ColorToNgui(engine::Color color);
    // Reads RRGGBBAA; a text too short or not hex gives opaque white after a warning.
    static engine::Color HexToColor(const std::string& hex);
};

// Markup for interface labels.
class NguiUtils {
public:
    static std::string AddRichCodeToText(const std::string& text, const std::string& bbCode) {
        return "<" + bbCode + ">" + text + "</" + bbCode + ">";
    }
    static std::string AddRichColorToText(const std::string& text, const std::string& bbColor) {
        return "<color=#" + bbColor + ">" + text + "</color>";
    }
    static std::string AddBBCodeToText(const std::string& text, const std::string& bbCode) {
        return "[" + bbCode + "]" + text + "[/" + bbCode + "]";
    }
    static std::string AddBBColorToText(const std::string& text, const std::string& bbColor) {
        return "[" + bbColor + "]" + text + "[-]";
    }
};

} // namespace zv
