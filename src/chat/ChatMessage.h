#pragma once

#include <string>

namespace zv {

// One chat line: who wrote it and what.
struct ChatMessage {
    std::string nick;
    std::string text;
    bool operator==(const ChatMessage&) const = default;
};

} // namespace zv
