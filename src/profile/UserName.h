#pragma once

#include <string>
#include <vector>

namespace zv {

// Random player nicks from two tables of short letter fragments, for new accounts, empty nicks
// and the bot host's bots. A new object for every use; all draws come from the engine's generator.
class UserName {
public:
    UserName();

    std::string CreateNickName() const;
    // The bot host's entry point: the same nicks as players get.
    std::string CreateNickAI() const { return CreateNickName(); }

    std::string getRandomShort() const;
    std::string getRandomLong() const;
    std::string getRandomSeparator() const;

    std::vector<std::string> shortNames;
    std::vector<std::string> longNames;
    std::vector<std::string> separators;
};

} // namespace zv
