/*
 * Receives HTTP requests on the loopback address through libmicrohttpd and hands those within the
 * body cap to BackendService::Answer as a path and a list of fields. The library's threads run the
 * callbacks: OnConnection enters a Tracked in the table, OnRequest fills an Incoming over several
 * calls and queues the reply, and OnCompleted frees it and restarts the waiting time. A sweeper
 * thread shuts down connections that wait too long; one mutex guards the table they share.
 */
#include "backendserver/BackendHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "backendserver/BackendForms.h"
#include "engine/Log.h"

namespace zv::backendserver {

namespace {
using Clock = std::chrono::steady_clock;

// A connection as the server watches it: since when it has waited for a whole request, and
// whether that request's head has come in. Its own thread writes these and the sweep reads them
// without a lock, so a request never waits on the sweep or on another connection.
struct Tracked {
    int fd = -1;
    std::atomic<Clock::rep> waitingSince{0};
    std::atomic<bool> requestUnderWay = false;
    bool closing = false;  // under the table's lock
    Clock::time_point WaitingSince() const { return Clock::time_point(Clock::duration(waitingSince.load(std::memory_order_relaxed))); }
    // A request's head leaves waitingSince alone, so the whole-request time runs from the
    // connection's start or its last answer. With a 30 s limit, a connection opened at 0 s whose
    // head arrives at 8 s is due at 30 s, not 38 s.
    void Mark(bool underWay) {
        requestUnderWay.store(underWay, std::memory_order_relaxed);
        if (!underWay) waitingSince.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    }
};

// One request being received: its path, its fields as they arrive, and how much body came.
struct Incoming {
    std::string path;
    BackendService::Fields fields;
    MHD_PostProcessor* form = nullptr;
    std::size_t bodyBytes = 0;
    bool overCap = false;
    // A connection may end in the middle of a body, with the form parser still open.
    ~Incoming() {
        if (form) MHD_destroy_post_processor(form);
    }
};

// How often the server looks for connections past the whole-request time.
constexpr std::chrono::milliseconds kSweepInterval{200};

MHD_Result AddQueryField(void* cls, MHD_ValueKind, const char* key, std::size_t keySize, const char* value, std::size_t valueSize) {
    // A query key without '=' comes with a null value and is kept as an empty field.
    static_cast<Incoming*>(cls)->fields.emplace_back(std::string(key, keySize), value ? std::string(value, valueSize) : "");
    return MHD_YES;
}

MHD_Result AddFormPiece(void* cls, MHD_ValueKind, const char* key, const char*, const char*, const char*, const char* data,
                        std::uint64_t offset, std::size_t size) {
    auto* in = static_cast<Incoming*>(cls);
    // A value may come in pieces; the first piece of each field starts at offset 0.
    if (offset == 0 || in->fields.empty() || in->fields.back().first != key) in->fields.emplace_back(key, "");
    in->fields.back().second.append(data ? data : "", size);
    return MHD_YES;
}

MHD_Result Queue(MHD_Connection* connection, int status, const std::string& text) {
    // The text belongs to the caller and may be gone before the library sends it, hence the copy.
    // Destroying the response below gives up only this function's reference; the queued one lives
    // on until it is sent.
    MHD_Response* response = MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned int>(status), response);
    MHD_destroy_response(response);
    return queued;
}
} // namespace

struct BackendHttpServer::Impl {
    BackendService& service;
    BackendHttpConfig config;
    int listenFd = -1;
    int port = 0;
    MHD_Daemon* daemon = nullptr;

    std::mutex mutex;
    std::unordered_set<Tracked*> connections;
    std::condition_variable wake;
    bool stopping = false;
    std::thread sweeper;

    Impl(BackendService& s, BackendHttpConfig c) : service(s), config(c) {}

