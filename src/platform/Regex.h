#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zv::platform {

// A compiled PCRE2 pattern in UTF mode with Unicode properties: \d, \s, \w and the POSIX classes
// follow the Unicode tables. Subjects must be valid UTF-8 (callers normalise outside texts).
class Regex {
public:
    struct Options {
        bool caseless = false;
        // "$" matches only at the very end, not also before a final line feed.
        bool dollarEndOnly = true;
    };

    // Nullopt, with the compiler's message and offset in `error`, for a malformed pattern.
    static std::optional<Regex> Compile(const std::string& pattern, Options options, std::string* error = nullptr);
    static std::optional<Regex> Compile(const std::string& pattern, std::string* error = nullptr) {
        return Compile(pattern, Options{}, error);
    }

    // Whether the pattern matches somewhere in `subject`; nullopt (and `error`) when matching fails,
    // for example on a subject that is not UTF-8 or on hitting the backtracking limit.
    std::optional<bool> Search(const std::string& subject, std::string* error = nullptr) const;
    // Every match replaced by `replacement` ($1, ${1} and $$ are expanded).
    std::optional<std::string> ReplaceAll(const std::string& subject, const std::string& replacement,
                                          std::string* error = nullptr) const;

private:
    struct Code;
    explicit Regex(std::shared_ptr<Code> code) : code_(std::move(code)) {}
    std::shared_ptr<Code> code_;
};

} // namespace zv::platform
