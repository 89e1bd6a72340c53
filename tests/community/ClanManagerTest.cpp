/*
 * Feeds clan answers to the clan tab and checks what it keeps, shows and asks for next, then does
 * the same for the rows of the clan search. An answer is a header with name, tag and star flag,
 * followed by the members. It updates the stored clan whichever tab is open, but panes, price and
 * chat only while the clan tab is. Most tests load a known clan first, so that a later answer's
 * effect, or lack of one, can be seen.
 */
#include <gtest/gtest.h>

#include "../backend/CommunityBackendFixture.h"
#include "community/ClanItem.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// The blanks are deliberate: those around name, tag and star flag have to go, while those around
// the nick Rex have to stay. The fourth header field is extra and must be passed over. Role 2 is
// the General, and the two members with role 3 are the commanders.
constexpr const char* kExample =
    " Iron Wolves *#%#* IWO *#%#* 1 *#%#*later*%&%*Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*3*%&%*Pike*#%#*3";
// The thousands are set apart by no-break spaces, so a comparison with ordinary blanks would fail
// although both look alike.
const std::string kPrice = "PRICE: 1\u00A0000\u00A0000.-";

class ClanManagerTest : public CommunityBackendTest {
protected:
    // Scripts the answer and then runs the whole exchange, so the clan is already updated when
    // this returns.
    void Load(const std::string& answer) {
        backend.Script("GetClanList.php", FixtureReply::Ok(answer));
        Exchange("GetClanList.php", [&] { b->GetClanList(); });
    }
    // Only sets which tab counts as open. Nothing is loaded or redrawn by it, so the effect shows
    // with the next answer.
    void OnTab(ActualChatPanel tab) { panel->ActualChatType = tab; }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
    std::string Panes() const {
        return std::string(clan->ClanPane->ActiveSelf() ? "clan" : "-") + "/" +
               (clan->CreateClanPanel->ActiveSelf() ? "create" : "-");
    }
    // Loads the example with the clan tab open, so its pane and texts are really drawn, and then
    // moves to another tab.
    void HoldIron() {
        OnTab(ActualChatPanel::Clan);
        Load(kExample);
        OnTab(ActualChatPanel::Public);
    }
};

TEST_F(ClanManagerTest, TheClanAnswerShowsTheClanOnTheClanTab) {
    OnTab(ActualChatPanel::Clan);
    Load(kExample);
    EXPECT_EQ(platform::Preferences::GetString("HasClanKey"), "True");
    EXPECT_TRUE(clan->HasClan());
    EXPECT_EQ(Panes(), "clan/-");
    EXPECT_EQ(clan->ClanNameText->GetText(), "Clan: Iron Wolves [IWO]");
    EXPECT_EQ(clan->ClanNameString, "Iron Wolves");
    EXPECT_EQ(clan->ClanShortcutString, "IWO");
    EXPECT_EQ(PropertiesManager::ShortcutClan(), "IWO");
    EXPECT_TRUE(clan->ClanStarValue);
    EXPECT_TRUE(Shown(clan->ClanStar));
    EXPECT_TRUE(Shown(panel->warTab));
    EXPECT_EQ(clan->GeneralNick, "Kestrel");
    EXPECT_EQ(clan->CommanderNicks, (V{"Marlin", "Pike"}));
    ASSERT_TRUE(clan->MyUser.has_value());
    // The player is found although the sent nick has blanks around it, and the nick is kept as
    // sent. Trimming it here would make it differ from the entry in the member text.
    EXPECT_EQ(clan->MyUser->UserNick(), " Rex ");
    EXPECT_EQ(clan->MyUser->UserFunction(), 1);
    // One text is the member part as received, with no separator at its end; the other is rebuilt
    // from the members read and ends every entry with one.
    EXPECT_EQ(clan->AllUserString, "Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*3*%&%*Pike*#%#*3");
    EXPECT_EQ(clan->UsersString, "Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*3*%&%*Pike*#%#*3*%&%*");
    EXPECT_EQ(clan->Users.size(), 4u);
    EXPECT_EQ(clan->ClanMemberCount->GetText(), "4");
    EXPECT_EQ(clan->ClanMessagesAsked, 1);
    // The clan's wars are refreshed for the clan just read.
    EXPECT_EQ(Last("GetClanWar.php").Field("clanTag"), "IWO");
}

