#pragma once

#include <memory>
#include <string>
#include <vector>

#include "roomserver/RoomServer.h"

namespace zv::test {

// A real room server on 127.0.0.1 at a free port: in this process on its own thread, or as a child
// process running the built zelvantor-roomserver. Stops on destruction.
class RoomServerFixture {
public:
    RoomServerFixture() = default;
    ~RoomServerFixture();
    RoomServerFixture(const RoomServerFixture&) = delete;
    RoomServerFixture& operator=(const RoomServerFixture&) = delete;

    // The config's port is replaced by a free one.
    bool StartInProcess(roomserver::RoomServerConfig config = {});
    // Extra command-line options for the child; false when it did not report a port in time.
    // measuresMemory: the child reuses freed memory at once (sanitizer builds otherwise hold it
    // back for a while), so its resident size tracks what it keeps.
    bool StartChild(const std::vector<std::string>& extraArgs = {}, bool measuresMemory = false);
    // The child's resident memory in KiB, or -1.
    long ChildResidentKb() const;
    void Stop();

    int Port() const { return port_; }
    // "127.0.0.1:PORT", the form the client's address settings take.
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Points every room-service address setting at this server.
    void UseForClients() const;

    roomserver::RoomServer* Server() { return server_.get(); }
    int ChildPid() const { return childPid_; }
    // Sends a signal to the child and waits for it; its exit status, or -1.
    int SignalChildAndWait(int signal);

private:
    std::unique_ptr<roomserver::RoomServer> server_;
    int childPid_ = -1;
    int port_ = 0;
};

} // namespace zv::test
