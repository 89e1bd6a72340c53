#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "backendserver/BackendService.h"

namespace zv::backendserver {

struct BackendHttpConfig {
    int port = 8090;  // on 127.0.0.1; 0 takes a free one
    // Every request the game sends fits far below this; a larger body is refused with 413.
    std::size_t maxBodyBytes = 1 << 20;
    // Connections held at once; when the table is nearly full the longest-waiting unanswered
    // connection gives way to a new one.
    int maxConnections = 4096;
    // Counted from the connection's start or its last answer: a connection whose next request's
    // head has not come in after the first is closed as idle, and one whose request has not come
    // in whole after the second as too slow. The server keeps these times itself: the library's
    // own time-out costs a good part of a request's CPU.
    int idleTimeoutSeconds = 10;
    int requestTimeoutSeconds = 15;
    // Threads answering requests, each with its own event loop and store connection.
    int threads = 4;
};

// The local backend on HTTP: answers the game's form posts from the service on a few threads
// that each watch many connections, so slow, idle or stalled clients cost no thread and cannot
// keep an honest request waiting. The listening socket is its own (no address sharing): a port in
// use is an error at Start.
class BackendHttpServer {
public:
    BackendHttpServer(BackendService& service, BackendHttpConfig config);
    ~BackendHttpServer();
    BackendHttpServer(const BackendHttpServer&) = delete;
    BackendHttpServer& operator=(const BackendHttpServer&) = delete;

    // Listens and serves; false with the reason when the port cannot be had or the server not run.
    bool Start(std::string& error);
    // The port bound, once started.
    int Port() const;
    // Closes every connection and ends the threads; called by the destructor too.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zv::backendserver
