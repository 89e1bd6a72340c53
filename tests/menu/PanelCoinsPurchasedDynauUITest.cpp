/*
 * Drives the pop-up that reports added coins inside the loaded start scene: an amount setter fills
 * the labels and the life time, Show() opens the window through its animator, and the window
 * closes itself once that time has run. The fixture puts the backend answers and the account in
 * place, loads the scene, and then builds a button whose animator the pop-up changes. The tests
 * call a setter before Show() and read the result from labels, animator states, the sound count
 * and the requests the backend received.
 */
#include "menu/PanelCoinsPurchasedDynauUI.h"

#include <memory>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "garage/PlatinumButtonController.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

using PopUp = PanelCoinsPurchasedDynauUI;

class CoinsPopUpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        popUp = PopUp::Instance();
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests use popUp
        // without checking it again.
        ASSERT_NE(popUp, nullptr);
        // The premium button the pop-up covers.
        engine::SceneObject& button = engine::SceneObject::Create("PlatinumButton");
        // The controller needs just the State parameter, which PremiumState() reads back.
        auto states = std::make_shared<engine::AnimatorController>();
        states->AddParameter("State", engine::AnimatorControllerParameterType::Int);
        button.AddComponent<engine::Animator>().Controller(states);
        button.AddComponent<PlatinumButtonController>();
        MenuManager::Instance()->PlatinumButton = &button;
    }
    std::string State() const { return popUp->GetComponent<engine::Animator>()->CurrentStateName(); }
    int PremiumState() const {
        return MenuManager::Instance()->PlatinumButton->GetComponent<engine::Animator>()->GetInteger("State");
    }

    BackendFixture backend;
    PopUp* popUp = nullptr;
};

TEST_F(CoinsPopUpTest, AmountOperationsWriteTheAmountAndTheirHeadlines) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, so both setters run through
        // one loop.
        void (*set)(PopUp&, int);
        int amount;
        const char* shown;
        const char* headline;
        const char* transaction;
        const char* added;
    } cases[] = {
        {[](PopUp& p, int amount) { p.SetCoins(amount); }, 0, "0.-", "THANK YOU!", "TRANSACTION COMPLETE", "ITEMS ADDED TO YOUR BALANCE"},
        {[](PopUp& p, int amount) { p.SetAchievement(amount); }, 1250, "1,250.-", "CONGRATULATIONS", "ACHIEVEMENT COMPLETE",
         "COINS ADDED TO YOUR BALANCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A value other than the expected 3.334 is written in each round, so the second setter
        // cannot pass on what the first one left.
        popUp->liveTime = 2;
        c.set(*popUp, c.amount);
        EXPECT_EQ(popUp->labelCoinsValue->GetText(), c.shown);
        EXPECT_TRUE(popUp->coinsLabel->ActiveSelf());
        EXPECT_EQ(popUp->TextHeadline->GetText(), c.headline);
        EXPECT_EQ(popUp->TextTransaction->GetText(), c.transaction);
        EXPECT_EQ(popUp->TextItemAdded->GetText(), c.added);
        EXPECT_FLOAT_EQ(popUp->liveTime, 3.334f);
    }
}

// It opens and closes by its animation; its object stays active throughout.
TEST_F(CoinsPopUpTest, ShowOpensSoundsAndClosesItselfAfterItsLifeTime) {
    const int sounds = popUp->GetComponent<engine::AudioSource>()->PlayCount();
    popUp->SetCoins(300);
    popUp->Show();
    EXPECT_EQ(State(), PopUp::OpenState);
    EXPECT_EQ(PremiumState(), 1);
    EXPECT_EQ(popUp->GetComponent<engine::AudioSource>()->PlayCount(), sounds + 1);
    // The life time is 3.334 s: the window is still open after 3.2 s and closed after 3.4 s.
    RunFor(3.2);
    EXPECT_EQ(State(), PopUp::OpenState);
    RunFor(0.2);
    EXPECT_EQ(State(), PopUp::CloseState);
    EXPECT_TRUE(popUp->IsStartDeactivate());
    EXPECT_TRUE(popUp->GetGameObject().ActiveSelf());

    // The flag stays: a later show does not close itself until a caller clears it.
    popUp->Show();
    // Four seconds exceed the life time, so an open window shows that the flag held the closing
    // back.
    RunFor(4);
    EXPECT_EQ(State(), PopUp::OpenState);
    popUp->IsStartDeactivate(false);
    popUp->Show();
    RunFor(3.5);
    EXPECT_EQ(State(), PopUp::CloseState);
}

// The achievement's claim has paid: showing it pays nothing, also when the menu is left first.
TEST_F(CoinsPopUpTest, AnAchievementPopUpPaysNothingItself) {
    UserManager::Coins(100);
    popUp->SetAchievement(1250);
    popUp->Show();
    // The scene changes at 1.5 s, while the pop-up is still within its life time; the 4 s that
    // follow run past the moment it would have closed.
    RunFor(1.5);
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    RunFor(4);
    // A payment by the pop-up would have made this 1,350.
    EXPECT_EQ(UserManager::Coins(), 100);
    EXPECT_EQ(backend.Count("SaveCoins.php"), 0);
}

} // namespace
} // namespace zv::test
