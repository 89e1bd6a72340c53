#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {

class TankNetwork;

// The game's side of the room service's networked instantiation. When the service reports a
// vehicle's network object, the vehicle is made from its template at the reported pose in the
// match scene and its view is bound to the vehicle's network component, which then sets itself up
// from the record. Remote calls and ownership requests reach the component of the view they came
// through. While the map scene loads, the client's dispatch waits, so nothing a member sends
// meanwhile is lost.
class TankInstantiation {
public:
    static inline const std::string VehicleTemplatePrefix = "UNITS/";

    // Asks the service to make the vehicle for every member of the room; this client's own copy is
    // made at once and returned (none when the service refused or the template is not a vehicle's).
    static engine::SceneObject* Instantiate(const std::string& templatePath, engine::Vector3 position,
                                            engine::Quaternion rotation,
                                            const std::vector<platform::RealtimeValue>& instantiationData);
    // A member may create only catalogue vehicles in everybody's scene.
    static bool IsVehicleTemplate(const std::string& templatePath);
    // The record's player id belongs to the member that created the view: its own id on the
    // starting list, or a bot on the list that names it as its host. A creator that has left cannot
    // be checked and passes.
    static bool IsPlayerIdOfCreator(const platform::NetworkView& view, int playerId);
    // The network component bound to a view id on this client; none when there is none.
    static TankNetwork* FindByViewId(int viewId);

    // Around the map scene's load: the pause holds every callback; the resume, once the match
    // scene's managers exist (the match network manager's start), delivers them in order.
    static void PauseDispatch();
    static void ResumeDispatch();
    // Starts handing the service's reports to the vehicles; idempotent.
    static void Listen();
    // Destroys every vehicle made for a view, as a rejoin's clean-up does: the room makes them all
    // anew, and a copy left from before would stand beside its new one.
    static void DestroyAll();
};

} // namespace zv
