/*
 * Exercises the clan tab of a player without a clan: founding a clan, searching for clans and
 * asking to join one. Founding runs through the local checks of the form, then of coins and
 * battles, then the CreateClan request; the price is taken after the backend has accepted. A
 * search turns the backend's text into rows, and the row clicked is the one a join request refers
 * to. The tests read the tab's own message area, the rows, the coin balance and the requests
 * received by the backend.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ClanRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "community/ClanItem.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// The game ("Rex", in no clan) on the create-clan panel of the clan tab, the local chat backend
// with its clan store behind it.
class ClanCreationTest : public ClanRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ClanRoomTest::SetUp();
        // The word list is a component in the scene; tests replace its words through the pointer
        // kept here.
        words = &engine().CreateObject("Words").AddComponent<VulgarWordList>();
        words->VulgarWords = {"crud"};
        // The game and the backend each keep a balance, and both start at 1500000. One price of
        // 1000000 leaves 500000, too little for a second clan.
        PropertiesManager::Coins(1500000);
        backend.SeedCoins("Rex", 1500000);
        clan->HasClan(false);
    }
    void Fill(const std::string& name, const std::string& tag) {
        clan->ClanName->SetText(name);
        clan->ClanShortcut->SetText(tag);
    }
    std::string Area() const { return clan->MessageContentWithoutClan->GetText(); }
    static std::string Yellow(const std::string& text) { return "<color=#ffff00ff>" + text + "</color>\n"; }
    void Create() { clan->ButtonCreateClan->GetComponent<engine::Button>()->onClick.Invoke(); }
    // References in clanObjects may be empty and are skipped, so the index of a row here need not
    // be its index there.
    std::vector<ClanItem*> Rows() const {
        std::vector<ClanItem*> rows;
        for (const auto& row : clan->clanObjects)
            if (row) rows.push_back(row->GetComponent<ClanItem>());
        return rows;
    }
    // Moves on by one character after each hit, so overlapping copies would be counted as well.
    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    VulgarWordList* words = nullptr;
};

// Name and tag are checked for being filled in before their form is judged, and the word list is
// consulted for both. With both fields empty the player hears about the name first.
TEST_P(ClanCreationTest, TheFormIsCheckedInOrderAndARefusalBlinksTwiceAndSendsNothing) {
    struct Case {
        const char* name;
        const char* tag;
        const char* message;
    };
    // The long name has 21 letters, one above the limit. "Iron Wölves" has 11 characters and 12
    // bytes, so it is refused for its letter and not for its length. "IWOX" is one character
    // longer than the accepted form of tag.
    const std::vector<Case> cases = {
        {"", "", "Please enter a Clan name."},
        {"    ", "IWO", "Please enter a Clan name."},
        {"Iron Wolves", " ", "Please enter a Clan tag."},
        {"Abcdefghijklmnopqrstu", "IWO",
         "Incorrect Clan name. Max 20 characters allowed (letters, numbers and spaces only)."},
        {"Iron W\xc3\xb6lves", "IWO", "Incorrect Clan name. Max 20 characters allowed (letters, numbers and spaces only)."},
        {"Iron Wolves", "IWOX", "Illegal Clan tag!"},
        {"Iron crud", "IWO", "Illegal Clan name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.name, c.tag);
        Create();
        EXPECT_EQ(Area(), Yellow(c.message));
        // Two blinks of half a second each way, then the line stays.
        engine::SceneObject& area = clan->MessageContentWithoutClan->GetGameObject();
        // Each pass is half a second hidden and half a second shown, so the two passes take two
        // seconds; the second that follows shows that there is no third blink.
        for (int blink = 0; blink < 2; ++blink) {
            RunFor(0.5, 0.25f);
            EXPECT_FALSE(area.ActiveSelf());
            RunFor(0.5, 0.25f);
            EXPECT_TRUE(area.ActiveSelf());
        }
        RunFor(1.0, 0.25f);
        EXPECT_TRUE(area.ActiveSelf());
        // A refusal leaves the typed name in the field, so it can be corrected.
        EXPECT_EQ(clan->ClanName->GetText(), c.name);
    }
    // The listed word is in lower case and the name has "Wolves", so the comparison ignores case
    // and finds a word inside the name.
    words->VulgarWords = {"wolves"};
    Fill("Iron Wolves", "wol");
    Create();
    EXPECT_EQ(Area(), Yellow("Illegal Clan name!"));
    words->VulgarWords = {"iwo"};
    Fill("Iron Wolves", "IWO");
    Create();
    EXPECT_EQ(Area(), Yellow("Illegal Clan tag!"));
    Settle();
    EXPECT_EQ(backend.Count("CreateClan.php"), 0);
}

TEST_P(ClanCreationTest, AFoundedClanCostsItsPriceOnceAndIsCongratulatedOnce) {
    // Short coins or too few battles: nothing leaves, whatever the button showed.
    Fill("Iron Wolves", "IWO");
    // One coin less than the price of 1000000.
    PropertiesManager::Coins(999999);
    Create();
    platform::Preferences::SetInt("clanafterbattles", 5);
    // The coins are back to a sufficient amount, so the second refusal comes from the required
    // battles alone.
    PropertiesManager::Coins(1500000);
    Create();
    Settle();
    EXPECT_EQ(backend.Count("CreateClan.php"), 0);
    EXPECT_EQ(log->CountSubstring("clan creation refused"), 2);
    platform::Preferences::SetInt("clanafterbattles", 0);

    // A taken name changes nothing and nothing congratulates later.
    backend.SeedClan("Iron Wolves", "OLD", {{"Ada", StaticIdentifiers::GeneralID}});
    // The form still holds "Iron Wolves". The game cannot tell that the name is taken, so this
    // request does go out and is the first of the two counted below.
    Create();
    Settle();
    EXPECT_EQ(Area(), Yellow("The Clan name already exists!"));
    // The price is not taken with the request but after its success, so a refused name costs
    // nothing.
    EXPECT_EQ(PropertiesManager::Coins(), 1500000);

    Fill("Steel Bears", "STB");
    Create();
    Settle();
    auto created = backend.Requests("CreateClan.php");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1].Field("name"), "Steel Bears");
    EXPECT_EQ(created[1].Field("label"), "STB");
    // 1500000 less 1000000.
    EXPECT_EQ(PropertiesManager::Coins(), 500000);
    // Two creation requests but a single payment: the refused one is not charged. The price is
    // sent as a change of the balance, so it is negative.
    auto paid = backend.Requests("ChangeAccountPrice.php");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Field("type"), "Create Clan");
    EXPECT_EQ(paid[0].Field("price"), "-1000000");
    EXPECT_EQ(clan->ClanNameString, "Steel Bears");
    // Success empties the form, whereas a refusal keeps it.
    EXPECT_EQ(clan->ClanName->GetText(), "");
    const std::string congratulation = "<color=#ff8000>Congratulations! Your Clan has been established</color>";
    // The congratulation is given time to appear before it is counted.
    RunFor(0.5, 0.25f);
    EXPECT_EQ(Occurrences(rig.Messages(), congratulation), 1);
    // A later reload congratulates no more.
    ReloadClan();
    RunFor(1.0, 0.25f);
    EXPECT_EQ(Occurrences(rig.Messages(), congratulation), 1);
    EXPECT_EQ(PropertiesManager::Coins(), 500000);
}

TEST_P(ClanCreationTest, OneCreationAtATimeAndThePriceNeverTakesTheBalanceBelowZero) {
    Fill("Steel Bears", "STB");
    Create();
    // The first request is still running, so this click is ignored; the backend counts one
    // creation.
    Create();
    // The coins went elsewhere while the request ran.
    PropertiesManager::Coins(10);
    Settle();
    EXPECT_EQ(backend.Count("CreateClan.php"), 1);
    EXPECT_EQ(PropertiesManager::Coins(), 0);
    auto paid = backend.Requests("ChangeAccountPrice.php");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Field("price"), "-10");
    EXPECT_EQ(clan->ClanNameString, "Steel Bears");
}

TEST_P(ClanCreationTest, ASearchShowsEachFoundClanOnceInItsPlaceAndGrowsFromFourClans) {
    // The search text is trimmed before its length is checked, so two blanks count as nothing and
    // no request is made.
    clan->FindClanInput->SetText("  ");
    clan->FindClan();
    EXPECT_EQ(Area(), "<color=#ff8000>Please use at least 1 digits</color>\n");
    Settle();
    EXPECT_EQ(backend.Count("FindClan.php"), 0);

    backend.SeedClan("Iron", "IRN", {{"Gen", StaticIdentifiers::GeneralID}, {"Sol", StaticIdentifiers::SoldierID}});
    backend.SeedClan("Oak", "OAK", {{"Ola", StaticIdentifiers::GeneralID}});
    backend.SeedClan("Elm", "ELM", {{"Eli", StaticIdentifiers::GeneralID}});
    // Trimmed to "r", which occurs in Iron but not in Oak or Elm.
    clan->FindClanInput->SetText(" r ");
    clan->FindClan();
    Settle();
    EXPECT_EQ(backend.Requests("FindClan.php").at(0).Field("findClan"), "r");
    // The search names the clans, and the member list is then asked for the one found; its two
    // members give the count shown in the row.
    ASSERT_EQ(backend.Count("GetClanList.php"), 1);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->ClanNameString, "Iron");
    EXPECT_EQ(Rows()[0]->ClanUserCount, 2);

    // Pasted as the backend client builds it: a repeat, a gap and an unreadable piece.
    auto* container = clan->ClanSearcher->GetComponent<engine::RectTransform>();
    // Taken while one clan is shown, as the container's normal extent to compare with after the
    // longer and the shorter list.
    const engine::Vector2 recorded = container->OffsetMin();
    const float row = clan->ClanItemTemplate->GetComponent<engine::RectTransform>()->SizeDelta().y;
    // Five pieces: Iron at 0, the gap at 1, the repeat at 2, the one without a tag at 3 and Oak at
    // 4. Two rows come out, but each piece keeps its place, so Oak stands at -4 row heights and
    // not at -1.
    clan->PasteClans("Iron*#%#*IRN*%&%*Gen*#%#*2*%&%*;*&*;NOT FIND CLAN;*&*;Iron*#%#*IRN;*&*;no tag here;*&*;"
                     "Oak*#%#*OAK*%&%*Ola*#%#*2*%&%*;*&*;");
    V names;
    for (ClanItem* item : Rows()) names.push_back(item->ClanNameString);
    EXPECT_EQ(names, (V{"Iron", "Oak"}));
    EXPECT_FLOAT_EQ(Rows()[1]->GetGameObject().GetTransform().LocalPosition().y, -4 * row);
    EXPECT_TRUE(log->ContainsSubstring("a found clan without its tag is skipped: no tag here"));
    EXPECT_NE(container->OffsetMin().y, recorded.y);
    // A new list replaces the old rows, and with three places the container returns to its
    // recorded extent; the five places before had made it grow.
    clan->PasteClans("Iron*#%#*IRN;*&*;Oak*#%#*OAK;*&*;Elm*#%#*ELM;*&*;");
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(container->OffsetMin().x, recorded.x);
    EXPECT_EQ(container->OffsetMin().y, recorded.y);
}

TEST_P(ClanCreationTest, JoiningAsksTheBackendThenTheClansGeneralAndRecruiters) {
    // Gen and Rec are present and can hear the request; Sol has no client in the room.
    Meet({"Gen", "Rec"});
    backend.SeedClan("Iron", "IRN",
                     {{"Gen", StaticIdentifiers::GeneralID}, {"Rec", StaticIdentifiers::RecruiterID},
                      {"Sol", StaticIdentifiers::SoldierID}});
    // Without a selected row nothing is asked even when the backend says yes.
    clan->JoinToClan();
    Settle();
    ASSERT_EQ(backend.Count("IsUserFreeForClan.php"), 1);
    EXPECT_EQ(backend.Requests("IsUserFreeForClan.php")[0].Field("user"), "Rex");
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 0);

    clan->FindClanInput->SetText("Iron");
    clan->FindClan();
    Settle();
    ASSERT_EQ(Rows().size(), 1u);
    panel->ActualChatType = ActualChatPanel::Clan;
    // Clicking the row makes it ActualClanItem, which tells the join button which clan is meant.
    Rows()[0]->OnClickThis();
    ASSERT_EQ(clan->ActualClanItem.Get(), Rows()[0]);
    backend.ClearRequests();
    clan->Buttons[0]->GetComponent<engine::Button>()->onClick.Invoke();
    // The notices follow the answer to the first request, so the test waits until both have
    // arrived; the Settle after it would bring in a surplus one.
    ASSERT_TRUE(Await([&] { return backend.Count("PostUserMessage.php") == 2; }));
    Settle();
    auto asked = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(asked.size(), 2u);
    // Both notices are in flight at once: their order is the network's.
    V addressees = {asked[0].Field("nickto"), asked[1].Field("nickto")};
    std::sort(addressees.begin(), addressees.end());
    // The General and the Recruiter are asked; the Soldier Sol is not.
    EXPECT_EQ(addressees, (V{"Gen", "Rec"}));
    EXPECT_EQ(asked[0].Field("msgId"), "9");
    EXPECT_EQ(asked[0].Field("msg"), "Player Rex wants to join the Clan");
    EXPECT_EQ(Area(), "<color=#ff8000>Clan application has been sent!</color>\n");
    // The search result is cleared once the application has been sent.
    EXPECT_TRUE(Rows().empty());
    // Unlike the two notices, the room messages are compared in a fixed order, the General's
    // first.
    EXPECT_EQ(Heard(), (V{"SendClanRequest>Gen:Player Rex wants to join the Clan",
                          "SendClanRequest>Rec:Player Rex wants to join the Clan"}));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, ClanCreationTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
