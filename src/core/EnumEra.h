#pragma once

namespace zv {

enum class EnumEra { ww2 = 0, modernEra = 1, none = 2 };

} // namespace zv
