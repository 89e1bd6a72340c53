/*
 * Asks a backend over HTTP to confirm accounts without holding up the caller, and decides whether
 * a player's name or auth values fit. Submit queues a form body under a ticket and wakes the
 * worker thread, which runs the transfers and stores a Result for each finished one until
 * TakeResults collects it. The mutex guards the stop flag, both queues and the ticket counter; the
 * url, timeout and callback are set before the thread starts and only read afterwards.
 */
#include "roomserver/AccountCheck.h"

#include <curl/curl.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/http/HttpClient.h"

namespace zv::roomserver {

namespace {
// A confirmation is one short line; anything longer is not one, and is never held in full.
constexpr std::size_t kMaxReplyBytes = 1024;

struct Job {
    std::uint64_t ticket = 0;
    std::string body;
};

// curl holds a pointer to this struct while the transfer runs, so it must keep its address: it
// lives behind a unique_ptr, and moving that into the map leaves the struct in place.
struct Transfer {
    std::uint64_t ticket = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    bool tooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // With 1000 bytes held, a piece of 24 still fits and one of 25 does not. Returning 0 makes
    // curl end the transfer with a write error.
    if (t->reply.size() + size * count > kMaxReplyBytes) {
        t->tooLong = true;
        return 0;
    }
    t->reply.append(data, size * count);
    return size * count;
}
} // namespace

struct AccountCheck::Impl {
    std::string url;
    long timeoutMs = 5000;
    std::mutex mutex;
    bool stop = false;
    std::deque<Job> incoming;
    std::vector<Result> results;
    std::uint64_t nextTicket = 1;
    CURLM* multi = nullptr;
    std::thread thread;
    // Called on the worker thread with the mutex released, so it may call TakeResults. It must not
    // destroy the AccountCheck, whose destructor joins this thread.
    std::function<void()> onResult;

    void Run() {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                // Swapping the queue out lets the curl calls and callbacks run without the lock.
                jobs.swap(incoming);
            }
            for (auto& job : jobs) {
                auto t = std::make_unique<Transfer>();
                t->ticket = job.ticket;
                if (!Configure(*t, job.body)) {
                    Finish(*t, "could not set up the request");
                    continue;
                }
                curl_multi_add_handle(multi, t->easy);
                active.emplace(t->easy, std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                Transfer& t = *it->second;
                long status = 0;
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                std::string why;
                // Asked first, because an overlong reply also ends in a curl error that would hide
                // the cause. Redirects are not followed, so they fail on the status.
                if (t.tooLong) why = "the reply is too long";
                else if (msg->data.result != CURLE_OK) why = curl_easy_strerror(msg->data.result);
                else if (status != 200) why = "HTTP status " + std::to_string(status);
                // The message is invalid once its handle is removed, so the reason is worked out
                // above. The handle must also leave the multi handle before Finish cleans it up.
                curl_multi_remove_handle(multi, t.easy);
                Finish(t, why);
                active.erase(it);
            }
            // Waits at most 200 ms; a wakeup from Submit or the destructor ends the wait early.
            curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi, easy);
            Release(*t);
        }
    }

    bool Configure(Transfer& t, const std::string& body) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // The empty header stops curl from sending "Expect: 100-continue" and waiting for an
        // answer to it.
        t.headers = curl_slist_append(nullptr, "Expect:");
        t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before the copy, which then takes exactly that many bytes. The copy
        // is needed because the job's body is gone after this turn of the loop.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        return ok;
    }

    static void Release(Transfer& t) {
        if (t.easy) curl_easy_cleanup(t.easy);
        if (t.headers) curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    void Finish(Transfer& t, std::string why) {
        Result r;
        r.ticket = t.ticket;
        if (why.empty()) r.admitted = ParseReply(t.reply, r.nick, why);
        r.why = std::move(why);
        Release(t);
        {
            std::lock_guard lock(mutex);
            results.push_back(std::move(r));
        }
        if (onResult) onResult();
    }
};

AccountCheck::AccountCheck(std::string url, int timeoutMs, std::function<void()> onResult)
    : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->onResult = std::move(onResult);
    impl_->url = std::move(url);
    impl_->timeoutMs = timeoutMs;
    impl_->multi = curl_multi_init();
    // Started last, since Run uses the fields above without the lock.
    impl_->thread = std::thread([this] { impl_->Run(); });
}

AccountCheck::~AccountCheck() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    curl_multi_wakeup(impl_->multi);
    // Run still uses the multi handle until it returns, so the join comes before the cleanup.
    if (impl_->thread.joinable()) impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

// The result may be stored, and onResult called, before this returns the ticket. Results come in
// the order the transfers finish, not in ticket order.
std::uint64_t AccountCheck::Submit(const platform::wire::AuthValues& values) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(impl_->mutex);
        ticket = impl_->nextTicket++;
        impl_->incoming.push_back({ticket, platform::HttpClient::EncodeForm(values)});
    }
    curl_multi_wakeup(impl_->multi);
    return ticket;
}

std::vector<AccountCheck::Result> AccountCheck::TakeResults() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->results, {});
}

bool AccountCheck::ParseReply(const std::string& body, std::string& nick, std::string& why) {
    // Only the line end goes: a blank is part of the nick, and a nick the backend stores with one
    // is not the nick without it.
    // A carriage return goes only as part of "\r\n": alone it ends no line.
    std::string line = body;
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    if (line.rfind("OK ", 0) != 0) {
        why = "the backend did not confirm the account";
        return false;
    }
    nick = line.substr(3);
    bool printable = !nick.empty();
    // "OK Gen\r\n" gives "Gen", but "OK Gen\r" keeps its carriage return and is refused here.
    // Bytes from 0x80 up pass, so a UTF-8 nick is accepted.
    for (unsigned char c : nick) printable &= c >= 0x20 && c != 0x7F;
    if (!printable) {
        nick.clear();
        why = "the backend's confirmation names no usable nick";
        return false;
    }
    return true;
}

bool Matches(const std::vector<ModeratorEntry>& entries, const platform::wire::AuthValues& auth) {
    for (auto& entry : entries) {
        // An entry without values would otherwise match everyone. Extra pairs in auth do no harm.
        bool all = !entry.values.empty();
        for (auto& [k, v] : entry.values) {
            bool found = false;
            for (auto& [ak, av] : auth) found |= ak == k && av == v;
            all &= found;
        }
        if (all) return true;
    }
    return false;
}

bool NameFits(const RoomServerConfig& config, const std::string& name, const std::string& nick) {
    if (name == nick) return true;
    const std::string& sep = config.nameSeparator;
    std::size_t start = 0;
    for (int i = 0; i < config.nickField; ++i) {
        std::size_t at = name.find(sep, start);
        if (at == std::string::npos) return false;
        start = at + sep.size();
    }
    std::size_t end = name.find(sep, start);
    // Without a separator the whole name would be the field, and only the exact match above may
    // accept that.
    if (config.nickField == 0 && end == std::string::npos) return false;
    std::string field = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (field == nick) return true;
    std::size_t n = nick.size();
    // With separator "#", nickField 1 and nick "Gen", the name "7#Gen[ABC]#x" gives the field
    // "Gen[ABC]": 8 characters, more than 3 + 2, and the first bracket after the opening one is
    // the last character, so it fits. "Gen[]" is too short, and "Gen[A]B]" closes too early.
    return field.size() > n + 2 && field.compare(0, n, nick) == 0 && field[n] == '[' && field.back() == ']' &&
           field.find_first_of("[]", n + 1) == field.size() - 1;
}

} // namespace zv::roomserver
