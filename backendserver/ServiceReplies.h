#pragma once

// What every domain of the local backend's request handling answers with and logs, in one place.

#include <string>

#include "backendserver/BackendService.h"

namespace zv::backendserver {

inline std::string FieldOf(const BackendService::Fields& fields, const std::string& name) {
    for (auto& [n, v] : fields)
        if (n == name) return v;
    return "";
}

inline bool HasField(const BackendService::Fields& fields, const std::string& name) {
    for (auto& [n, v] : fields)
        if (n == name) return true;
    return false;
}

// Names from outside reach the log only cut short and printable.
inline std::string Loggable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

inline const BackendService::Reply kRefused{403, "REFUSED"};
inline const BackendService::Reply kBadRequest{400, "ERROR"};

// Ends a write request with a refusal: nothing of it is committed.
inline bool Refuse(BackendService::Reply& reply, const BackendService::Reply& refusal) {
    reply = refusal;
    return false;
}

} // namespace zv::backendserver
