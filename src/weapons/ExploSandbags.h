#pragma once

#include "weapons/ExploCombinedColliders.h"

namespace zv {

// A sandbag wall: the first thing to enter blows it up and removes its group.
class ExploSandbags : public ExploCombinedColliders, public engine::TriggerReceiver {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace zv
