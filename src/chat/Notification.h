#pragma once

#include <string>
#include <vector>

#include "core/ConvertUtils.h"

namespace zv {

// One inbox record as a value: who sent what, when, under which code.
class Notification {
public:
    // Between the fields of one record.
    static constexpr const char* separator = "*#%#*";
    // After every record of an inbox reply.
    static constexpr const char* record_separator = "*%&%*";

    Notification() = default;
    // Fields 0 to 3 of the record; an empty text leaves them unset, an unreadable time its default.
    explicit Notification(const std::string& record);

    const std::string& FromNick() const { return from_nick; }
    DateTime SendTime() const { return send_time; }
    const std::string& MessageCode() const { return message_code; }
    const std::string& Message() const { return message; }
    // "<color=lime>time sender</color> : text".
    std::string ConvertToString() const;

    // The records of an inbox reply, in reply order, each as its fields. A backend notice ("1")
    // has five to seven fields, every other code exactly seven: anything else is skipped with a
    // log line, so separators inside a text never make a record of their own. The platoon
    // invitation, whose stored text carries the record separator and the network version, comes
    // in two pieces and is joined back into one record with the version left out of its text.
    // A reply without any record separator holds no record.
    static std::vector<std::vector<std::string>> ReadRecords(const std::string& reply);

private:
    std::string from_nick;
    DateTime send_time;
    std::string message_code;
    std::string message;
};

} // namespace zv
