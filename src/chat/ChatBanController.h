#pragma once

#include <optional>
#include <string>

#include "core/ConvertUtils.h"
#include "engine/Component.h"

namespace zv {

// The chat ban: vulgar strikes counted on the device ("avwc", never reset), a ban at the tenth and
// at every strike after it, and the lift 72 hours after the ban began. The ban is the plain
// preference "canusechat" 0 with its record, the local minute it began, in "trollKey". A component
// of the menu scene object "Manager".
class ChatBanController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";

    // The cached instance, else the component on "Manager" (cached from then on); none without it.
    static ChatBanController* Instance();
    void Awake() override;
    void OnDestroy() override;

    int VulgarWordCount = 10;
    int BlockToTimeInHours = 72;

    // One strike; a ban once the count reaches VulgarWordCount. The reason is not kept.
    void BanMe(const std::string& reason);
    // A ban from now, whatever the counters say; a running ban starts again.
    void ReallyBanMe(const std::string& reason);
    // Lifts the ban once its time is over. A ban without a record gets one of now, so it too ends.
    void UnbanMe();

    // Writes the ban record of the local minute now and "canusechat" 0 together, through the profile
    // cache so the chat panel's lift check sees it in this run; returns the record.
    static std::string StartBanNow();
    // year;*;month;*;day;*;hour;*;minute in plain decimal.
    static std::string MakeBanRecord(const DateTime& when);
    // The record's local minute; none for a text that is not five whole numbers of a real date.
    static std::optional<DateTime> ReadBanRecord(const std::string& record);
};

} // namespace zv
