#include "chat/VulgarWordList.h"

namespace zv {

bool VulgarWordList::GetCheckedSentence(const std::string& /*text*/) { return true; }

} // namespace zv
