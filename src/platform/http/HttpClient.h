#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace zv::platform {

// Form fields in the order they go on the wire.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP transfer. Created on the main thread; its results are filled in on the main thread at
// step 6 of a frame, so a routine can co_await engine::Wait(request) and then read them without locks.
class HttpRequest : public engine::Operation {
public:
    bool IsDone() const override { return done_; }
    // Empty while running and on success; otherwise a transport error or the HTTP status line.
    const std::string& Error() const { return error_; }
    bool HasError() const { return !error_.empty(); }
    // The reply body as received (also after an HTTP error status, when the server sent one); ""
    // when the reply was longer than the setting "http-max-reply-bytes" allows.
    const std::string& Text() const { return text_; }
    // 0 when no HTTP reply arrived.
    long StatusCode() const { return statusCode_; }

    // Main-thread only: the client finishes the request with these.
    void Finish(long statusCode, std::string text, std::string error);

private:
    bool done_ = false;
    long statusCode_ = 0;
    std::string text_;
    std::string error_;
};

struct HttpOptions {
    // 0 takes the setting "http-timeout-ms".
    long timeoutMs = 0;
};

// The platform's HTTP client on libcurl. Transfers run on one worker thread; results reach the
// requests on the main thread through the current engine's pump. TLS peers are always verified.
// Neither URLs nor bodies are ever logged here: both may carry account secrets.
class HttpClient {
public:
    // An urlencoded form POST; every name and value is percent-encoded, in the given order.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpFields& fields,
                                                 HttpOptions options = {});
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});

    // The body PostForm sends for these fields.
    static std::string EncodeForm(const HttpFields& fields);
    // Percent-encodes everything but the unreserved characters (letters, digits, "-._~").
    static std::string PercentEncode(const std::string& text);

    // Requests started and not yet delivered, for tests and for orderly shutdown.
    static int PendingCount();
};

} // namespace zv::platform
