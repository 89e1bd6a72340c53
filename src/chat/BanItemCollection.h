#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// One row of the moderator's public message list: who wrote what. The row's choice and ban come
// with the moderator tool.
class BanItem : public engine::Component {
public:
    engine::Ref<engine::Text> NickContent;
    engine::Ref<engine::Text> MessageContent;
    // Author and message, trimmed.
    std::string Nick;
    std::string Message;
    // The row's identity: index, nick, message and the game clock at filling time, run together.
    std::string ID;
    bool selected = false;

    // Fills the row; its labels show the texts with their markup neutralised.
    void PasteMessage(const std::string& nick, const std::string& message, int index);
};

// The moderator's list of public message rows, oldest first. Registers itself when created.
class BanItemCollection : public engine::Component {
public:
    // The registered instance; without one an error line and none.
    static BanItemCollection* Instance();

    int MessageCountFromBackend = 50;
    std::vector<BanItem*> BanItems;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