    bool Listen(std::string& error) {
        listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listenFd < 0) {
            error = std::string("cannot make a socket: ") + std::strerror(errno);
            return false;
        }
        // Only a port left in TIME_WAIT may be taken again; never one another server listens on.
        const int on = 1;
        setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(config.port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd, 1024) != 0) {
            error = "cannot listen on 127.0.0.1:" + std::to_string(config.port) + ": " + std::strerror(errno);
            return false;
        }
        // With config.port 0 the system picks a free port, so the real one is read back from the
        // socket.
        socklen_t length = sizeof address;
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return true;
    }

    // Room for new connections before the table is full: the longest-waiting unanswered ones give
    // way first, since attackers and honest clients share the loopback address.
    void MakeRoom() {
        // With 4 threads and 1024 connections the reserve is max(8, 32) = 32 and the room 992, so
        // the 993rd open connection pushes one out before the library's own limit is reached. A
        // limit no larger than the reserve leaves room for 1.
        const std::size_t reserve = std::max<std::size_t>(static_cast<std::size_t>(config.threads) * 2,
                                                          static_cast<std::size_t>(config.maxConnections) / 32);
        const std::size_t room = static_cast<std::size_t>(config.maxConnections) > reserve ? config.maxConnections - reserve : 1;
        std::size_t open = 0;
        // Connections already shut down stay in the table until the library reports them closed,
        // so they are neither counted nor picked again. The caller holds the mutex.
        for (Tracked* t : connections) open += t->closing ? 0 : 1;
        while (open > room) {
            Tracked* oldest = nullptr;
            for (Tracked* t : connections)
                if (!t->closing && (!oldest || t->WaitingSince() < oldest->WaitingSince())) oldest = t;
            if (!oldest) break;
            Close(*oldest, "evicted to make room for a new connection");
            --open;
        }
    }

    // The socket stays open until the server's own loop closes it, so the descriptor cannot be reused
    // under the table's entry.
    static void Close(Tracked& t, const char* why) {
        // Needs the mutex. The entry is not erased here: the shutdown makes the library drop the
        // connection, and OnConnection then removes and frees it.
        t.closing = true;
        shutdown(t.fd, SHUT_RDWR);
        engine::Log::Info(std::string("Backend: connection ") + why);
    }

    void Sweep() {
        std::unique_lock lock(mutex);
        // wait_for gives false after an interval without a stop, which runs one pass, and true
        // once stopping is set, which ends the loop. The mutex is held through a pass, so no entry
        // is freed under it, and released while waiting.
        while (!wake.wait_for(lock, kSweepInterval, [&] { return stopping; })) {
            const Clock::time_point now = Clock::now();
            const Clock::time_point idleDeadline = now - std::chrono::seconds(config.idleTimeoutSeconds);
            const Clock::time_point requestDeadline = now - std::chrono::seconds(config.requestTimeoutSeconds);
            for (Tracked* t : connections) {
                if (t->closing) continue;
                const Clock::time_point waitingSince = t->WaitingSince();
                // With limits of 10 s idle and 30 s for a request, a connection without a whole
                // head goes at the first pass after 10 s. One whose head has come goes after 30 s,
                // a time that also covers the service's work and the sending.
                if (!t->requestUnderWay.load(std::memory_order_relaxed) && waitingSince < idleDeadline) Close(*t, "closed: idle");
                else if (waitingSince < requestDeadline) Close(*t, "closed: no whole request in time");
            }
        }
    }

    static void OnConnection(void* cls, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* t = new Tracked();
            t->fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
            t->Mark(false);
            // Replies go out at once, not after the client's delayed acknowledgement.
            const int on = 1;
            setsockopt(t->fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            *context = t;
            std::lock_guard lock(self->mutex);
            self->connections.insert(t);
            self->MakeRoom();
        } else {
            auto* t = static_cast<Tracked*>(*context);
            {
                // Erased under the lock before the delete, so that Sweep and MakeRoom cannot meet
                // a freed entry.
                std::lock_guard lock(self->mutex);
                self->connections.erase(t);
            }
            delete t;
            *context = nullptr;
        }
    }

    static void OnCompleted(void* cls, MHD_Connection* connection, void** requestContext, MHD_RequestTerminationCode) {
        // Requests cut off midway end here too, so their Incoming is freed as well.
        delete static_cast<Incoming*>(*requestContext);
        *requestContext = nullptr;
        static_cast<Impl*>(cls)->Mark(connection, false);
    }

    // A request's head came in (true) or its answer went out (false).
    void Mark(MHD_Connection* connection, bool underWay) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (!info || !info->socket_context) return;
        static_cast<Tracked*>(info->socket_context)->Mark(underWay);
    }

    // The library calls this several times for one request: first with the head alone and a null
    // context, then with each piece of the body, and at last with *dataSize 0, when the answer is
    // due.
    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char*, const char*,
                                const char* data, std::size_t* dataSize, void** requestContext) {
        auto* self = static_cast<Impl*>(cls);
        auto* in = static_cast<Incoming*>(*requestContext);
        if (!in) {
            in = new Incoming();
            *requestContext = in;
            self->Mark(connection, true);
            in->path = url;
            MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddQueryField, in);
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            // A declared length over the cap, or one that is no whole number, is refused before
            // the body is read; exactly maxBodyBytes passes. A body without this header is caught
            // by the running count below.
            if (length && !WholeNumber(length, 0, static_cast<std::int64_t>(self->config.maxBodyBytes))) return self->RefuseBody(connection, length);
            // Null when the content type is not a form's: the body is then counted and dropped,
            // and only the query fields reach the service.
            in->form = MHD_create_post_processor(connection, 4096, AddFormPiece, in);
            return MHD_YES;
        }
        if (*dataSize > 0) {
            // A body over the cap is still taken to its end, unparsed, because the library accepts
            // an answer only at the first call or once the upload is complete.
            in->bodyBytes += *dataSize;
            in->overCap = in->overCap || in->bodyBytes > self->config.maxBodyBytes;
            if (!in->overCap && in->form && MHD_post_process(in->form, data, *dataSize) != MHD_YES) in->overCap = true;
            *dataSize = 0;
            return MHD_YES;
        }
        if (in->overCap) return self->RefuseBody(connection, std::to_string(in->bodyBytes));
        if (in->form) {
            // The last field is complete only once the form ends.
            MHD_destroy_post_processor(in->form);
            // Keeps ~Incoming from destroying the parser a second time.
            in->form = nullptr;
        }
        const BackendService::Reply reply = self->service.Answer(in->path, in->fields);
        return Queue(connection, reply.status, reply.text);
    }

    MHD_Result RefuseBody(MHD_Connection* connection, const std::string& size) {
        // The size may be the client's own header text, so the log takes at most 20 characters of
        // it.
        engine::Log::Warning("Backend: refused a body of " + std::string(size.substr(0, 20)) + " bytes, over the cap of " +
                             std::to_string(config.maxBodyBytes));
        return Queue(connection, MHD_HTTP_CONTENT_TOO_LARGE, "TOO LARGE");
    }
};

