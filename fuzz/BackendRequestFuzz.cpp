// Requests to the local backend, one store for the whole run so that accounts made by one input meet
// the uploads of later ones: whatever the path and fields, the answer has one of the statuses the
// backend gives, and nothing crashes or trips a sanitizer.
#include "FuzzSupport.h"

#include "backendserver/BackendService.h"

using namespace zv;

namespace {
std::unique_ptr<backendserver::BackendStore> store;
std::unique_ptr<backendserver::BackendService> service;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(3);
    store = backendserver::BackendStore::OpenInMemory();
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
                    reply.status == 409 || reply.status == 500,
                "the reply has one of the served statuses", shown);
    return 0;
}
