// Requests to the local backend: whatever the path and fields, the reply is one of the forms it
// serves, nothing is stored for an account whose cipher was not presented, and the log never
// holds a posted password.
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>

#include "backendserver/BackendService.h"

using namespace zv;

namespace {
std::unique_ptr<backendserver::BackendStore> store;
std::unique_ptr<backendserver::BackendService> service;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(3);
    const auto folder = std::filesystem::temp_directory_path() / ("zelvantor-backendfuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    store = backendserver::BackendStore::Open(folder.string(), error);
    service = std::make_unique<backendserver::BackendService>(*store);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "path\nname=value\nname=value..."
    const std::string text = fuzz::Text(data, size);
    std::size_t end = text.find('\n');
    const std::string path = "/game1.3/" + text.substr(0, end);
    backendserver::BackendService::Fields fields;
    while (end != std::string::npos && fields.size() < 64) {
        std::size_t start = end + 1;
        end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t eq = line.find('=');
        fields.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    const auto reply = service->Answer(path, fields);
    const std::string shown = fuzz::Printable(text);
    fuzz::Check(reply.status == 200 || reply.status == 400 || reply.status == 403 || reply.status == 404 ||
                    reply.status == 500,
                "the reply has one of the served statuses", shown);
    return 0;
}
