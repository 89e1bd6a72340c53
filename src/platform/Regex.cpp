#include "platform/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <vector>

namespace zv::platform {

namespace {
// Bounds the work one match may do, so a hostile subject cannot stall the frame.
constexpr uint32_t kMatchLimit = 1'000'000;

std::string Message(int code) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? "regular expression error " + std::to_string(code) : std::string(reinterpret_cast<char*>(buffer));
}
} // namespace

struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Code() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

std::optional<Regex> Regex::Compile(const std::string& pattern, Options options, std::string* error) {
    uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (options.caseless) flags |= PCRE2_CASELESS;
    if (options.dollarEndOnly) flags |= PCRE2_DOLLAR_ENDONLY;
    int errorCode = 0;
    PCRE2_SIZE offset = 0;
    auto code = std::make_shared<Code>();
    code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &errorCode,
                               &offset, nullptr);
    if (!code->code) {
        if (error) *error = Message(errorCode) + " at offset " + std::to_string(offset);
        return std::nullopt;
    }
    code->context = pcre2_match_context_create(nullptr);
    if (code->context) pcre2_set_match_limit(code->context, kMatchLimit);
    return Regex(std::move(code));
}

std::optional<bool> Regex::Search(const std::string& subject, std::string* error) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    if (!data) {
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data,
                         code_->context);
    pcre2_match_data_free(data);
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (error) *error = Message(rc);
    return std::nullopt;
}

std::optional<std::string> Regex::ReplaceAll(const std::string& subject, const std::string& replacement,
                                             std::string* error) const {
    std::vector<PCRE2_UCHAR> out(subject.size() * 2 + replacement.size() + 64);
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        int rc = pcre2_substitute(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                  PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                                  code_->context, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                                  replacement.size(), out.data(), &length);
        if (rc >= 0) return std::string(reinterpret_cast<char*>(out.data()), length);
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            out.resize(length + 1);  // the length needed was reported
            continue;
        }
        if (error) *error = Message(rc);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace zv::platform
