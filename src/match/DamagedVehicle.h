#pragma once

namespace zv {

// A vehicle's stay in a damage zone. The zones and their damage come with the match rules; the
// vehicle only ticks the record while it is inside.
class DamagedVehicle {
public:
    virtual ~DamagedVehicle() = default;
    // Applies the zone's damage once its delay has passed since the last damage.
    virtual void GenerateDamage() {}
};

} // namespace zv
