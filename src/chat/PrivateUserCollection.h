#pragma once

#include <string>
#include <vector>

#include "community/ListType.h"
#include "community/UserMessages.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// The player's private conversations in the menu, one per partner nick (nicks compare exactly,
// letter case included), in the order they were opened, with the private-message indicator. In
// memory only; a component of the menu's scene object "CommCenter".
class PrivateUserCollection : public engine::Component {
public:
    static inline const std::string separate = "*%&%*";
    static constexpr const char* This_object_name = "CommCenter";
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    // The stored instance, else the component of "CommCenter" (stored from then on); none without it.
    static PrivateUserCollection* Instance();

    bool IndicatorIsPlaying = false;
    // Scene data: the indicator's button and its animated marker; both optional.
    engine::Ref<engine::SceneObject> PrivateIndicatorButton;
    engine::Ref<engine::SceneObject> PrivateIndicator;

    void Awake() override;
    void OnDestroy() override;

    // The collection's own list, not a copy.
    std::vector<UserMessages>& UserMessagesList() { return user_messages; }
    // Refuses a second conversation with the same partner.
    void AddUserMessage(const UserMessages& conversation);
    // Files one line into the partner's conversation and marks it new, the player's own lines too;
    // without a conversation the line is not kept.
    void AddMessage(const std::string& user_name, const std::string& message, bool my_message);
    // Every partner, most recently opened first, each followed by the separator.
    std::string GetPrivateUsersAsString() const;
    std::string GetMessages(const std::string& user_name) const;
    void RemoveUserMessage(const std::string& user_name);
    bool UserExist(const std::string& user_name) const;
    bool IsAccepted(const std::string& user_name) const;
    void SetAccepted(const std::string& user_name);
    // Nothing takes an acceptance back.
    void SetNotAccepted(const std::string&) {}
    bool IsLeft(const std::string& user_name) const;
    void SetAsLeft(const std::string& user_name);
    void SetAsNotLeft(const std::string& user_name);
    void SetAcceptAfterLeft(const std::string& user_name);
    void SetNotAcceptAfterLeft(const std::string& user_name);
    void SetAsNewMessage(const std::string& user_name);
    void SetAsRead(const std::string& user_name);
    void SetAsSender(const std::string& user_name);
    void SetAsNotSender(const std::string& user_name);
    // The partner's conversation, or none.
    UserMessages* Find(const std::string& user_name);
    const UserMessages* Find(const std::string& user_name) const;

    void PlayInternPrivateIterator();
    void StopInternPrivateIndicator();

private:
    bool ShowIndicator(bool shown);
    engine::Ref<engine::Animator> PrivateIndicatorAnim;
    std::vector<UserMessages> user_messages;
};

// A place in the user-list navigation.
class PrevPosition {
public:
    PrevPosition() = default;
    ListType type_of_list = ListType::None;
    bool isSearcher = false;
    bool searcherString = false;
};

} // namespace zv
