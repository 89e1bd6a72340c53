// The backend's answer to the room server's account check: whatever the body, either it names one
// usable nick, exactly as the line after "OK " says it, or the account is not admitted.
#include "FuzzHarness.h"

#include "roomserver/AccountCheck.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body = fuzz::Text(data, size);
    std::string nick, why;
    bool admitted = roomserver::AccountCheck::ParseReply(body, nick, why);
    std::string shown = fuzz::Printable(body);
    if (!admitted) {
        fuzz::Check(nick.empty(), "a refused check names no nick", shown);
        fuzz::Check(!why.empty(), "a refused check says why", shown);
        return 0;
    }
    fuzz::Check(!nick.empty(), "an admitted account has a nick", shown);
    for (unsigned char c : nick) fuzz::Check(c >= 0x20 && c != 0x7F, "a nick holds no control character", shown);
    fuzz::Check(body.rfind("OK " + nick, 0) == 0, "the nick is the text after \"OK \"", shown);
    std::string rest = body.substr(3 + nick.size());
    fuzz::Check(rest.empty() || rest == "\n" || rest == "\r\n", "nothing follows the nick but its line end", shown);
    return 0;
}
