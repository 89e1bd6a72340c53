#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// One row of the moderator's public message list: who wrote what. A tap chooses it.
class BanItem : public engine::Component {
public:
    engine::Ref<engine::Image> ClickIndicator;
    engine::Ref<engine::Text> NickContent;
    engine::Ref<engine::Text> MessageContent;
    engine::Color NonActiveTextColor = engine::Color::white();
    engine::Color ActiveTextColor = engine::Color::yellow();
    // Author and message, trimmed.
    std::string Nick;
    std::string Message;
    // The row's identity: index, nick, message and the game clock at filling time, run together.
    std::string ID;
    bool selected = false;

    // Fills the row; its labels show the texts with their markup neutralised.
    void PasteMessage(const std::string& nick, const std::string& message, int index);
    // The row's tap: every row is reset, this one highlighted, and the list told.
    void OnClick();
    // Indicator off, not selected, texts at rest.
    void Deactivate();
};

// The moderator's list of public message rows, oldest first, with the chosen row and its ban
// button. Registers itself when created.
class BanItemCollection : public engine::Component {
public:
    // The registered instance; without one an error line and none.
    static BanItemCollection* Instance();

    int MessageCountFromBackend = 50;
    std::vector<BanItem*> BanItems;
    engine::Ref<BanItem> ActualBanItem;
    engine::Ref<engine::SceneObject> BanButton;

    void Awake() override;
    void OnDestroy() override;
    // A row was tapped: it becomes the chosen one, or, tapped again, the choice is cleared.
    void OnClick(BanItem& row);
    void DeactivateAll();
    // Reports the chosen row's author as a chat cheater; the row stays chosen.
    void OnClickBanButton();
};

} // namespace zv
