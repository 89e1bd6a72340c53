#include "core/TranslateManager.h"

#include "core/TranslationList.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

void TranslateManager::Start() { Translate(); }

void TranslateManager::Translate() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // Without a list in the scene the label keeps the text it was made with.
    if (TranslationList* list = TranslationList::Instance()) label->SetText(list->GetStringByID(TranslationID));
}

} // namespace zv
