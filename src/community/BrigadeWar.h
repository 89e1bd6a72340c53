#pragma once

#include <optional>
#include <string>

#include "core/ConvertUtils.h"
#include "core/EnumEra.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Text;
} // namespace zv::engine

namespace zv {

// The resource path of the war row template.
inline constexpr const char* BrigadeWarRowPath = "Community/BrigadeWarRow";

// One war record of the backend's war list, its seven fields as received.
struct BrigadeWarRecord {
    std::string challengerTag;
    std::string invitedTag;
    std::string startText;
    std::string roomName;
    std::string era;
    std::string mapNumber;
    std::string result;
    // The start on the server clock, parsed from startText.
    DateTime start;

    // Nullopt, with a log line, for a text that is not a fillable record: any field count other
    // than seven, a start time that does not parse, a map number that is not a whole 1..12.
    static std::optional<BrigadeWarRecord> Read(const std::string& text);
};

// One war row of the brigade-war tab.
class BrigadeWar : public engine::Component {
public:
    // Display elements from the row template.
    engine::Ref<engine::SceneObject> Shadow;
    engine::Ref<engine::Text> Challanger;
    engine::Ref<engine::Text> Inviter;
    engine::Ref<engine::Text> WarDate;
    engine::Ref<engine::Text> Era;
    engine::Ref<engine::Text> LastTime;
    engine::Ref<engine::Text> WarResult;

    int MapID = 0;
    std::string MapName;
    std::string ChallangerTag;
    std::string InvitedTag;
    std::string WarResultString;
    std::string EraString;
    EnumEra era = EnumEra::none;
    DateTime ServerWarTime;
    DateTime WarTime;
    std::string RoomName;

    BrigadeWar() = default;
    // An empty row; the text is kept for nothing and not parsed.
    explicit BrigadeWar(const std::string& allString);
    BrigadeWar(const std::string& challangerTag, const std::string& invitedTag, DateTime warTime,
               const std::string& roomName);

    // Fills the row; the map number comes before the era. False, with a log line and nothing
    // changed, when the map number names no game scene.
    bool SetBrigadeWar(const std::string& challangerTag, const std::string& invitedTag, DateTime warTime,
                       const std::string& roomName, const std::string& mapIndex, const std::string& eraText,
                       const std::string& warResult);
    // Converts the server start again with the tab's current server-time pairing.
    void Refresh();
    // The result label of a result word for the player's side.
    std::string GetColoredResultText(const std::string& result) const;

    // The server start on the local clock, through the tab's server-time pairing when there is one.
    static DateTime ToLocal(DateTime serverTime);
    // The text of a local date-time on the row.
    static std::string DateText(DateTime time);
};

// Latest start first.
struct BrigadeWarCompare {
    static int Compare(const BrigadeWar& x, const BrigadeWar& y);
};

// Earliest start first.
struct BrigadeWarCompareOposite {
    static int Compare(const BrigadeWar& x, const BrigadeWar& y);
};

} // namespace zv
