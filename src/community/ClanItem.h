#pragma once

#include <memory>
#include <string>
#include <vector>

#include "community/ClanUser.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Image;
class Text;
} // namespace zv::engine

namespace zv {

// The resource path of the search row template.
inline constexpr const char* ClanItemRowPath = "Community/ClanItemRow";

// One clan found by a clan search, as a row of the clan tab or of the brigade-war window.
class ClanItem : public engine::Component {
public:
    // Scene data from the row template.
    engine::Ref<engine::SceneObject> JoinButton;
    engine::Ref<engine::Image> Background;
    engine::Color SelectedColor;
    engine::Color DefaultColor;

    std::string ClanNameString;
    std::string ClanShortcutString;
    int ClanUserCount = 0;
    // The owner's action buttons, shown while this row is selected; the owner sets them after Setup.
    std::vector<engine::Ref<engine::SceneObject>> Buttons;
    bool HasButtons = false;
    engine::Ref<engine::Text> ClanUserCountText;
    engine::Ref<engine::Text> ClanNameText;
    // Shared with the owner that read the search answer, not a copy.
    std::shared_ptr<std::vector<ClanUser>> Users;
    bool is_actual = false;
    bool with_button = true;

    // One row per readable clan of a clan search answer, made from the template under the
    // container, each offering the buttons; a clan named twice once, and skipped entries keep their
    // place. The rows are appended to `rows`.
    static void PasteSearchRows(const std::string& answer, engine::SceneObject& container,
                                const engine::SceneObject& rowTemplate,
                                const std::vector<engine::Ref<engine::SceneObject>>& buttons,
                                std::vector<engine::Ref<engine::SceneObject>>& rows);

    void Setup(int count, const std::string& clanName, const std::string& clanTag,
               std::shared_ptr<std::vector<ClanUser>> members, bool withButton);
    void SetButtons(std::vector<engine::Ref<engine::SceneObject>> buttons);
    void OnClickThis();
    void Activate();
    void Deactivate();
    void OnClickJoin();
};

} // namespace zv
