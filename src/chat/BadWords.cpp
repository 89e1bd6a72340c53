#include "chat/BadWords.h"

namespace zv {

std::string BadWords::ReplaceBadWordsWithGoodOnes(const std::string& text) { return text; }

} // namespace zv
