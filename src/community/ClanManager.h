#pragma once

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

private:
    bool hasClan_ = false;
};

} // namespace zv