BackendHttpServer::BackendHttpServer(BackendService& service, BackendHttpConfig config)
    : impl_(std::make_unique<Impl>(service, config)) {}

// The sweeper and the library's threads hold plain pointers into Impl, so they must end before it
// is freed.
BackendHttpServer::~BackendHttpServer() { Stop(); }

bool BackendHttpServer::Start(std::string& error) {
    Impl& i = *impl_;
    if (!i.Listen(error)) return false;
    i.daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &Impl::OnRequest, &i,  //
        MHD_OPTION_LISTEN_SOCKET, i.listenFd,                                       //
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned int>(std::max(1, i.config.threads)),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned int>(std::max(1, i.config.maxConnections)),

        MHD_OPTION_NOTIFY_CONNECTION, &Impl::OnConnection, &i,  //
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::OnCompleted, &i,    //
        MHD_OPTION_END);
    if (!i.daemon) {
        error = "the HTTP server did not start";
        close(i.listenFd);
        i.listenFd = -1;
        return false;
    }
    // Started last, so that the failures above leave no thread to join.
    i.sweeper = std::thread([&i] { i.Sweep(); });
    return true;
}

int BackendHttpServer::Port() const { return impl_->port; }

void BackendHttpServer::Stop() {
    Impl& i = *impl_;
    if (i.sweeper.joinable()) {
        {
            // Set under the mutex, so the sweeper cannot miss the wake between its check and its
            // sleep. The join waits until the mutex is released, because the sweeper must take it
            // again to leave the wait.
            std::lock_guard lock(i.mutex);
            i.stopping = true;
        }
        i.wake.notify_all();
        i.sweeper.join();
    }
    if (i.daemon) MHD_stop_daemon(i.daemon);
    i.daemon = nullptr;
    if (i.listenFd >= 0) close(i.listenFd);
    i.listenFd = -1;
}

} // namespace zv::backendserver
