/*
 * Checks which nick change the account panel offers and whether pressing OK sends it. Each test
 * opens the form with a chosen number of coins and a flag telling whether the free change is
 * spent, types a nick and presses the real OK button. The outcome is read both from what the panel
 * shows and from the requests that reached the scripted backend, since a refused change must leave
 * no request behind.
 */
#include "menu/ChangeNick.h"

#include <functional>
#include <string>

#include "../support/AccountPanelView.h"
#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "MenuSceneTest.h"
#include "chat/VulgarWordList.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "menu/AccountPanelController.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

// The nick form opened from the real menu's account panel.
class ChangeNickTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would run on a menu that never came up.
        if (HasFatalFailure()) return;
        backend.Script("ChangeNick.php", FixtureReply::Ok("OK"));
        panel = AccountPanelController::Instance();
        form = panel->NickForm();
        ASSERT_NE(form, nullptr);
        MenuManager::Instance()->ShowPanelLogin();
        RunFrames(2);
    }
    // Coins and flag are written before the form opens, because the prompt and price it shows are
    // chosen from them at that moment. Passing true means the free change is gone.
    void Open(int coins, bool freeChangeUsed) {
        PropertiesManager::Coins(coins);
        PropertiesManager::IsFreeNickChange(freeChangeUsed);
        panel->OnChangeNick();
    }
    void PressOk(const std::string& nick) {
        form->inputNick->SetText(nick);
        form->GetGameObject().GetTransform().Find("ButtonOk")->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Requests reach the fixture on the real clock; game time stands still meanwhile.
    int SentAfterAWhile() {
        // Returns as soon as a request arrives. When none is expected the wait runs its full two
        // seconds, which is what gives a zero count its meaning.
        RunUntil([&] { return backend.Count("ChangeNick.php") > 0; }, 2, 0.0f);
        return backend.Count("ChangeNick.php");
    }
    static bool Shown(const ChangeNick::ObjectRef& obj) { return AccountPanelView::Shown(obj); }

    AccountPanelController* panel = nullptr;
    ChangeNick* form = nullptr;
};

struct OfferCase {
    int coins;
    bool freeChangeUsed;
    bool prompt;
    bool price;
    const char* free;  // the request's "free" field, empty when nothing may be sent
};

class ChangeNickOfferTest : public ChangeNickTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ChangeNickOfferTest, PromptAndPriceFollowTheCoinsAndTheFreeChange) {
    const OfferCase& c = GetParam();
    Open(c.coins, c.freeChangeUsed);
    EXPECT_TRUE(Shown(panel->nickChange));
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    EXPECT_EQ(Shown(form->labelChangeNick), c.prompt);
    // Without the prompt the coin and price have no expected state, so they are checked only when
    // it shows.
    if (c.prompt) {
        EXPECT_EQ(Shown(form->imgCoin), c.price);
        EXPECT_EQ(Shown(form->labelPrice), c.price);
    }
    PressOk("Rexor");
    if (std::string(c.free).empty()) {
        EXPECT_EQ(SentAfterAWhile(), 0);
        EXPECT_TRUE(Shown(panel->nickChange));
        return;
    }
    EXPECT_FALSE(Shown(panel->nickChange));
    ASSERT_EQ(SentAfterAWhile(), 1);
    EXPECT_EQ(backend.Requests("ChangeNick.php")[0].Field("free"), c.free);
}

// The paid change needs 700000 coins: that amount is offered with "0", one coin less offers
// nothing. An unspent free change goes first and sends "1", with no coins as well as with 900000.
INSTANTIATE_TEST_SUITE_P(Offers, ChangeNickOfferTest,
                         ::testing::Values(OfferCase{700000, true, true, true, "0"},
                                           OfferCase{699999, true, false, false, ""},
                                           OfferCase{0, false, true, false, "1"},
                                           OfferCase{900000, false, true, false, "1"}));

TEST_F(ChangeNickTest, InvalidOrFilteredNickSendsNothingAndShowsTheIncorrectNickLabel) {
    auto* words = VulgarWordList::Instance();
    ASSERT_NE(words, nullptr);
    words->VulgarWords = {"rude"};
    words->VulgarSentences = {"very rude words"};
    // Filled beforehand so that the clearing checked below is visible; left empty, those checks
    // would pass without any clearing.
    panel->nickAfterChange = "Older";
    panel->passwordAfterChange = "older_pass";
    // Coins are plentiful for each nick, so only the text can be refused. "RudeBoy" is caught by
    // the word "rude": the filter ignores case and looks inside the nick.
    for (const char* nick : {"ab", "Rex Max", "Rex-1", "RudeBoy"}) {
        Open(900000, true);
        // Taken after the form opens, so the one extra sound belongs to the OK press.
        const int sounds = MenuManager::Instance()->ClickSoundsPlayed;
        PressOk(nick);
        EXPECT_EQ(AccountPanelView::ShownLabel(), "IncorrectNick") << nick;
        EXPECT_EQ(MenuManager::Instance()->ClickSoundsPlayed, sounds + 1) << nick;
    }
    EXPECT_EQ(SentAfterAWhile(), 0);
    // A nick error is no account switch: nothing is restored on the way out.
    EXPECT_EQ(panel->nickAfterChange, "");
    EXPECT_EQ(panel->passwordAfterChange, "");
    panel->OnClickButtonBack();
    EXPECT_EQ(platform::Preferences::GetString("pnkn", ""), "Rex");
}

TEST_F(ChangeNickTest, PaidChangeIsRefusedWhenTheCoinsFellWhileTheFormWasOpen) {
    Open(700000, true);
    ASSERT_TRUE(Shown(form->labelChangeNick));
    // The offer was made at 700000 coins, but OK looks at the balance again. With 100 left it
    // withdraws the prompt, sends nothing and takes no coins.
    PropertiesManager::Coins(100);
    PressOk("Rexor");
    EXPECT_FALSE(Shown(form->labelChangeNick));
    EXPECT_EQ(SentAfterAWhile(), 0);
    EXPECT_EQ(PropertiesManager::Coins(), 100);
}

} // namespace
} // namespace zv::test
