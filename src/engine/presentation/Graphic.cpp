/*
 * Decides whether a graphic can be seen, strips rich-text markup from labels, counts label writes
 * and picks the sprite an image stands for. Text stores its string as given and works out the
 * plain form on request. Image puts overrideSprite before sprite both for the name and for the
 * native size. The write counters are shared by every label in the process.
 */
#include "engine/presentation/Graphic.h"

#include <atomic>

#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"

namespace zv::engine {

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::IsShown() const {
    return IsActiveAndEnabled() && color.a > 0 && CanvasGroup::CombinedAlpha(GetGameObject()) > 0;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

std::string Text::StripRichText(const std::string& text) {
    static const char* const tags[] = {"b", "i", "size", "color", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    // Only a known tag with a closing ">" is dropped. For anything else just the "<" is copied and
    // the scan goes on at the next character, so "a<<b>x</b>" gives "a<x" and "1 < 2" stays whole.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner = inner.substr(1);
                std::string tagName = inner.substr(0, inner.find('='));
                bool known = false;
                for (const char* t : tags) known = known || tagName == t;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

namespace {
// Relaxed: the counts are read between frames, never to order anything.
std::atomic<std::uint64_t> textWrites{0};
std::atomic<std::uint64_t> unchangedTextWrites{0};
} // namespace

void Text::SetText(std::string text) {
    textWrites.fetch_add(1, std::memory_order_relaxed);
    // Compared before the move below replaces the old text; a repeated write counts in both
    // totals.
    if (text == text_) unchangedTextWrites.fetch_add(1, std::memory_order_relaxed);
    text_ = std::move(text);
}

std::uint64_t Text::Writes() { return textWrites.load(std::memory_order_relaxed); }
std::uint64_t Text::UnchangedWrites() { return unchangedTextWrites.load(std::memory_order_relaxed); }

std::string Text::PlainText() const { return supportsRichText ? StripRichText(text_) : text_; }

std::string Image::SpriteName() const {
    const auto& s = overrideSprite ? overrideSprite : sprite;
    return s ? s->name : "";
}

void Image::FillAmount(float value) {
    // Infinities are ignored like NaN and leave the last fill in place, while 1.5 is finite and
    // becomes 1.
    if (std::isfinite(value)) fillAmount_ = Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    const auto& s = overrideSprite ? overrideSprite : sprite;
    if (!s) return;
    if (auto* rt = GetRectTransform()) rt->SizeDelta(s->rect.size());
}

} // namespace zv::engine
