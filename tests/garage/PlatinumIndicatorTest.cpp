#include "garage/PlatinumIndicator.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "content/GarageContent.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "garage/PlatinumButtonController.h"
#include "garage/PlatinumDigits.h"
#include "menu/RightPanelController.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

class PlatinumIndicatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        indicator = &content::BuildPlatinumIndicator(engine().CreateObject("PlatinumIndicator"));
        indicator->offset2Digit = 10;
        indicator->offset3Digit = 20;
    }
    // What the three places show, "-" for nothing and "h" for the hour mark.
    std::string Shown() const {
        std::string out;
        for (PlatinumDigits* place : {indicator->placeDigit1.Get(), indicator->placeDigit2.Get(), indicator->placeDigit3.Get()}) {
            const int entry = place->ShownEntry();
            out += entry < 0 ? "-" : entry == 10 ? "h" : std::to_string(entry);
        }
        return out;
    }
    float LeftX() const { return indicator->placeDigit1->GetTransform().LocalPosition().x; }
    float RightX() const { return indicator->placeDigit3->GetTransform().LocalPosition().x; }
    PlatinumIndicator* indicator = nullptr;
};

TEST_F(PlatinumIndicatorTest, DaysAndHoursAreDrawnOnTheirPlacesWithTheirOffsets) {
    struct Case {
        bool hours;
        int value;
        const char* shown;
        float offset;
    } cases[] = {{false, 42, "4-2", 10},  {false, 7, "-7-", 10},  {false, 1500, "999", 20}, {false, -4, "-0-", 20},
                 {false, 100, "100", 20}, {true, 5, "5-h", 10},   {true, 30, "24h", 20},    {true, 10, "10h", 20},
                 {true, -3, "0-h", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.hours) indicator->SetHours(c.value);
        else indicator->SetDays(c.value);
        EXPECT_EQ(Shown(), c.shown);
        // A single day digit keeps the places where the last count left them.
        EXPECT_FLOAT_EQ(LeftX(), -c.offset);
        EXPECT_FLOAT_EQ(RightX(), c.offset);
    }
    indicator->DeactivateAllDidits();
    EXPECT_EQ(Shown(), "---");
}

TEST_F(PlatinumIndicatorTest, BattlesAreWholeWithSwedishGroups) {
    struct Case {
        int battles;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1234, "1\u00A0234"}, {1234567, "1\u00A0234\u00A0567"}};
    for (const Case& c : cases) {
        indicator->SetBattles(c.battles);
        EXPECT_EQ(indicator->CountLabel->GetText(), c.text);
    }
}

TEST_F(PlatinumIndicatorTest, DigitsOutsideTheSpritesShowNothing) {
    PlatinumDigits& place = engine().CreateObject("Place").AddComponent<PlatinumDigits>();
    auto& only = engine().CreateObject("0");
    place.digits = {&only};
    place.SetDigitNumber(0);
    place.SetDigitNumber(11);
    EXPECT_EQ(place.ShownEntry(), -1);
    place.SetDigitsHour();
    EXPECT_EQ(place.ShownEntry(), 0);
    place.digits.clear();
    place.SetDigitsHour();
    EXPECT_EQ(place.ShownEntry(), -1);

    // Five sprites, the hour mark last, hold the digits 0 to 3; twelve hold no digit above 9.
    for (int count : {5, 12}) {
        SCOPED_TRACE(count);
        place.digits.clear();
        for (int i = 0; i < count; ++i) place.digits.emplace_back(&engine().CreateObject(std::to_string(i)));
        place.SetDigitNumber(3);
        EXPECT_EQ(place.ShownEntry(), 3);
        place.SetDigitNumber(count == 5 ? 4 : 10);
        EXPECT_EQ(place.ShownEntry(), -1);
        // The hour mark replaces the digit shown.
        place.SetDigitNumber(2);
        place.SetDigitsHour();
        EXPECT_EQ(place.ShownEntry(), count - 1);
    }
    EXPECT_EQ(log->CountSubstring("PlatinumDigits: no sprite for digit"), 4);
}

class PlatinumButtonControllerTest : public EngineTest {};

TEST_F(PlatinumButtonControllerTest, ShownOnlyWithTheRightBarOutBattlesLeftAndNotBackFromTeamPlay) {
    auto& rightObj = engine().CreateObject(RightPanelController::ObjectName);
    auto& right = rightObj.AddComponent<RightPanelController>();
    auto& obj = engine().CreateObject("PlatinumButton");
    auto& animator = obj.AddComponent<engine::Animator>();
    animator.SetInteger("State", 1);
    auto& button = obj.AddComponent<PlatinumButtonController>();
    obj.SetActive(false);
    struct Case {
        bool barOut;
        int battles;
        bool backFromTeam;
        bool shown;
    } cases[] = {{true, 3, false, true}, {false, 3, false, false}, {true, 0, false, false}, {true, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barOut << c.battles << c.backFromTeam);
        obj.SetActive(false);
        button.HideButton();
        right.ShowNow = c.barOut;
        PropertiesManager::PlatinumBattles(c.battles);
        TeamPlay::BackFromTeamGame(c.backFromTeam);
        button.ShowButton();
        EXPECT_EQ(obj.ActiveSelf(), c.shown);
        EXPECT_EQ(animator.GetInteger("State"), c.shown ? 0 : 1);
    }
}

} // namespace
} // namespace zv::test