TEST_F(ClanManagerTest, WithoutAClanTheCreatePanelAndPriceShowOnlyOnTheClanTab) {
    for (const char* answer : {"NOT CLAN", "", " NOT FIND CLAN for Rex "}) {
        SCOPED_TRACE(answer);
        // Loaded again for each answer, because otherwise the second and third would find
        // everything empty already and prove nothing.
        HoldIron();
        clan->PriceLabel->SetText("");
        OnTab(ActualChatPanel::Clan);
        Load(answer);
        EXPECT_EQ(platform::Preferences::GetString("HasClanKey"), "False");
        EXPECT_EQ(Panes(), "-/create");
        EXPECT_EQ(clan->PriceLabel->GetText(), kPrice);
        EXPECT_FALSE(Shown(panel->warTab));
        EXPECT_EQ(clan->ClanNameString, "");
        EXPECT_EQ(PropertiesManager::ShortcutClan(), "");
        EXPECT_EQ(clan->AllUserString, "");
        EXPECT_EQ(clan->UsersString, "");
        EXPECT_FALSE(clan->MyUser.has_value());
        EXPECT_TRUE(clan->Users.empty());
    }
    // On another tab the state follows the answer but no pane, price or chat is touched.
    HoldIron();
    clan->PriceLabel->SetText("");
    // Noted before the answers so that both, the loss of the clan and its return, can be compared
    // with the same untouched state.
    const std::string panes = Panes();
    Load("NOT CLAN");
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(clan->ClanNameString, "");
    EXPECT_EQ(Panes(), panes);
    EXPECT_EQ(clan->PriceLabel->GetText(), "");
    const int asked = clan->ClanMessagesAsked;
    Load(kExample);
    EXPECT_TRUE(clan->HasClan());
    EXPECT_EQ(clan->ClanNameString, "Iron Wolves");
    EXPECT_EQ(Panes(), panes);
    EXPECT_EQ(clan->ClanMessagesAsked, asked);
}

TEST_F(ClanManagerTest, AccountErrorsAndAHeaderWithoutItsTagChangeNothing) {
    HoldIron();
    OnTab(ActualChatPanel::Clan);
    // The first two are account errors, the other two headers without a tag, which explains the
    // two refusals in the log. None of them says that the player has no clan, so the stored one
    // has to stay.
    for (const char* answer : {"incorrect nick or password", " Not nick ", "Iron Wolves*%&%*Rex*#%#*2", "Gold"}) {
        SCOPED_TRACE(answer);
        Load(answer);
        EXPECT_TRUE(clan->HasClan());
        EXPECT_EQ(clan->ClanNameString, "Iron Wolves");
        EXPECT_EQ(clan->ClanNameText->GetText(), "Clan: Iron Wolves [IWO]");
        EXPECT_EQ(clan->Users.size(), 4u);
    }
    EXPECT_EQ(log->CountSubstring("clan answer without a clan tag is refused"), 2);
}

TEST_F(ClanManagerTest, OnlyAStarFlagOfOneShowsTheStarAndBadMembersAreSkipped) {
    struct Case {
        const char* answer;
        bool star;
    };
    for (const Case c : {Case{"Gold*#%#*GLD*%&%*Rex*#%#*1", false}, Case{"Gold*#%#*GLD*#%#* 1 *%&%*Rex*#%#*1", true},
                         Case{"Gold*#%#*GLD*#%#*11*%&%*Rex*#%#*1", false}, Case{"Gold*#%#*GLD*#%#*1", true}}) {
        SCOPED_TRACE(c.answer);
        // Set to the opposite first, so each answer has to switch the star itself. A missing flag
        // and "11" mean no star, " 1 " does, and an answer without members is still accepted.
        clan->ClanStar->SetActive(!c.star);
        Load(c.answer);
        EXPECT_EQ(clan->ClanStarValue, c.star);
        EXPECT_EQ(Shown(clan->ClanStar), c.star);
        EXPECT_EQ(clan->ClanNameString, "Gold");
    }
    // Ada's role is a word, so she alone is left out. The rebuilt text lacks her as well, and the
    // two members after her are still read.
    Load("Gold*#%#*GLD*#%#*0*%&%*Ada*#%#*General*%&%*Rex*#%#*1*%&%*Bob*#%#*4");
    ASSERT_EQ(clan->Users.size(), 2u);
    EXPECT_EQ(clan->UsersString, "Rex*#%#*1*%&%*Bob*#%#*4*%&%*");
    EXPECT_TRUE(log->Contains("clan member with a role that is no number is skipped: Ada*#%#*General"));
}

