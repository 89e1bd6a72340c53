#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeClient.h"
#include "support/RoomServerFixture.h"

namespace zv {
class TankNetwork;
}

namespace zv::test {

// Hands a vehicle's network component a real view in a room of a real room server, with one other
// member that keeps every remote call it receives: what the vehicle sends is what that member saw.
class RoomCallRecorder : public platform::RealtimeListener {
public:
    ~RoomCallRecorder() override;
    // Needs a current engine; false when the room did not form.
    bool Open();
    // The component's vehicle is left as the test set it up: the view carries no record.
    void Bind(TankNetwork& network);
    // Waits until this many calls have arrived; false when they did not in time.
    bool Await(std::size_t count);
    std::vector<platform::RemoteCall> calls;

    void OnRemoteCall(const platform::RemoteCall& call) override { calls.push_back(call); }

private:
    RoomServerFixture server_;
    std::unique_ptr<platform::RealtimeClient> peer_;
};

} // namespace zv::test
