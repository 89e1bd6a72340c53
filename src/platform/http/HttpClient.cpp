#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace zv::platform {

void HttpRequest::Finish(long statusCode, std::string text, std::string error) {
    statusCode_ = statusCode;
    text_ = std::move(text);
    error_ = std::move(error);
    done_ = true;
}

namespace {

constexpr std::size_t kDefaultMaxReplyBytes = 4u << 20;

// Bumped by every new engine: transfers started for the previous one are dropped unfinished.
std::atomic<std::uint64_t> generation{1};

struct Job {
    std::uint64_t id = 0;
    std::uint64_t generation = 0;
    std::string url;
    bool post = false;
    std::string body;
    long timeoutMs = 0;
    std::size_t maxReplyBytes = 0;
};

struct Result {
    std::uint64_t id = 0;
    std::uint64_t generation = 0;
    long statusCode = 0;
    std::string text;
    std::string error;
};

// A transfer the worker is running: the easy handle and what it collects.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The server decides how much it sends: past the cap the transfer stops and nothing is kept.
    if (n > t.job.maxReplyBytes - t.body.size()) {
        t.tooLarge = true;
        std::string().swap(t.body);
        return 0;
    }
    t.body.append(data, n);
    return n;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    // After an interim "100 Continue" a second status line follows; the last one counts.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        static_cast<Transfer*>(user)->statusLine = line;
    }
    return size * count;
}

// "HTTP/1.1 500 Internal Server Error" -> "500 Internal Server Error".
std::string StatusText(const std::string& statusLine, long code) {
    auto space = statusLine.find(' ');
    if (space != std::string::npos && space + 1 < statusLine.size()) return statusLine.substr(space + 1);
    return std::to_string(code);
}

// One worker thread running every transfer through one curl multi handle, so requests overlap
// freely without a thread each.
class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    // A vector, unlike a deque, takes no memory while empty: taking the results every frame costs
    // no allocation when there are none.
    std::vector<Result> TakeResults() {
        std::lock_guard lock(mutex_);
        return std::exchange(results_, {});
    }


private:
    void Run() {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        // Kept over the loop, which also turns on an idle timer: a fresh queue each turn would
        // allocate at moments the caller cannot see, and a caller counting its allocations (the
        // fuzzers' leak check) would find them out of balance.
        std::deque<Job> jobs;
        for (;;) {
            jobs.clear();
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                jobs.swap(incoming_);
            }
            for (auto& job : jobs) {
                auto t = std::make_unique<Transfer>();
                t->job = std::move(job);
                if (!Configure(*t)) {
                    Release(*t);
                    Complete(Result{t->job.id, t->job.generation, 0, "", "could not set up the HTTP transfer"});
                    continue;
                }
                curl_multi_add_handle(multi_, t->easy);
                active.emplace(t->easy, std::move(t));
            }
            std::uint64_t current = generation.load();
            for (auto it = active.begin(); it != active.end();) {
                if (it->second->job.generation != current) {
                    curl_multi_remove_handle(multi_, it->first);
                    Release(*it->second);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                Transfer& t = *it->second;
                CURLcode code = msg->data.result;
                long status = 0;
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                std::string error;
                if (t.tooLarge) {
                    error = "reply larger than " + std::to_string(t.job.maxReplyBytes) + " bytes";
                    status = 0;
                } else if (code != CURLE_OK) {
                    error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
                    status = 0;
                } else if (status >= 400) {
                    error = StatusText(t.statusLine, status);
                }
                // The transfer is gone before its result is out: once the caller sees the result,
                // nothing of the transfer is left to be freed behind its back.
                Result result{t.job.id, t.job.generation, status, std::move(t.body), std::move(error)};
                curl_multi_remove_handle(multi_, t.easy);
                Release(t);
                active.erase(it);
                Complete(std::move(result));
            }
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi_, easy);
            Release(*t);
        }
    }

    bool Configure(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        bool ok = curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str()) == CURLE_OK;
        // Only the two web schemes: an address from configuration never reaches files or other protocols.
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.job.timeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        if (t.job.post) {
            // Small forms need no interim "100 Continue" round trip.
            t.headers = curl_slist_append(nullptr, "Expect:");
            t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.job.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.job.body.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        return ok;
    }

    void Release(Transfer& t) {
        if (t.easy) curl_easy_cleanup(t.easy);
        if (t.headers) curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    void Complete(Result result) {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }

    std::mutex mutex_;
    bool stop_ = false;
    std::deque<Job> incoming_;
    std::vector<Result> results_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

std::atomic<std::uint64_t> nextId{1};

// Main-thread state, per engine.
struct State {
    bool pumpRegistered = false;
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> inflight;
};
State state;

const bool registered = (engine::Engine::AddResetHook([] {
                             state = State{};
                             generation.fetch_add(1);
                         }),
                         true);

void Deliver() {
    auto results = TheWorker().TakeResults();
    std::uint64_t current = generation.load();
    for (auto& r : results) {
        if (r.generation != current) continue;
        auto it = state.inflight.find(r.id);
        if (it == state.inflight.end()) continue;
        auto request = std::move(it->second);
        state.inflight.erase(it);
        request->Finish(r.statusCode, std::move(r.text), std::move(r.error));
    }
}

// Plain HTTP goes only to this machine (the local backend and the test fixture); anything that
// leaves it travels over verified TLS, since the forms carry account ciphers.
bool IsPlainToAnotherMachine(const std::string& url) {
    const std::string scheme = "http://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    std::string authority = url.substr(scheme.size(), url.find_first_of("/?#", scheme.size()) - scheme.size());
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        host = authority.substr(1, authority.find(']') - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1") return false;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) == 0) {
        int parts = 1;
        for (char c : host) {
            if (c == '.') ++parts;
            else if (c < '0' || c > '9') return true;
        }
        return parts != 4;
    }
    return true;
}

std::shared_ptr<HttpRequest> Start(const std::string& url, bool post, std::string body, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>();
    if (!engine::Engine::HasCurrent()) {
        engine::Log::Error("HTTP request started without an engine");
        request->Finish(0, "", "no engine to deliver the reply");
        return request;
    }
    if (IsPlainToAnotherMachine(url)) {
        request->Finish(0, "", "plain HTTP refused: only a loopback address may be reached without TLS");
        return request;
    }
    if (!state.pumpRegistered) {
        engine::Engine::Current().AddPump(&Deliver);
        state.pumpRegistered = true;
    }
    Job job;
    job.id = nextId.fetch_add(1);
    job.generation = generation.load();
    job.url = url;
    job.post = post;
    job.body = std::move(body);
    job.timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : engine::Settings::GetInt("http-timeout-ms");
    if (job.timeoutMs <= 0) job.timeoutMs = 20000;
    const int maxReply = engine::Settings::GetInt("http-max-reply-bytes");
    job.maxReplyBytes = maxReply > 0 ? static_cast<std::size_t>(maxReply) : kDefaultMaxReplyBytes;
    state.inflight.emplace(job.id, request);
    TheWorker().Submit(std::move(job));
    return request;
}

} // namespace

std::string HttpClient::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string HttpClient::EncodeForm(const HttpFields& fields) {
    std::string body;
    for (auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name);
        body += '=';
        body += PercentEncode(value);
    }
    return body;
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const HttpFields& fields,
                                                  HttpOptions options) {
    return Start(url, true, EncodeForm(fields), options);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpOptions options) {
    return Start(url, false, "", options);
}

int HttpClient::PendingCount() { return static_cast<int>(state.inflight.size()); }

} // namespace zv::platform
