/*
 * Attaches the public chat's components to two menu objects found by name, so the menu scene has
 * to be built before this is called.
 */
#include "content/PublicChatContent.h"

#include "chat/ChatBanController.h"
#include "chat/PublicMessages.h"
#include "chat/VulgarWordList.h"
#include "community/UserRelations.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "match_hud/WordDuplicateFilter.h"

namespace zv::content {

void AddPublicChatComponents() {
    engine::SceneObject* manager = engine::FindObject(UserRelations::this_object_name);
    engine::SceneObject* commCenter = engine::FindObject(PublicMessages::This_object_name);
    // Both objects are checked before anything is added, so a missing one leaves no half-built
    // chat, only a logged error.
    if (!manager || !commCenter) {
        HVDebug::LogError("The menu lacks the objects of the public chat");
        return;
    }
    manager->AddComponent<UserRelations>();
    manager->AddComponent<VulgarWordList>();
    manager->AddComponent<ChatBanController>();
    manager->AddComponent<WordDuplicateFilter>();
    commCenter->AddComponent<PublicMessages>();
}

} // namespace zv::content
