#pragma once

#include <string>
#include <vector>

namespace zv {

// The nick filter's table of word-and-replacement pairs ("word/shown"). Nicks pass through
// unchanged: the table is kept, and grows from the server's list, but replaces nothing.
class BadWords {
public:
    static constexpr char badGoodDelim = '/';

    // The pairs, built-in ones first; the table only grows.
    static const std::vector<std::string>& badGoodPairs();
    // Appends every element as it is, empty ones included.
    static void AddNewPairs(const std::vector<std::string>& pairs);
    // The nick as it is.
    static std::string ReplaceBadWordsWithGoodOnes(const std::string& nick);
};

} // namespace zv
