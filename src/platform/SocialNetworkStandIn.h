#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zv::platform {

// Stand-in for the phone's social-network SDK. Nothing leaves the process: initialisation, the
// app-activation reports, logins and graph requests are recorded for tests, and each is answered
// at once with what the test (or the desktop configuration) set. The access token's text is only
// ever handed to the caller; the stand-in keeps no log of it.
class SocialNetworkStandIn {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    struct AccessToken {
        std::string userId;
        std::string tokenString;
    };
    struct LoginResult {
        std::string error;       // empty without one
        bool cancelled = false;  // the player closed the dialog
    };
    using LoginCallback = std::function<void(const LoginResult&)>;

    // A file field of a graph form: the field name, the file name and its bytes.
    struct FormFile {
        std::string field;
        std::string fileName;
        std::vector<std::uint8_t> bytes;
        std::string mimeType;
    };
    struct GraphForm {
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<FormFile> files;
        void AddField(const std::string& name, const std::string& value) { fields.emplace_back(name, value); }
        void AddBinaryData(const std::string& field, std::vector<std::uint8_t> bytes, const std::string& fileName,
                           const std::string& mimeType = "") {
            files.push_back(FormFile{field, fileName, std::move(bytes), mimeType});
        }
    };
    enum class HttpMethod { GET, POST, DELETE };
    struct GraphResult {
        std::string error;       // empty without one
        std::string rawResult;   // the reply text, empty without one
        bool hasTexture = false; // the reply carried an image
    };
    using GraphCallback = std::function<void(const GraphResult&)>;
    // One graph request as the SDK received it.
    struct GraphRequest {
        std::string query;
        HttpMethod method = HttpMethod::GET;
        GraphForm form;
    };

    static bool IsInitialized();
    static void Init(InitCallback onInitComplete, VisibilityCallback onHideUnity = {});
    static int InitCount();
    static void ActivateApp();
    static int ActivationCount();

    static bool IsLoggedIn();
    // Asks for the permissions; the answer set by SetLoginAnswer logs the player in or not.
    static void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback done);
    // The logged-in player's token; nothing while logged out.
    static std::optional<AccessToken> CurrentAccessToken();
    static void LogOut();

    static void API(const std::string& query, HttpMethod method, GraphCallback done, GraphForm form = {});

    // Test and configuration answers. A login grants unless told otherwise; the graph answers with
    // an empty success.
    static void SetLoginAnswer(bool grant, const std::string& error = "", const std::string& userId = "10001",
                               const std::string& tokenString = "stand-in-token");
    static void SetGraphAnswer(GraphResult answer);
    // Tells the game whether it is shown, as the SDK does around its own dialogs.
    static void SetGameShown(bool shown);

    // What the SDK received, in order.
    static const std::vector<std::vector<std::string>>& LoginRequests();
    static const std::vector<GraphRequest>& GraphRequests();
};

} // namespace zv::platform
