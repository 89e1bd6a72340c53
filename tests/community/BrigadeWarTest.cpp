/*
 * Takes a clan's wars from the backend's answer text to rows, chat lines, a countdown and team
 * play, using scripted replies and a clock the tests move by hand. The base fixture puts the war
 * list on the menu, makes the player's clan ABC and gives the list a server time, without which
 * records are skipped. A test then either fills single rows directly or hands joined records to
 * SetupWars, itself or through a scripted fetch, and reads the resulting list. Derived fixtures
 * add the countdown's scene objects and the clan members that a roster is checked against.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/ConvertUtils.h"
#include "../backend/CommunityBackendFixture.h"
#include "community/BrigadeWar.h"
#include "community/ClanUser.h"
#include "community/TimeDecrementator.h"
#include "content/BrigadeBattlesContent.h"
#include "engine/Resources.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserAccount.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Texture.h"

namespace zv::test {
namespace {

// Ticks in one second, as DateTime counts in steps of 100 nanoseconds. The 64-bit type matters:
// ten minutes are already 6,000,000,000 ticks.
constexpr std::int64_t kSecond = 10'000'000LL;

std::string Stamp(DateTime t) { return ConvertUtils::ToStringDateTime(t); }

// Joins the seven fields in the order the server sends them. Era comes before map here, while
// SetBrigadeWar takes map before era, so the two argument lists must not be copied from one
// another.
std::string Record(const std::string& challenger, const std::string& invited, const std::string& start,
                   const std::string& room, const std::string& era, const std::string& map, const std::string& result) {
    const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    return challenger + f + invited + f + start + f + room + f + era + f + map + f + result;
}

// The brigade battle tab's war list over the real backend client; the server clock agrees with the
// local one, so war starts read as local times.
class BrigadeWarTest : public CommunityBackendTest {
protected:
    // The order matters: the list has to exist before its start values are read, and clan, user
    // and server time must be in place before a test makes rows, because the labels depend on the
    // player's side.
    void SetUp() override {
        CommunityBackendTest::SetUp();
        content::AddBrigadeWarList(wars->GetGameObject(), *wars);
        // The container came after the tab started: it keeps the offsets it has now.
        wars->Start();
        // Read after the second Start and before any list, so these are the values that clearing a
        // list has to bring back.
        startOffsetMin = wars->WarItemsParent->GetComponent<engine::RectTransform>()->OffsetMin().y;
        H = wars->WarItemsParent->GetComponent<engine::RectTransform>()->SizeDelta().y;
        h = wars->WarItemTemplate->GetComponent<engine::RectTransform>()->SizeDelta().y;
        // What the countdown asked for when the menu started is answered first.
        Settle();
        // Whole seconds on the clock, so starts sent as text fall on exact distances from now.
        clock().SetUtcTicks(clock().UtcTicks() - clock().UtcTicks() % kSecond);
        // Result labels compare the challenger's tag with this one. Rex, with role 2, is the nick
        // the roster tests look for when they ask about the player himself.
        clan->ClanShortcutString = "ABC";
        clan->MyUser = ClanUser::ParseList("Rex*#%#*2")[0];
        wars->SetServerTime(Stamp(DateTime::Now()));
        ASSERT_TRUE(wars->ServerTime);
    }
    // A start this many seconds from now, as the server sends it.
    static std::string In(std::int64_t seconds) { return Stamp(DateTime{DateTime::Now().Ticks + seconds * kSecond}); }
    // Makes a row from the template and fills it without going through the list, so it is not in
    // wars->Wars. The player's clan is put on whichever side the challenger leaves free: "ABC"
    // meets "XYZ", and every other challenger, even " ABC" with its blank, meets "ABC".
    BrigadeWar& Row(const std::string& challenger, std::int64_t startIn, const std::string& era, const std::string& map,
                    const std::string& result) {
        engine::SceneObject* object = engine::Instantiate(*wars->WarItemTemplate.Get(), &wars->WarItemsParent->GetTransform());
        BrigadeWar& row = *object->GetComponent<BrigadeWar>();
        const DateTime start{DateTime::Now().Ticks + startIn * kSecond};
        EXPECT_TRUE(row.SetBrigadeWar(challenger, challenger == "ABC" ? "XYZ" : "ABC", start, "room1", map, era, result));
        return row;
    }
    // Tells whether a label's object is switched on, which is independent of its text: a row may
    // hold a date text and still hide it.
    static bool Shown(const engine::Ref<engine::Text>& label) { return label->GetGameObject().ActiveSelf(); }
    // Puts each reported result on one line as room/result/kill/damage/teamid, in the order sent,
    // so that one comparison checks both the values and how many reports there were.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> out;
        for (const RecordedRequest& r : backend.Requests("UploadClanWarResult.php"))
            out.push_back(r.Field("room") + "/" + r.Field("result") + "/" + r.Field("kill") + "/" + r.Field("damage") +
                          "/" + r.Field("teamid"));
        return out;
    }
    float startOffsetMin = 0;
    // The container's and a row's height before any list.
    float H = 0, h = 0;
    // The listed wars by room name in display order. Tests give each record its own room name so
    // that this shows sorting and dropping at once.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& row : wars->Wars) out.push_back(row->RoomName);
        return out;
    }
};

TEST_F(BrigadeWarTest, ARecordFillsTheRowWithItsMapEraTagsAndState) {
    BrigadeWar& example = Row("ABC", 3600, "WW2", "9", "NotStarted");
    // The sent number counts from one and the id from zero, so "9" becomes 8. The list's map
    // pictures are picked by the same id.
    EXPECT_EQ(example.MapID, 8);
    EXPECT_EQ(example.MapName, "CALLISTO");
    EXPECT_EQ(example.era, EnumEra::ww2);
    EXPECT_EQ(example.Challanger->GetText(), "[ABC]");
    EXPECT_EQ(example.Inviter->GetText(), "[XYZ]");
    EXPECT_EQ(example.Era->GetText(), "ZELVANTOR");
    EXPECT_EQ(example.WarDate->GetText(), BrigadeWar::DateText(example.WarTime));
    EXPECT_TRUE(Shown(example.WarDate));
    EXPECT_FALSE(Shown(example.WarResult));
    EXPECT_FALSE(example.Shadow->ActiveSelf());

    // The numbers at and near the top of the range, plus the first one, each have to lead to their
    // own map name.
    const std::pair<const char*, const char*> maps[] = {{"10", "SATURNUS"}, {"11", "URANUS"}, {"12", "IO"}, {"1", "MARS"}};
    for (const auto& [number, name] : maps) EXPECT_EQ(Row("ABC", 60, "WW2", number, "NotStarted").MapName, name) << number;
    // The match on "WW2" is exact. Lower case, a trailing blank, an unknown word and an empty text
    // all give the modern era and are not refused.
    for (const char* era : {"Modern", "ww2", "WW2 ", ""}) EXPECT_EQ(Row("ABC", 60, era, "1", "Draw").era, EnumEra::modernEra) << era;

    // Processing shows its label and the shade even before the start.
    BrigadeWar& processing = Row("ABC", 3600, "WW2", "1", "ProcessingResults");
    EXPECT_EQ(processing.WarResult->GetText(), "<color=#ffff00ff>PROCESSING WAR RESULTS...</color>");
    EXPECT_TRUE(Shown(processing.WarResult));
    EXPECT_FALSE(Shown(processing.WarDate));
    EXPECT_TRUE(processing.Shadow->ActiveSelf());

    // A war is still being fought until its match and a minute after it have passed.
    BrigadeWar& ongoing = Row("ABC", -959, "WW2", "1", "NotStarted");
    EXPECT_EQ(ongoing.WarResult->GetText(), "<color=#ffff00ff>ONGOING BATTLE</color>");
    EXPECT_TRUE(ongoing.Shadow->ActiveSelf());
    EXPECT_EQ(Row("ABC", -960, "WW2", "1", "NotStarted").WarResult->GetText(), "NotStarted");

    // A map number that names no game scene leaves the row unfilled.
    BrigadeWar& empty = *engine::Instantiate(*wars->WarItemTemplate.Get())->GetComponent<BrigadeWar>();
    // 0 and 13 lie just outside the accepted range, and the others are not whole numbers. The era
    // still being none afterwards shows that the refusal comes before the row is changed.
    for (const char* map : {"0", "13", "x", "9.5", ""})
        EXPECT_FALSE(empty.SetBrigadeWar("ABC", "XYZ", DateTime::Now(), "r", map, "WW2", "Draw")) << map;
    EXPECT_EQ(empty.era, EnumEra::none);
}

TEST_F(BrigadeWarTest, EachResultWordGivesItsLabelForTheChallengerAndTheInvitedSide) {
    const char* victory = "<color=#00ff00ff>VICTORY</color>";
    const char* defeat = "<color=#ff8000>DEFEAT</color>";
    const char* draw = "<color=#ffff00ff>DRAW</color>";
    struct Case {
        const char* word;
        std::string challenger, invited;
    };
    // A victory word names the side that won, but a forfeit word names the side that gave up, so
    // ForfeitInvited is a victory for the challenger. A word without a label of its own is shown
    // as it came, with angle brackets replaced by look-alike quotation marks. The literals are
    // split before "b" because b is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"VictoryInvited", defeat, victory},    {"VictoryChallenger", victory, defeat},
        {"ForfeitInvited", victory, defeat},    {"ForfeitChallenger", defeat, victory},
        {"ForfeitBoth", defeat, defeat},        {"Draw", draw, draw},
        {"NotStarted", "NotStarted", "NotStarted"},
        {"<b>odd</b>", "\xE2\x80\xB9" "b\xE2\x80\xBA" "odd\xE2\x80\xB9/b\xE2\x80\xBA", "\xE2\x80\xB9" "b\xE2\x80\xBA" "odd\xE2\x80\xB9/b\xE2\x80\xBA"},
    };
    // Two hours after the start is well past the 960 seconds, so the ongoing label cannot cover
    // the result. The invited side also gets the word with a blank before it and a line break
    // after it, which have to be trimmed.
    for (const Case& c : cases) {
        EXPECT_EQ(Row("ABC", -7200, "WW2", "1", c.word).WarResult->GetText(), c.challenger) << c.word;
        EXPECT_EQ(Row("XYZ", -7200, "WW2", "1", std::string(" ") + c.word + "\n").WarResult->GetText(), c.invited) << c.word;
    }
    // The side is the player's clan's when the label is made, compared as received.
    EXPECT_EQ(Row(" ABC", -7200, "WW2", "1", "VictoryChallenger").WarResult->GetText(), defeat);
}

// Compare gives 1 when the first war is the earlier one, which sorts the latest first; the
// opposite comparer sorts the earliest first. Only the start counts: the two wars at 60 seconds
// differ in challenger, era, map and result and still compare as 0. Equality has to come out as 0
// both ways, or a sort would get contradictory answers.
TEST_F(BrigadeWarTest, RowsOrderByStartEachWayAndEqualStartsCompareEqual) {
    BrigadeWar& early = Row("ABC", 60, "WW2", "1", "NotStarted");
    BrigadeWar& late = Row("ABC", 120, "WW2", "1", "NotStarted");
    BrigadeWar& sameAsEarly = Row("XYZ", 60, "Modern", "2", "Draw");
    EXPECT_EQ(BrigadeWarCompare::Compare(early, late), 1);
    EXPECT_EQ(BrigadeWarCompare::Compare(late, early), -1);
    EXPECT_EQ(BrigadeWarCompareOposite::Compare(early, late), -1);
    EXPECT_EQ(BrigadeWarCompareOposite::Compare(late, early), 1);
    EXPECT_EQ(BrigadeWarCompare::Compare(early, sameAsEarly), 0);
    EXPECT_EQ(BrigadeWarCompareOposite::Compare(early, sameAsEarly), 0);
}

TEST_F(BrigadeWarTest, ARecordIsReadOnlyWithSevenFieldsAReadableStartAndAGameMap) {
    const std::string start = In(600);
    EXPECT_TRUE(BrigadeWarRecord::Read(Record("ABC", "XYZ", start, "r", "WW2", "9", "NotStarted")));
    // A month-first date with slashes and a one-digit hour is read as well as the form that Stamp
    // writes.
    EXPECT_TRUE(BrigadeWarRecord::Read(Record("ABC", "XYZ", "12/28/2026 9:05:00", "r", "WW2", "9", "Draw")));
    const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    // In turn: eight fields, six fields, a start that is no time, a day its month does not have,
    // and map numbers above and below the range. Each record breaks one rule and is sound
    // otherwise, so a failure points to that rule.
    for (const std::string& bad : {Record("ABC", "XYZ", start, "r", "WW2", "9", "Draw") + f + "extra",
                                   "ABC" + f + "XYZ" + f + start + f + "r" + f + "WW2" + f + "9",
                                   Record("ABC", "XYZ", "tomorrow", "r", "WW2", "9", "Draw"),
                                   Record("ABC", "XYZ", "2026-02-31 10:00:00", "r", "WW2", "9", "Draw"),
                                   Record("ABC", "XYZ", start, "r", "WW2", "13", "Draw"),
                                   Record("ABC", "XYZ", start, "r", "WW2", "-1", "Draw")})
        EXPECT_FALSE(BrigadeWarRecord::Read(bad)) << bad;
}

TEST_F(BrigadeWarTest, TheListShowsCurrentWarsEarliestFirstThenTheFiveLatestPast) {
    std::string answer;
    const std::string sep = StaticIdentifiers::PLATOON_SEPARATOR;
    // The three current wars are sent out of order, at 50, 10 and minus 10 minutes. The last one
    // began 600 seconds ago, inside the 960, so it still belongs to the current group and comes
    // first as the earliest.
    answer += Record("ABC", "XYZ", In(3000), "c50", "WW2", "1", "NotStarted") + sep;
    answer += Record("XYZ", "ABC", In(600), "c10", "Modern", "2", "NotStarted") + sep;
    answer += Record("ABC", "QQQ", In(-600), "c-10", "WW2", "3", "NotStarted") + sep;
    const char* results[] = {"Draw", "VictoryInvited", "VictoryChallenger", "ForfeitInvited",
                             "ForfeitChallenger", "ForfeitBoth", "ProcessingResults", "Draw"};
    // Eight past wars, from one to eight days old. With five kept, p1 to p5 stay and p6 to p8 fall
    // away, whatever their results are.
    for (int i = 0; i < 8; ++i)
        answer += Record("ABC", "XYZ", In(-86400 * (i + 1)), "p" + std::to_string(i + 1), "WW2", "4", results[i]) + sep;
    // This start would be current, so the map number alone keeps the record out. "junk" does not
    // have the seven fields. Neither may stop the records around it from being listed.
    answer += Record("ABC", "XYZ", In(-60), "broken", "WW2", "99", "Draw") + sep + "junk" + sep;
    backend.Script("GetClanWar.php", FixtureReply::Ok(answer));
    Exchange("GetClanWar.php", [&] { b->GetClanWar(); });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c-10", "c10", "c50", "p1", "p2", "p3", "p4", "p5"}));
    EXPECT_EQ(wars->Wars[0]->WarResult->GetText(), "<color=#ffff00ff>ONGOING BATTLE</color>");
    // The temporary list still holds the three current wars once the rows are built, while the
    // history list is empty again.
    EXPECT_EQ(wars->tmpBrigadeWars.size(), 3u);
    EXPECT_TRUE(wars->WarHistory.empty());
    // The rows stack down from the top of the grown container.
    const float grown = wars->WarItemsParent->GetComponent<engine::RectTransform>()->SizeDelta().y;
    // Half the grown height is the container's top edge, and each row lies one row height plus the
    // gap below the one before. Row 0 is at the top and row 2 is two such steps down.
    for (std::size_t k = 0; k < wars->Wars.size(); ++k)
        EXPECT_FLOAT_EQ(wars->Wars[k]->GetGameObject().GetTransform().LocalPosition().y,
                        grown / 2 - (h + wars->BattleItemOffset) * static_cast<float>(k)) << k;
    // Fourteen pieces, the empty last one included: the container grows to sixteen rows.
    EXPECT_FLOAT_EQ(wars->WarItemsParent->GetComponent<engine::RectTransform>()->OffsetMin().y, H - 16 * h);
    EXPECT_TRUE(log->ContainsSubstring("map number names no game scene"));

    // "Not nick" clears the list, and its offsets go back.
    const int readiness = requests->AwaitingBrigadeLists ? 1 : 0;
    EXPECT_EQ(readiness, 1);
    // Reset by hand, because the list before has already set it. Only then does the check at the
    // end show that a cleared list sets it as well.
    requests->AwaitingBrigadeLists = false;
    wars->SetupWars("Not nick");
    // A frame of zero length, so the container is looked at after a frame has run but without any
    // time passing for the wars.
    RunFrames(1, 0.0f);
    EXPECT_TRUE(wars->Wars.empty());
    EXPECT_TRUE(wars->tmpBrigadeWars.empty());
    EXPECT_TRUE(wars->WarItemsParent->GetTransform().Children().empty());
    EXPECT_FLOAT_EQ(wars->WarItemsParent->GetComponent<engine::RectTransform>()->OffsetMin().y, startOffsetMin);
    // Guards the check before it: if the first offset equalled the grown one, a container that was
    // never put back would pass too.
    EXPECT_NE(startOffsetMin, H - 16 * h);
    EXPECT_TRUE(requests->AwaitingBrigadeLists);
}

TEST_F(BrigadeWarTest, AWarNeverPlayedIsReportedForfeitedByBothOnceAndShowsDefeat) {
    const std::string sep = StaticIdentifiers::PLATOON_SEPARATOR;
    // The war from 1200 seconds ago is past the 960 and still "NotStarted", so this client reports
    // it. The one from 600 seconds ago is still being fought and must not be reported.
    const std::string answer = Record("XYZ", "ABC", In(-1200), "old", "WW2", "1", "NotStarted") + sep +
                               Record("XYZ", "ABC", In(-600), "now", "WW2", "1", "NotStarted");
    backend.Script("GetClanWar.php", FixtureReply::Ok(answer));
    Exchange("GetClanWar.php", [&] { b->GetClanWar(); });
    Settle();
    // The report carries zero kills, zero damage and team 0, since nobody played. The row takes on
    // the reported result at once, without waiting for another fetch.
    EXPECT_EQ(Uploads(), (std::vector<std::string>{"old/ForfeitBoth/0/0/0"}));
    ASSERT_EQ(Shown(), (std::vector<std::string>{"now", "old"}));
    EXPECT_EQ(wars->Wars[1]->WarResult->GetText(), "<color=#ff8000>DEFEAT</color>");
    EXPECT_EQ(wars->Wars[1]->WarResultString, "ForfeitBoth");
    EXPECT_EQ(wars->Wars[0]->WarResult->GetText(), "<color=#ffff00ff>ONGOING BATTLE</color>");

    // The server repeats the old "NotStarted", as it might before the report has taken effect. The
    // war must be remembered as reported, or every refresh would send it again.
    backend.Script("GetClanWar.php", FixtureReply::Ok(answer));
    Exchange("GetClanWar.php", [&] { b->GetClanWar(); });
    Settle();
    EXPECT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"now", "old"}));
}

TEST_F(BrigadeWarTest, DeclarationDoorbellsDuringAFetchAskForOneMoreFetchAfterIt) {
    backend.Script("GetClanWar.php", FixtureReply::Ok("Not nick"));
    // The first call starts a fetch; the second and third arrive while it runs and are merged into
    // one more. Three calls thus make two requests, and the list still gets an answer asked for
    // after the last call.
    for (int i = 0; i < 3; ++i) requests->GetCheckWars();
    Settle();
    Settle();
    EXPECT_EQ(backend.Count("GetClanWar.php"), 2);
    // With nothing running, a call starts its own fetch again, so no leftover request is held back
    // or added.
    requests->GetCheckWars();
    Settle();
    EXPECT_EQ(backend.Count("GetClanWar.php"), 3);
}

TEST_F(BrigadeWarTest, AWarLineHandedOverDirectlyJoinsTheWarChat) {
    // The tab is set first because war lines are drawn only while the war chat is open.
    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    requests->GetBrigadeBattlesMessage("Ada*#%#*handed over");
    ASSERT_EQ(wars->WarMessages.size(), 1u);
    EXPECT_NE(rig.Messages().find("handed over"), std::string::npos);
}

TEST_F(BrigadeWarTest, TheWarChatShowsTheLatestFiftyLinesNewestFirstOnItsTab) {
    panel->ActualChatType = ActualChatPanel::Public;
    wars->AddMessage("Ada*#%#*hidden until the tab opens");
    EXPECT_EQ(rig.Messages().find("hidden until"), std::string::npos);
    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    for (int i = 1; i <= 51; ++i) wars->AddMessage("Ada*#%#*line " + std::to_string(i));
    wars->AddMessage("");
    wars->AddMessage("Bob*#%#*<b>loud</b>");
    const std::string shown = rig.Messages();
    EXPECT_EQ(shown.find("hidden until"), std::string::npos);
    EXPECT_EQ(shown.find("line 2\n"), std::string::npos);
    EXPECT_NE(shown.find("line 3\n"), std::string::npos);
    EXPECT_LT(shown.find("loud"), shown.find("line 51"));
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    EXPECT_EQ(wars->WarMessages.size(), 50u);
}

TEST_F(BrigadeWarTest, RecordsBeforeTheFirstServerTimeAreSkipped) {
    // Without a server time it cannot be told whether a war is ahead or over. The second record is
    // an hour old and unplayed, so reading it anyway would send a false forfeit.
    wars->ServerTime.reset();
    wars->SetupWars(Record("ABC", "XYZ", In(600), "c10", "WW2", "1", "NotStarted") + StaticIdentifiers::PLATOON_SEPARATOR +
                    Record("ABC", "XYZ", In(-3600), "p", "WW2", "1", "NotStarted"));
    Settle();
    EXPECT_TRUE(wars->Wars.empty());
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(BrigadeWarTest, TheTestBattleListsAsACurrentWarOfTheOwnClanOnTheServerClock) {
    // The server runs two hours ahead: a start taken from the local clock would read as a war
    // that ended long ago.
    wars->SetServerTime(In(2 * 3600));
    // The test battle is made as answer text and takes the same way through SetupWars as a fetched
    // list. Two hours are 7200 seconds, so a start on the local clock would be far past the 960
    // and would be reported as forfeited.
    wars->SetupWars(wars->SetTestBrigadeBattle());
    Settle();
    ASSERT_EQ(wars->Wars.size(), 1u);
    const BrigadeWar& war = *wars->Wars[0];
    EXPECT_EQ(war.ChallangerTag, "ABC");
    EXPECT_EQ(war.RoomName, "TestBrigadeBattle");
    EXPECT_EQ(war.WarResult->GetText(), "<color=#ffff00ff>ONGOING BATTLE</color>");
    EXPECT_TRUE(Uploads().empty());
}

// The countdown on the menu's "CommCenter" over the tab's war list, on the manual clock.
class WarCountdownTest : public BrigadeWarTest {
protected:
    // The countdown is a single shared instance, so its window is checked before the tests rely on
    // 60 minutes. The map image starts switched off so that a test can see it being switched on,
    // and the nine pictures are named so that index 8 is "Map09".
    void SetUp() override {
        BrigadeWarTest::SetUp();
        countdown = TimeDecrementator::Instance();
        ASSERT_NE(countdown, nullptr);
        ASSERT_EQ(countdown->EditTimeToBattleInMin, 60);
        engine::SceneObject& map = engine().CreateObject("MiniMap");
        wars->MiniMap = &map.AddComponent<engine::Image>();
        for (int i = 1; i <= 9; ++i) wars->MapPictures.push_back(std::make_shared<engine::Sprite>("Map0" + std::to_string(i)));
        map.SetActive(false);
        wars->InfoClan = &engine().CreateObject("InfoClan").AddComponent<engine::Text>();
    }
    // Hands the starts over in the order given. Every record uses map "9", which is why the map
    // picture and the info text are the same for whichever war becomes actual.
    void List(const std::vector<std::pair<std::int64_t, std::string>>& starts) {
        std::string answer;
        for (const auto& [in, room] : starts)
            answer += Record("ABC", "XYZ", In(in), room, "WW2", "9", "NotStarted") + StaticIdentifiers::PLATOON_SEPARATOR;
        // The actual war asks for the server time; it agrees with the local clock and comes at once.
        backend.Script("GetServerTime.php", FixtureReply::Ok(Stamp(DateTime::Now())));
        wars->SetupWars(answer);
        Settle();
    }
    std::string Actual() const { return wars->ActualBrigadeWar ? wars->ActualBrigadeWar->RoomName : "-"; }
    // Counts every occurrence of the warning in the chat, since the tests care that it comes once
    // and not merely that it is there.
    int Warnings() const {
        const std::string all = rig.Messages();
        const std::string line = "<color=#ff0000ff>your team is empty!</color>";
        int n = 0;
        for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
        return n;
    }
    TimeDecrementator* countdown = nullptr;
};

TEST_F(WarCountdownTest, TheEarliestWarWithinTheWindowBecomesActualWithItsMapAndInfo) {
    // 61 minutes lie just outside the 60-minute window, so nothing becomes actual and nobody can
    // be added to a team yet.
    List({{61 * 60, "w61"}});
    EXPECT_EQ(Actual(), "-");
    EXPECT_FALSE(wars->CanAddPlayerToWar);
    EXPECT_FALSE(countdown->CanCountDown);

    // All three are inside the window and the nearest is sent second, so the choice must go by
    // start and not by position.
    List({{40 * 60, "w40"}, {10 * 60, "w10"}, {59 * 60, "w59"}});
    EXPECT_EQ(Actual(), "w10");
    EXPECT_TRUE(wars->CanAddPlayerToWar);
    EXPECT_TRUE(wars->MiniMap->GetGameObject().ActiveSelf());
    EXPECT_EQ(wars->MiniMap->SpriteName(), "Map09");
    EXPECT_EQ(wars->InfoClan->GetText(), "THIS BRIGADE BATTLE TAKES PLACE ON THE <COLOR=#FFFF00FF>[CALLISTO]</COLOR> MAP");
    // The countdown writes into the label of the actual war's own row. After a rebuild it
    // therefore has to be given the new row's label.
    EXPECT_EQ(countdown->time_text.Get(), wars->ActualBrigadeWar->LastTime.Get());
    EXPECT_FLOAT_EQ(countdown->TimeToWar, 600);

    // A rebuilt list keeps the same actual war, on the new row.
    List({{40 * 60 - 1, "w40"}, {10 * 60 - 1, "w10"}});
    EXPECT_EQ(Actual(), "w10");
    EXPECT_TRUE(countdown->CanCountDown);
    // A list without a war in the window leaves none actual and the default info.
    List({});
    EXPECT_EQ(Actual(), "-");
    EXPECT_FALSE(wars->MiniMap->GetGameObject().ActiveSelf());
    EXPECT_EQ(wars->InfoClan->GetText(), wars->DefaultBrigadeInfoValue);
}

TEST_F(WarCountdownTest, TheCountdownCountsTheWholeTimeHoursIncluded) {
    // A wider window lets a war more than an hour away become actual. 3690 seconds less half a
    // second shows as 61 minutes and 29 seconds: minutes do not wrap at 60, and a part of a second
    // is cut off.
    countdown->EditTimeToBattleInMin = 120;
    List({{61 * 60 + 30, "w61"}});
    ASSERT_EQ(Actual(), "w61");
    EXPECT_FLOAT_EQ(countdown->TimeToWar, 61 * 60 + 30);
    RunFor(0.5);
    EXPECT_EQ(countdown->time_text->GetText(), "61 : 29");
    EXPECT_FALSE(log->ContainsSubstring("ControlClanBattleWar"));
    EXPECT_EQ(backend.Count("ControlClanBattleWar.php"), 0);
}

TEST_F(WarCountdownTest, TheLastMinutesWarnOnceThenBeepAndBlink) {
    // After 3.5 seconds 271.5 are left, shown as 04 : 31, and nothing has changed yet. One second
    // later 270.5 are left, and colour, blinking and warning have all begun. The warning comes
    // because no roster was set.
    List({{275, "w"}});
    ASSERT_EQ(Actual(), "w");
    engine::AudioSource* beep = countdown->beepAS.Get();
    ASSERT_NE(beep, nullptr);
    const int beepsBefore = beep->PlayCount();
    RunFor(3.5);
    EXPECT_FALSE(countdown->blinking);
    EXPECT_EQ(countdown->time_text->color, countdown->Color1);
    EXPECT_EQ(countdown->time_text->GetText(), "04 : 31");
    EXPECT_EQ(Warnings(), 0);
    RunFor(1.0);
    EXPECT_TRUE(countdown->blinking);
    EXPECT_EQ(countdown->time_text->color, countdown->Color2);
    EXPECT_EQ(wars->InfoClan->color, countdown->Color2);
    EXPECT_EQ(Warnings(), 1);
    // A beep every five seconds from when the war became actual, the label toggling each second.
    int toggles = 0;
    bool shown = countdown->time_text->GetGameObject().ActiveSelf();
    // Checked frame by frame, since a look at the end could miss toggles. The range of 9 to 11
    // leaves room for a toggle that falls on either edge of the stretch.
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        const bool now = countdown->time_text->GetGameObject().ActiveSelf();
        toggles += now != shown ? 1 : 0;
        shown = now;
    }
    EXPECT_EQ(beep->PlayCount() - beepsBefore, 2);
    EXPECT_GE(toggles, 9);
    EXPECT_LE(toggles, 11);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(WarCountdownTest, AtZeroTheWarRoomIsAskedForAtMostEveryTwentySeconds) {
    // The game's version is not known to be out of date, so the tab may open.
    UserAccount::Instance().lastVersion = 0;
    // Zero is reached after 3 seconds, which gives the first request. Another 15 seconds are too
    // few for the next one, and the 6 after that pass the 20. "NOT YET" leaves the player in the
    // menu, and only the "OK" of the second answer leads to the war, once.
    List({{3, "room-7"}});
    ASSERT_EQ(Actual(), "room-7");
    backend.Script("ControlClanBattleWar.php", FixtureReply::Ok("NOT YET"));
    RunFor(3.5);
    Settle();
    ASSERT_EQ(backend.Count("ControlClanBattleWar.php"), 1);
    EXPECT_EQ(Last("ControlClanBattleWar.php").Field("roomName"), "room-7");
    EXPECT_EQ(panel->ActualChatType, ActualChatPanel::BrigadeBattle);
    EXPECT_EQ(GoToWarRuns(), 0);
    RunFor(15);
    Settle();
    EXPECT_EQ(backend.Count("ControlClanBattleWar.php"), 1);
    backend.Script("ControlClanBattleWar.php", FixtureReply::Ok("OK"));
    RunFor(6);
    Settle();
    EXPECT_EQ(backend.Count("ControlClanBattleWar.php"), 2);
    EXPECT_EQ(GoToWarRuns(), 1);
}

} // namespace
} // namespace zv::test

namespace zv::test {
namespace {

// The roster on this client: what it takes from others and what it adds itself.
class WarRosterTest : public BrigadeWarTest {
protected:
    // Eight members, two more than a team holds, so a nick can be refused because the team is full
    // and not because it is unknown. Rex has role 2, Ada 3 and the others 1.
    void SetUp() override {
        BrigadeWarTest::SetUp();
        std::string members = "Rex*#%#*2*%&%*Ada*#%#*3*%&%*";
        for (int i = 1; i <= 6; ++i) members += "S" + std::to_string(i) + "*#%#*1*%&%*";
        clan->PasteUsers(members);
    }
    // Ends every entry with the separator, the last one included, which is also the form in which
    // the list keeps its roster.
    static std::string Roster(const std::vector<std::string>& entries) {
        std::string out;
        for (const std::string& e : entries) out += e + StaticIdentifiers::PLATOON_SEPARATOR;
        return out;
    }
};

TEST_F(WarRosterTest, AReceivedRosterIsTakenOnlyWhenItIsSound) {
    const std::string good = Roster({"Rex*#%#*2", "Ada*#%#*3"});
    wars->RefreshBattleUsers(" " + good + " ");
    EXPECT_EQ(wars->WarPlayers, good);
    // One broken rule each: the first has seven entries where six are allowed, and the last names
    // Ada twice. A roster is taken or refused as a whole, so the sound entry of Rex beside Eve
    // does not get in either.
    const std::string bad[] = {
        Roster({"Rex*#%#*2", "Ada*#%#*3", "S1*#%#*1", "S2*#%#*1", "S3*#%#*1", "S4*#%#*1", "S5*#%#*1"}),
        Roster({"Rex*#%#*2", "Eve*#%#*1"}),  // not a member
        Roster({"Ada*#%#*1"}),               // not her role
        Roster({"Ada"}),                     // no role
        Roster({"Ada*#%#*3*#%#*x"}),         // a field too many
        Roster({"Ada*#%#*three"}),
        Roster({"Ada*#%#*3", "Ada*#%#*3"}),
    };
    for (const std::string& roster : bad) {
        // Exactly one new warning per refusal shows that the roster was really looked at and not
        // passed over.
        const std::size_t refusals = log->Texts(engine::LogType::Warning).size();
        wars->RefreshBattleUsers(roster);
        EXPECT_EQ(wars->WarPlayers, good) << roster;
        EXPECT_EQ(log->Texts(engine::LogType::Warning).size(), refusals + 1) << roster;
    }
    // Six members is a full team.
    const std::string six = Roster({"Rex*#%#*2", "Ada*#%#*3", "S1*#%#*1", "S2*#%#*1", "S3*#%#*1", "S4*#%#*1"});
    wars->RefreshBattleUsers(six);
    EXPECT_EQ(wars->WarPlayers, six);
}

TEST_F(WarRosterTest, AConfirmedEntryIsAddedOnceAndNeverPastTheLimit) {
    // Set directly, without the checks, to start at four. S3 makes five, S3 again and the stranger
    // Eve add nothing, S4 makes six, and S5, although a member, meets the limit.
    wars->WarPlayers = Roster({"Rex*#%#*2", "Ada*#%#*3", "S1*#%#*1", "S2*#%#*1"});
    wars->OnlyAddUserToBrigadeWar("S3*#%#*1*%&%*");
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 5);
    EXPECT_NE(rig.Messages().find("player S3 has been added to the team"), std::string::npos);
    wars->OnlyAddUserToBrigadeWar("S3*#%#*1*%&%*");
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 5);
    wars->OnlyAddUserToBrigadeWar("Eve*#%#*1*%&%*");
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 5);
    wars->OnlyAddUserToBrigadeWar("S4*#%#*1*%&%*");
    wars->OnlyAddUserToBrigadeWar("S5*#%#*1*%&%*");
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 6);
    EXPECT_FALSE(wars->UserContainsInBrigadeBattle("S5", 1));
    EXPECT_TRUE(log->ContainsSubstring("the roster is full"));

    // Role 0 asks for the nick in any role; the nick asked for is trimmed, the roster's is not.
    for (const auto& [nick, role, found] : {std::tuple{"Rex", "0", true}, std::tuple{" Rex ", "2", true},
                                            std::tuple{" Rex\t", "0", true}, std::tuple{"Rex", "3", false},
                                            std::tuple{"Re", "0", false}, std::tuple{"Nobody", "0", false}}) {
        SCOPED_TRACE(std::string("'") + nick + "' as " + role);
        EXPECT_EQ(wars->UserContainsInBrigadeBattle(nick, role), found);
    }
    EXPECT_TRUE(wars->UserContainsInBrigadeBattle(" S4 ", 0));

    // Only the holder of the first entry hands the roster on.
    EXPECT_TRUE(wars->CanISendListToOtherUser());
    wars->WarPlayers = Roster({"Ada*#%#*3", "Rex*#%#*2", "S1*#%#*1", "S2*#%#*1", "S3*#%#*1", "S4*#%#*1"});
    EXPECT_FALSE(wars->CanISendListToOtherUser());

    // A member who leaves drops out of the copy.
    wars->DeleteUserFromBattle("S2");
    EXPECT_FALSE(wars->UserContainsInBrigadeBattle("S2", 1));
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 5);
    wars->DeleteUserFromBattle("Nobody");
    EXPECT_EQ(wars->GetActiveUsersInWarBattle(), 5);
}

TEST_F(WarRosterTest, GoingToWarFillsTheTeamPlayOnlyForARosterMember) {
    BrigadeWar& war = Row("XYZ", -1, "WW2", "9", "NotStarted");
    war.RoomName = " war-room-3 ";
    wars->ActualBrigadeWar = &war;
    // Team play is shared by the whole process, so the flag is cleared before the test and again
    // at its end to keep it from reaching others.
    TeamPlay::IsBrigadeWar(false);
    wars->WarPlayers = Roster({"Ada*#%#*3"});
    // Counted before both calls: the war list is asked for again whether or not the player may go.
    const int asked = backend.Count("GetClanWar.php");
    wars->GoToWar();
    EXPECT_FALSE(TeamPlay::IsBrigadeWar());
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    EXPECT_TRUE(log->ContainsSubstring("Not contain in brigade war"));
    Settle();
    EXPECT_EQ(backend.Count("GetClanWar.php"), asked + 1);

    // Now Rex is on the roster, and the war's data is handed over: the player's clan tag, the room
    // name without its blanks and map id 8 from the sent "9".
    wars->WarPlayers = Roster({"Ada*#%#*3", "Rex*#%#*2"});
    wars->GoToWar();
    EXPECT_TRUE(TeamPlay::IsBrigadeWar());
    EXPECT_EQ(TeamPlay::ClanTag(), "ABC");
    EXPECT_EQ(TeamPlay::TeamPlayId(), 2);
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), "war-room-3");
    EXPECT_EQ(TeamPlay::MapID(), 8);
    EXPECT_TRUE(log->ContainsSubstring("Start WAR"));
    Settle();
    EXPECT_EQ(backend.Count("GetClanWar.php"), asked + 2);
    TeamPlay::IsBrigadeWar(false);
}

} // namespace
} // namespace zv::test
