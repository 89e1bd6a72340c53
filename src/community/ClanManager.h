#pragma once

#include <optional>
#include <string>
#include <vector>

#include "community/ClanUser.h"
#include "engine/Component.h"

namespace zv {

// The player's clan in the menu. The clan lists, roles and clan chat come with the community
// screens; here is whether the player is in a clan.
class ClanManager : public engine::Component {
public:
    // The registered component, or none.
    static ClanManager* Instance();

    bool HasClan() const { return hasClan_; }
    void HasClan(bool value) { hasClan_ = value; }

    void Awake() override;
    void OnDestroy() override;

    // --- What leaving the clan asks; the clan screens complete them. ---
    // The player's own member record, once a clan list named the player.
    std::optional<ClanUser> MyUser;
    std::string ClanNameString;
    std::vector<ClanUser> Users;
    // Notifies the members allowed to see it; the inbox requests come with the clan screens.
    void SendNotificationAllClanUsersWithPrivileges(const std::string& code, const std::string& text,
                                                    const std::string& clanName);
    void RemoveLocalUser(const std::string& nick);
    // The member text without the player's own entry.
    std::string GetAllUserStringWithoutMe() const;
    // Forgets the clan locally.
    void LeftFromClan();

private:
    bool hasClan_ = false;
};

} // namespace zv
