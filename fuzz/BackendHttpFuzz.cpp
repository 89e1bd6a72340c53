// Raw requests to the local backend's HTTP server over loopback, one server for the whole run:
// whatever bytes a client sends (request line, headers, a form body in pieces, over the body cap),
// the server answers with a status line or closes the connection, and goes on answering.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "FuzzSupport.h"
#include "backendserver/BackendHttpServer.h"

using namespace zv;

namespace {
std::unique_ptr<backendserver::BackendStore> store;
std::unique_ptr<backendserver::BackendService> service;
std::unique_ptr<backendserver::BackendHttpServer> server;

int ConnectOnce() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The other fuzz targets of a run share the machine's loopback ports and its processors with this
// one: a connect that finds no free local port, comes while the server's threads are starved or is
// cut short by the fuzzer's own timer signal, is tried again for two seconds, after which a server
// that still takes no connection is a fault.
int Connect(std::string& why) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ConnectOnce();
        if (fd >= 0) return fd;
        why = std::strerror(errno);
        if (errno != EADDRNOTAVAIL && errno != EAGAIN && errno != ECONNREFUSED && errno != ETIMEDOUT && errno != EMFILE &&
            errno != ENFILE && errno != EINTR)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// The first reply is in whole: its head and as much body as it announces.
bool ReplyComplete(const std::string& reply) {
    const std::size_t headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const std::size_t at = reply.find("Content-Length: ");
    const std::size_t length = at == std::string::npos || at > headEnd ? 0 : std::strtoul(reply.c_str() + at + 16, nullptr, 10);
    return reply.size() >= headEnd + 4 + length;
}

// What the server sends until its first reply is whole, it closes, or `patience` passes. A request
// left incomplete is held by the server until its time limits, so the client does not wait for that:
// it resets the connection, which the server sees at once.
std::string Exchange(const std::string& request, std::chrono::milliseconds patience) {
    std::string why;
    const int fd = Connect(why);
    fuzz::Check(fd >= 0, "the server takes a connection", why);
    (void)send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string reply;
    char buffer[4096];
    while (!ReplyComplete(reply)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd readable{fd, POLLIN, 0};
        // The fuzzer's timer signal cuts a wait short now and then; that is no answer from the server.
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(fd);
    return reply;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(3);
    store = backendserver::BackendStore::OpenInMemory();
    service = std::make_unique<backendserver::BackendService>(*store);
    backendserver::BackendHttpConfig config;
    config.port = 0;
    config.maxBodyBytes = 2048;  // small, so that inputs reach past it
    config.threads = 2;
    config.idleTimeoutSeconds = 1;
    config.requestTimeoutSeconds = 1;
    server = std::make_unique<backendserver::BackendHttpServer>(*service, config);
    std::string error;
    fuzz::Check(server->Start(error), "the server starts", error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Text(data, size);
    const std::string reply = Exchange(input, std::chrono::milliseconds(20));
    fuzz::Check(reply.empty() || reply.rfind("HTTP/1.", 0) == 0, "the server answers with a status line or not at all",
                fuzz::Printable(reply));
    // Well inside the fuzzer's own ten seconds for an input, which would report a slower answer as a hang.
    const std::string honest = Exchange("POST /game1.3/GetLastVersion.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
                                         std::chrono::seconds(5));
    fuzz::Check(honest.find(backendserver::BackendService::kLastVersion) != std::string::npos,
                "an honest request after it is answered",
                fuzz::Printable(input) + ", answered " + fuzz::Printable(honest));
    return 0;
}