TEST_F(ClanManagerTest, BackendNamesAreShownWithoutTheirMarkup) {
    OnTab(ActualChatPanel::Clan);
    Load("<b>Gold</b>*#%#*<i>G</i>*#%#*0*%&%*Rex*#%#*1");
    EXPECT_EQ(clan->ClanNameText->GetText().find('<'), std::string::npos);
    EXPECT_EQ(clan->ClanNameText->GetText(), StringUtils::NeutralizeMarkup("Clan: <b>Gold</b> [<i>G</i>]"));
}

TEST_F(ClanManagerTest, TheCreateButtonNeedsTheClanPriceInCoins) {
    // The price is one million: a single coin less keeps the button hidden, and the exact amount
    // shows it.
    for (const auto& [coins, shown] : std::vector<std::pair<int, bool>>{{4000, false}, {999999, false}, {1000000, true}}) {
        SCOPED_TRACE(coins);
        PropertiesManager::Coins(coins);
        clan->ButtonCreateClan->SetActive(!shown);
        clan->SetButtonVisibility();
        EXPECT_EQ(Shown(clan->ButtonCreateClan), shown);
    }
}

TEST_F(ClanManagerTest, TheLockFollowsTheBattlesNeeded) {
    // No battle was played yet.
    for (const auto& [needed, locked] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {-1, false}}) {
        SCOPED_TRACE(needed);
        platform::Preferences::SetInt("clanafterbattles", needed);
        clan->LockCreateClan->SetActive(!locked);
        clan->SetLock();
        EXPECT_EQ(clan->battle_to_unlock, needed);
        EXPECT_EQ(Shown(clan->LockCreateClan), locked);
    }
}

TEST_F(ClanManagerTest, ALaterSetupReloadsOnlyOnceUntilAReloadIsAllowed) {
    backend.Script("GetClanList.php", FixtureReply::Ok("NOT CLAN"));
    auto lists = [&] { return backend.Count("GetClanList.php"); };
    // The first setup loads and leaves the permission in place, the second uses it up, and the
    // third asks for nothing. The counts are therefore 1, 2 and 2 until something sets the
    // permission again.
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 1);
    EXPECT_TRUE(b->CanGetClanListClans);
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 2);
    EXPECT_FALSE(b->CanGetClanListClans);
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 2);
    // An operation that must show fresh data allows the reload itself.
    b->CanGetClanListClans = true;
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 3);
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 3);
    // The backend client allows it again a minute after the answer.
    RunFor(61.0, 0.1f);
    clan->Setup();
    Settle();
    EXPECT_EQ(lists(), 4);
}

TEST_F(ClanManagerTest, ATabMadeForAClanMemberLoadsTheClanBeforeItsFirstFrame) {
    clan->HasClan(true);
    backend.Script("GetClanList.php", FixtureReply::Ok("Gold*#%#*GLD*#%#*0*%&%*Rex*#%#*2"));
    // Without any of its scene objects, as a tab of another screen would be.
    auto& other = engine().CreateObject("OtherClanTab").AddComponent<ClanManager>();
    // Adding the component alone sends nothing; the request comes with the first frame. That frame
    // has zero length, so no timer can be the cause.
    EXPECT_EQ(backend.Count("GetClanList.php"), 0);
    RunFrames(1, 0.0f);
    Settle();
    EXPECT_EQ(backend.Count("GetClanList.php"), 1);
    EXPECT_EQ(other.ClanNameString, "Gold");
    EXPECT_EQ(other.GeneralNick, "Rex");
}

