#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The interface texts of a scene, one table per interface language, numbered by position.
class TranslationList : public engine::Component {
public:
    // The registered list of the current scene; none, with a warning, when there is none.
    static TranslationList* Instance();

    std::vector<std::string> EN;
    std::vector<std::string> RU;

    void Awake() override;
    void OnDestroy() override;

    // The text of the profile's interface language; an id missing from that table falls back to
    // the English text, then to "", with a warning.
    std::string GetStringByID(int id) const;
};

} // namespace zv
