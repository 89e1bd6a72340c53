/*
 * Turns war data into a checked record and into a war row with its texts. Read splits a record's
 * text and rejects it unless the map number and start time are usable. SetBrigadeWar fills a row,
 * converting the server's start time to local time and choosing between showing the date and
 * showing a result. Result texts are worded from the own clan's side. The two comparers order wars
 * by local start time in opposite directions.
 */
#include "community/BrigadeWar.h"

#include <algorithm>
#include <cctype>

#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"
#include "match/GameConfig.h"

namespace zv {

namespace {
constexpr int kSceneCount = 12;
const char* const kVictory = "<color=#00ff00ff>VICTORY</color>";
const char* const kDefeat = "<color=#ff8000>DEFEAT</color>";

void Write(engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* t = label.Get()) t->GetGameObject().SetActive(shown);
}
} // namespace

std::optional<BrigadeWarRecord> BrigadeWarRecord::Read(const std::string& text) {
    const std::vector<std::string> f = StringUtils::Split(text, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
    if (f.size() != 7) {
        HVDebug::LogWarning("a war record without seven fields is skipped");
        return std::nullopt;
    }
    // Fields are taken by position, so their order must match the struct's members; start stays
    // empty until its text has been parsed below.
    BrigadeWarRecord record{f[0], f[1], f[2], f[3], f[4], f[5], f[6], {}};
    const std::optional<int> map = ConvertUtils::TryParseInt(record.mapNumber);
    if (!map || *map < 1 || *map > kSceneCount) {
        HVDebug::LogWarning("a war record whose map number names no game scene is skipped: " +
                            StringUtils::NeutralizeMarkup(record.mapNumber));
        return std::nullopt;
    }
    const std::optional<DateTime> start = BrigadeBattlesController::ReadServerDateTime(record.startText);
    if (!start) {
        HVDebug::LogWarning("a war record whose start time does not parse is skipped: " +
                            StringUtils::NeutralizeMarkup(record.startText));
        return std::nullopt;
    }
    record.start = *start;
    return record;
}

BrigadeWar::BrigadeWar(const std::string&) {}

BrigadeWar::BrigadeWar(const std::string& challangerTag, const std::string& invitedTag, DateTime warTime,
                       const std::string& roomName)
    : ChallangerTag(challangerTag), InvitedTag(invitedTag), WarTime(warTime), RoomName(roomName) {}

// Without the tab or its ServerTime the time comes back unconverted, so a row filled that early
// shows server time until Refresh runs.
DateTime BrigadeWar::ToLocal(DateTime serverTime) {
    const BrigadeBattlesController* tab = BrigadeBattlesController::Instatce();
    if (tab && tab->ServerTime) return tab->ServerTime->GetLocalTime(serverTime);
    return serverTime;
}

std::string BrigadeWar::DateText(DateTime time) {
    return ConvertUtils::ToStringDate(time) + " " + ConvertUtils::ToStringTime(time);
}

// Returns false before touching any member or label if the map number is unusable.
bool BrigadeWar::SetBrigadeWar(const std::string& challangerTag, const std::string& invitedTag, DateTime warTime,
                               const std::string& roomName, const std::string& mapIndex, const std::string& eraText,
                               const std::string& warResult) {
    const std::optional<int> map = ConvertUtils::TryParseInt(mapIndex);
    const std::vector<std::string>& scenes = AppConstant::SceneGames();
    // Checked against the scene list's real size too, since the number indexes that list below.
    if (!map || *map < 1 || *map > kSceneCount || static_cast<std::size_t>(*map) > scenes.size()) {
        HVDebug::LogWarning("a war row needs a map number naming a game scene: " + StringUtils::NeutralizeMarkup(mapIndex));
        return false;
    }
    // Map numbers count from 1 and scene indexes from 0, so map 12 becomes index 11.
    MapID = *map - 1;
    ChallangerTag = challangerTag;
    WarResultString = StringUtils::Trim(warResult);
    // ChallangerTag must already be set here, as the colouring compares it with the own clan's
    // tag.
    Write(WarResult, GetColoredResultText(WarResultString));
    InvitedTag = invitedTag;
    // The server time is kept beside the local one so that Refresh converts from the original and
    // never shifts a time twice.
    ServerWarTime = warTime;
    WarTime = ToLocal(warTime);
    RoomName = roomName;
    Write(Challanger, StringUtils::NeutralizeMarkup("[" + ChallangerTag + "]"));
    Write(Inviter, StringUtils::NeutralizeMarkup("[" + InvitedTag + "]"));
    Write(WarDate, DateText(WarTime));
    EraString = eraText;
    // Any text other than exactly WW2 counts as the modern era.
    era = EraString == "WW2" ? EnumEra::ww2 : EnumEra::modernEra;
    if (StringUtils::Trim(AppConstant::ProductName) == "Zelvantor")
        Write(Era, "ZELVANTOR");
    else
        Write(Era, era == EnumEra::ww2 ? "WORLD WAR II" : "MODERN  ERA");
    const std::string& scene = scenes[static_cast<std::size_t>(MapID)];
    // The first nine characters of the scene name are dropped; a name of nine or fewer gives an
    // empty map name.
    MapName = scene.size() > 9 ? scene.substr(9) : std::string();

    const DateTime now = DateTime::Now();
    bool started = true;
    // Tested before the clock, so a war being processed shows its status even if its local start
    // time still lies ahead.
    if (WarResultString == "ProcessingResults") {
        Write(WarResult, "<color=#ffff00ff>PROCESSING WAR RESULTS...</color>");
    } else if (WarTime > now) {
        started = false;
    } else {
        // Ticks are 100 nanoseconds, ten million to the second. A game of 600 seconds plus the
        // extra 60 gives 6,600,000,000 ticks, so a war still marked NotStarted reads as ongoing
        // for 11 minutes after its start.
        const std::int64_t playing = (static_cast<std::int64_t>(GameConfig::GameDurationInSeconds()) + 60) * 10'000'000LL;
        if (WarTime.Ticks + playing > now.Ticks && WarResultString == "NotStarted")
            Write(WarResult, GetColoredResultText("ONGOING BATTLE"));
    }
    Show(WarDate, !started);
    Show(WarResult, started);
    Show(Shadow.Get(), started);
    return true;
}

// Renews only the time and its text; whether the date or the result is visible stays as
// SetBrigadeWar left it.
void BrigadeWar::Refresh() {
    WarTime = ToLocal(ServerWarTime);
    Write(WarDate, DateText(WarTime));
}

// Words a result for the own clan: VictoryInvited is a defeat if that clan was the challenger and
// a victory otherwise. Without a ClanManager the invited side's view is used. An unknown result is
// shown as its own text with markup neutralised.
std::string BrigadeWar::GetColoredResultText(const std::string& result) const {
    const ClanManager* clan = ClanManager::Instance();
    const bool challenger = clan && ChallangerTag == clan->ClanShortcutString;
    if (result == "ForfeitBoth") return kDefeat;
    if (result == "Draw") return "<color=#ffff00ff>DRAW</color>";
    if (result == "VictoryInvited") return challenger ? kDefeat : kVictory;
    if (result == "VictoryChallenger") return challenger ? kVictory : kDefeat;
    if (result == "ONGOING BATTLE") return "<color=#ffff00ff>ONGOING BATTLE</color>";
    if (result == "ForfeitInvited") return challenger ? kVictory : kDefeat;
    if (result == "ForfeitChallenger") return challenger ? kDefeat : kVictory;
    if (result == "ProcessingResults") return "<color=#ffff00ff>PROCESSING WAR RESULTS...</color>";
    return StringUtils::NeutralizeMarkup(result);
}

// An earlier x gives 1, so in an ascending sort the latest war comes first; the comparer below
// puts the earliest first.
int BrigadeWarCompare::Compare(const BrigadeWar& x, const BrigadeWar& y) {
    if (x.WarTime == y.WarTime) return 0;
    return x.WarTime < y.WarTime ? 1 : -1;
}

int BrigadeWarCompareOposite::Compare(const BrigadeWar& x, const BrigadeWar& y) {
    if (x.WarTime == y.WarTime) return 0;
    return x.WarTime > y.WarTime ? 1 : -1;
}

} // namespace zv