TEST_F(ClanManagerTest, TheLocalEditsRebuildTheMemberList) {
    HoldIron();
    // The received text has no separator after Pike, so one must be put in before the new entry,
    // or the two would run together. New members get role 1, and the same nick twice gives two
    // entries.
    clan->AddLocalUser("Ada");
    clan->AddLocalUser("Ada");
    EXPECT_EQ(clan->AllUserString,
              "Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*3*%&%*Pike*#%#*3*%&%*Ada*#%#*1*%&%*Ada*#%#*1*%&%*");
    EXPECT_EQ(clan->Users.size(), 6u);
    EXPECT_EQ(clan->ClanMemberCount->GetText(), "6");

    const std::string before = clan->AllUserString;
    clan->RemoveLocalUser("Nobody");
    clan->SetLocalUserRole("Nobody", 2);
    EXPECT_EQ(clan->AllUserString, before);
    // Only the first of two equal nicks goes, found with both sides trimmed.
    clan->RemoveLocalUser(" Ada");
    clan->SetLocalUserRole("Marlin ", 4);
    EXPECT_EQ(clan->AllUserString,
              "Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*4*%&%*Pike*#%#*3*%&%*Ada*#%#*1*%&%*");
    // Marlin went from role 3 to role 4 and so is no longer among the commanders, which shows that
    // the lists are rebuilt from the edited text.
    EXPECT_EQ(clan->CommanderNicks, V{"Pike"});

    // The player is left out of the returned text only; the stored one still has him, as the next
    // check shows.
    EXPECT_EQ(clan->GetAllUserStringWithoutMe(), "Kestrel*#%#*2*%&%*Marlin*#%#*4*%&%*Pike*#%#*3*%&%*Ada*#%#*1*%&%*");
    EXPECT_EQ(clan->AllUserString,
              "Kestrel*#%#*2*%&%* Rex *#%#*1*%&%*Marlin*#%#*4*%&%*Pike*#%#*3*%&%*Ada*#%#*1*%&%*");
}

TEST_F(ClanManagerTest, LeavingForgetsTheClanAndReloadsTheTab) {
    HoldIron();
    clan->MessageContent->SetText("old lines");
    // Without the permission the reload after leaving could be held back, as for any later setup.
    // The fields are checked before Settle, so they are cleared by leaving and not by the answer.
    b->CanGetClanListClans = true;
    backend.Script("GetClanList.php", FixtureReply::Ok("NOT CLAN"));
    const int lists = backend.Count("GetClanList.php");
    clan->LeftFromClan();
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(clan->ClanNameString, "");
    EXPECT_EQ(clan->ClanShortcutString, "");
    EXPECT_EQ(PropertiesManager::ShortcutClan(), "");
    EXPECT_EQ(clan->AllUserString, "");
    EXPECT_EQ(clan->MessageContent->GetText(), "");
    EXPECT_FALSE(clan->MyUser.has_value());
    EXPECT_TRUE(clan->Users.empty());
    Settle();
    EXPECT_EQ(backend.Count("GetClanList.php"), lists + 1);
}

TEST_F(ClanManagerTest, TheNoClanLineBlinksTwiceAndAnotherLineReplacesIt) {
    clan->AddSystemMessagesWithoutClan("first", "#ff8000", false, 0, 0);
    // Two blinks with steps of 0.5 seconds: shown, hidden, shown, hidden, and then shown for good.
    // Each step covers two samples, which gives the pairs in the expected text.
    clan->AddSystemMessagesWithoutClan("Welcome", "#00ff00", true, 2, 0.5f);
    EXPECT_EQ(clan->MessageContentWithoutClan->GetText(), "<color=#00ff00>Welcome</color>\n");
    engine::SceneObject& area = clan->MessageContentWithoutClan->GetGameObject();
    std::string seen;
    // Frames of 0.04 s keep each sample clear of the 0.5 s steps.
    for (int i = 0; i < 10; ++i) {
        RunFrames(6, 0.04f);
        seen += area.ActiveSelf() ? '1' : '0';
    }
    // Samples at 0.24, 0.48, ... 2.40 s.
    EXPECT_EQ(seen, "1100110011");
    EXPECT_EQ(clan->blinking_iterator, 0);
}

TEST_F(ClanManagerTest, AJustCreatedClanIsCongratulatedOnceAfterItsAnswer) {
    clan->ClanWasCreated = true;
    Load("Gold*#%#*GLD*#%#*0*%&%*Rex*#%#*2");
    // Cleared after the answer was handled, so the line found below came later and not with the
    // answer. The second load shows that the flag was used up.
    rig.ClearMessages();
    RunFor(0.6, 0.04f);
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>Congratulations! Your Clan has been established</color>\n");
    EXPECT_FALSE(clan->ClanWasCreated);
    rig.ClearMessages();
    Load("Gold*#%#*GLD*#%#*0*%&%*Rex*#%#*2");
    RunFor(0.6, 0.04f);
    EXPECT_EQ(rig.Messages(), "");
}

