#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The moderator tool. It keeps the moderator's login as the plain preference "intpnkn" and the
// moderator's password in the encrypted store under "intpassword".
class BanManagerController : public engine::Component {
public:
    static constexpr const char* ModeratorNickKey = "intpnkn";
    static constexpr const char* ModeratorPasswordKey = "intpassword";

    // The registered component, or none.
    static BanManagerController* Instance();

    // The texts of the tool's two labels; the labels' timed hiding comes with the tool.
    std::string ErrorLabel;
    std::string OKLabel;

    void Awake() override;
    void OnDestroy() override;
    void SetErrorLabel(const std::string& text) { ErrorLabel = text; }
    void SetOKLabel(const std::string& text) { OKLabel = text; }
    // Reports the nick as a chat cheater on the server.
    void BanOnNet(const std::string& nick);
    // Set in the game's menu; the moderator tool's own scene connects by itself.
    bool IsGame = false;
    // A word a moderator added for every running filter; a signal from anyone else is refused.
    std::vector<std::string> VulgarWordsAdded;
    void SendNewVulgarWord(const std::string& word, bool fromModerator);
};

} // namespace zv
