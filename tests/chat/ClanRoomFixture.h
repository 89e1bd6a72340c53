#pragma once

// The game ("Rex") with its clan tab over the local chat backend's clan store; peers are members
// or strangers in the same presence room.

#include <string>
#include <utility>
#include <vector>

#include "ChatRoomFixture.h"
#include "community/ClanUser.h"

namespace zv::test {

class ClanRoomTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
    }
    // The clan "Iron" ("IRN") as the backend holds it with these members and roles, loaded by the
    // game's clan tab.
    void LoadIron(const std::vector<std::pair<std::string, int>>& members) {
        backend.SeedClan("Iron", "IRN", members);
        ReloadClan();
        ASSERT_EQ(clan->ClanNameString, "Iron");
    }
    // The clan tab loads again what the backend holds, as an allowed reload does.
    void ReloadClan() {
        b->CanGetClanListClans = true;
        clan->HasClan(true);
        clan->Setup();
        Settle();
    }
    // The loaded members as "nick:role", in the clan's order.
    std::vector<std::string> Members() const {
        std::vector<std::string> members;
        for (const ClanUser& user : clan->Users)
            members.push_back(user.UserNick() + ":" + std::to_string(user.UserFunction()));
        return members;
    }
};

} // namespace zv::test
