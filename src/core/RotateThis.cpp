/*
 * Turns the object one step per frame, by default about negative z.
 */
#include "core/RotateThis.h"

#include "engine/Transform.h"

namespace zv {

void RotateThis::Update() { GetTransform().Rotate(rotateVector * speed); }

} // namespace zv
