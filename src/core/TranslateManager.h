#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace zv {

// Puts the interface text of its number on the label's text, once, on its first frame.
class TranslateManager : public engine::Component {
public:
    std::int32_t TranslationID = 0;

    void Start() override;
    void Translate();
};

} // namespace zv
