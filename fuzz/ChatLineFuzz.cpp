// Chat line texts as the backend's lists and peers hand them over: any text makes a line whose
// display is one ordinary line with exactly its own two colour tags (nothing an outsider writes
// adds, closes or restyles a tag), whose colour is a valid opaque one, and a conversation never
// holds more lines than its maximum.
#include "FuzzHarness.h"

#include <algorithm>

#include "chat/ChatMessage.h"
#include "community/UserMessages.h"
#include "core/StringUtils.h"

using namespace zv;

namespace {
bool ValidColour(const std::string& colour) {
    if (colour.size() != 9 || colour[0] != '#' || colour.substr(7) != "ff") return false;
    return std::all_of(colour.begin() + 1, colour.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void CheckLine(const ChatMessage& line, const std::string& input) {
    fuzz::Check(!line.IsSystemMessage(), "an outside line is never a system line", fuzz::Printable(input));
    const std::string shown = line.GetMessage();
    if (line.Login().empty()) {
        fuzz::Check(shown.empty(), "a line without login shows nothing", fuzz::Printable(input));
        return;
    }
    fuzz::Check(std::count(shown.begin(), shown.end(), '<') == 2 && std::count(shown.begin(), shown.end(), '>') == 2,
                "only the line's own two tags", fuzz::Printable(input));
    fuzz::Check(ValidColour(ChatMessage::GetColorByLogin(line.Login())), "an opaque colour of six digits",
                fuzz::Printable(input));
    fuzz::Check(line.Login() == StringUtils::Trim(line.Login()) && line.Content() == StringUtils::Trim(line.Content()),
                "login and content are trimmed", fuzz::Printable(input));
}
} // namespace

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    UserMessages talk("partner", 3, false, false);
    for (const std::string& piece : StringUtils::ToArrayByNewLine(text)) {
        CheckLine(ChatMessage(piece), piece);
        const std::size_t half = piece.size() / 2;
        CheckLine(ChatMessage(piece.substr(0, half), piece.substr(half)), piece);
        talk.AddMessage(piece);
        fuzz::Check(talk.GetMessagesCount() <= 3, "a conversation keeps at most its maximum", fuzz::Printable(text));
    }
    talk.GetMessageAsString();
    return 0;
}
