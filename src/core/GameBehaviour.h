#pragma once

// GameBehaviour shares its file with its base, OptimBehaviour.
#include "core/OptimBehaviour.h"