class ClanItemTest : public ClanManagerTest {
protected:
    // The row is added to the list of search rows because the tab clears them from there. The
    // count is given separately from the members, so 50 can be tested with two entries, and all
    // rows share the same buttons.
    ClanItem& Row(const std::string& name, int count) {
        engine::SceneObject* object = engine::Instantiate(*clan->ClanItemTemplate);
        object->SetActive(true);
        clan->clanObjects.push_back(object);
        auto members = std::make_shared<std::vector<ClanUser>>(std::vector<ClanUser>{{"Kestrel", 2}, {"Ada", 4}});
        ClanItem& row = *object->GetComponent<ClanItem>();
        row.Setup(count, name, " TAG ", members, false);
        row.SetButtons(clan->Buttons);
        return row;
    }
    bool ButtonsShown() const { return clan->Buttons.front()->ActiveSelf(); }
};

TEST_F(ClanItemTest, ARowShowsItsTrimmedCaptionAndOnlyItsOwnJoinButtonWhenAsked) {
    ClanItem& row = Row("  Iron Wolves ", 3);
    EXPECT_EQ(row.ClanNameText->GetText(), "Iron Wolves [TAG]");
    EXPECT_FALSE(row.JoinButton->ActiveSelf());
    EXPECT_FALSE(row.ClanUserCountText->GetGameObject().ActiveSelf());
    // The same row can be set up again, here without members. Asking for its own join button shows
    // that button and turns off selection by tap.
    row.Setup(3, "Iron", "IRN", nullptr, true);
    EXPECT_TRUE(row.JoinButton->ActiveSelf());
    // A row with its own join button is not selected by a tap.
    OnTab(ActualChatPanel::Clan);
    row.OnClickThis();
    EXPECT_FALSE(row.is_actual);
}

TEST_F(ClanItemTest, TappingSelectsDeselectsAndMovesTheSelection) {
    OnTab(ActualChatPanel::Clan);
    ClanItem& first = Row("Iron", 3);
    ClanItem& second = Row("Gold", 4);
    // The colour is compared with full opacity, whatever alpha the row's own setting has.
    const engine::Color selected(first.SelectedColor.r, first.SelectedColor.g, first.SelectedColor.b, 1.0f);
    first.OnClickThis();
    EXPECT_TRUE(first.is_actual);
    EXPECT_EQ(first.Background->color, selected);
    EXPECT_EQ(clan->ActualClanItem.Get(), &first);
    EXPECT_TRUE(ButtonsShown());
    first.OnClickThis();
    EXPECT_FALSE(first.is_actual);
    EXPECT_FALSE(ButtonsShown());
    // Deselecting hides the buttons but leaves the row as the last one chosen. Whether a row is
    // selected has to be read from is_actual.
    EXPECT_EQ(clan->ActualClanItem.Get(), &first);
    first.OnClickThis();
    second.OnClickThis();
    EXPECT_FALSE(first.is_actual);
    EXPECT_NE(first.Background->color, selected);
    EXPECT_TRUE(second.is_actual);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(clan->ActualClanItem.Get(), &second);
}

TEST_F(ClanItemTest, AFullClanRefusesTheJoinAndOneBelowTheLimitIsAsked) {
    // 50 is the limit, so this clan is refused and 49 is still asked. The refusal hands over no
    // signal and leaves the members alone. The returned row is not kept, since its own click
    // empties the list of rows.
    Row("Full", 50).OnClickJoin();
    EXPECT_EQ(clan->MessageContentWithoutClan->GetText(), "<color=#ff8000>This Clan is full!</color>\n");
    EXPECT_TRUE(requests->HandedSignals.empty());
    EXPECT_TRUE(clan->Users.empty());
    // A line in the no-clan area replaces the search rows.
    EXPECT_TRUE(clan->clanObjects.empty());
    RunFrames(1, 0.0f);

    Row("Open", 49).OnClickJoin();
    ASSERT_EQ(requests->HandedSignals.size(), 1u);
    EXPECT_EQ(requests->HandedSignals[0].operation, "SendClanRequest");
    EXPECT_EQ(requests->HandedSignals[0].text, "Open");
    // The request goes to this clan's General and Recruiters.
    ASSERT_EQ(clan->Users.size(), 2u);
    EXPECT_EQ(clan->Users[0].UserNick(), "Kestrel");
    EXPECT_EQ(clan->MessageContentWithoutClan->GetText(), "<color=#ff8000>Clan application has been sent!</color>\n");
    EXPECT_TRUE(clan->clanObjects.empty());
}

} // namespace
} // namespace zv::test
