#include <set>
#include <string>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/GameObjectUtils.h"
#include "core/Market.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Selectable.h"
#include "match/GameResultsManageruUI.h"
#include "match/GameStats.h"
#include "menu/CommercialController.h"
#include "menu/CommercialSettings.h"
#include "menu/FBUtils.h"
#include "menu/FacebookButtonController.h"
#include "menu/LikeRateUsuUI.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/RewardedAdsManager.h"
#include "platform/Preferences.h"
#include "platform/RewardedVideoAdsStandIn.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using Ads = platform::RewardedVideoAdsStandIn;
using platform::Preferences;

// The real results scene after a match whose outcome the test sets.
class ResultsPromotionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        for (const char* endpoint : {"UploadGameResults.php", "TankStatistic.php", "ChangeAccountPrice.php", "SaveCoins.php",
                                     "ClickAds.php", "Analytics.php", "PostFacebook.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "pw-1");
        PropertiesManager::PlayerName("Rex");
        GameStats::GameResult(GameResultEnum::Victory);
        BackEndManager::IsReady(true);
    }
    GameResultsManageruUI& Open() {
        // Each call loads the scene anew, so a screen or component fetched after an earlier call
        // must not be used after it.
        engine::SceneManager::LoadScene(AppConstant::SceneGameResults());
        RunFrames(2);
        GameResultsManageruUI* screen = GameResultsManageruUI::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    template <class T>
    T& Find(const char* name) {
        engine::SceneObject* object = engine::FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
    // Goes through the button's own onClick, so the scene's wiring to the handler is tested too,
    // which a direct call of the handler would skip. The ASSERT leaves only this helper: the
    // calling test goes on.
    static void Click(engine::SceneObject& owner, const char* child) {
        engine::SceneObject* button = GameObjectUtils::GetChildByName(owner.GetTransform(), child);
        ASSERT_NE(button, nullptr) << child;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Waits for the fire-and-forget reports to arrive; asserts only on what they carry.
    bool Delivered(const std::string& endpoint, int count) {
        // At least count, not exactly: a test that must rule out a duplicate runs on a little
        // longer and then compares backend.Count itself.
        return RunUntil([&] { return backend.Count(endpoint) >= count; }, 10, 0.0f);
    }
    // Only digits are kept, so separators or a currency mark in the label do not matter: 2 000 and
    // 2,000 both match 2000. A missing or closed pop-up gives false.
    static bool PopUpShows(int coins) {
        PanelCoinsPurchasedDynauUI* popUp = PanelCoinsPurchasedDynauUI::Instance();
        if (!popUp || !popUp->GetGameObject().ActiveSelf()) return false;
        std::string digits;
        for (char ch : popUp->labelCoinsValue->GetText())
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits == std::to_string(coins);
    }

    BackendFixture backend;
};

TEST_F(ResultsPromotionsTest, RewardedVideoPaysOnlyAFinishedVideoOneSecondLater) {
    Ads::SetReady(true);
    Ads::SetPlacementReady(RewardedAdsManager::PlacementId, true);
    Open();
    auto& ads = Find<RewardedAdsManager>("RewardedAds");
    EXPECT_TRUE(Ads::IsInitialized());
    EXPECT_EQ(Ads::GameId(), engine::Settings::Get("ads-game-id"));
    EXPECT_FALSE(Ads::TestMode());
    EXPECT_TRUE(ads.ads_ready);

    UserManager::Coins(1000);
    for (auto result : {Ads::ShowResult::Failed, Ads::ShowResult::Skipped}) {
        Ads::SetShowResult(result);
        Click(ads.GetGameObject(), "ButtonFreeCoinsAds");
        // 1.5 seconds is longer than the one-second wait before paying, so an unchanged balance
        // means no reward, not one still to come.
        RunFor(1.5);
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The ad failed to be shown."));
    EXPECT_TRUE(log->Contains("The ad was skipped before reaching the end."));
    EXPECT_EQ(UserManager::Coins(), 1000);

    Ads::SetShowResult(Ads::ShowResult::Finished);
    Click(ads.GetGameObject(), "ButtonFreeCoinsAds");
    EXPECT_EQ(ads.actualClick, 3);
    EXPECT_EQ(Ads::Shown().size(), 3u);
    // 0.9 seconds is just before the payment and 1.1 just after it.
    RunFor(0.9);
    EXPECT_EQ(UserManager::Coins(), 1000);
    RunFor(0.2);
    const int reward = ads.GetCoins();
    EXPECT_EQ(UserManager::Coins(), 1000 + reward);
    EXPECT_TRUE(PopUpShows(reward));
    ASSERT_TRUE(Delivered("ChangeAccountPrice.php", 1));
    ASSERT_TRUE(Delivered("ClickAds.php", 1));
    const auto change = backend.Requests("ChangeAccountPrice.php")[0];
    EXPECT_EQ(change.Field("type"), "ADS Coins");
    EXPECT_EQ(change.Field("price"), std::to_string(reward));
    RunFor(2);
    EXPECT_EQ(UserManager::Coins(), 1000 + reward);
    EXPECT_EQ(backend.Count("ChangeAccountPrice.php"), 1);
}

TEST_F(ResultsPromotionsTest, UnreadyServiceShowsNoAdvert) {
    // The service as a whole is ready but the placement is not set ready, so the click passes the
    // first check and stops at the second.
    Ads::SetReady(true);
    Open();
    auto& ads = Find<RewardedAdsManager>("RewardedAds");
    ads.OnClickFreeCoins();
    EXPECT_TRUE(log->Contains("ADS IS READY"));
    EXPECT_FALSE(log->Contains("rewardedVideo IS READY"));
    EXPECT_TRUE(Ads::Shown().empty());
}

TEST_F(ResultsPromotionsTest, RewardRoundsHalvesToEven) {
    Open();
    auto& ads = Find<RewardedAdsManager>("RewardedAds");
    // Without the share of battle coins the reward comes from freeCoins alone.
    ads.freePercentInBattleCoins = 0;
    // A half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14, whereas rounding halves
    // up would give 13 for the first. 12.6 is no half and gives 13.
    for (auto [free, coins] : {std::pair{12.5f, 12}, {13.5f, 14}, {12.6f, 13}, {100.0f, 100}}) {
        ads.freeCoins = free;
        EXPECT_EQ(ads.GetCoins(), coins) << free;
    }
}

TEST_F(ResultsPromotionsTest, FreeCoinsButtonFollowsFrcoinsOncePerScreen) {
    for (auto [frcoins, shown] : {std::pair{1, true}, {0, false}, {2, false}}) {
        SCOPED_TRACE(frcoins);
        Preferences::SetInt("frcoins", frcoins);
        GameResultsManageruUI& screen = Open();
        CommercialController& commercial = *screen.commercial_controller;
        commercial.ShowFreecoinsBattle();
        EXPECT_EQ(commercial.FreeCoinsButton->ActiveSelf(), shown);
        // The preference is turned round after the first call, and the second call must not follow
        // it: the screen keeps its first answer until it is opened again.
        Preferences::SetInt("frcoins", frcoins == 1 ? 0 : 1);
        commercial.ShowFreecoinsBattle();
        EXPECT_EQ(commercial.FreeCoinsButton->ActiveSelf(), shown);
    }
}

TEST_F(ResultsPromotionsTest, WeightedChoiceFollowsTheSortedRunningSums) {
    struct Case {
        // The weights are sorted upwards and added up, and the first sum that reaches the draw
        // wins. For 50, 30 and 20 the sums are 20, 50 and 100: draws 1 to 20 give HV, 21 to 50 ZL
        // and 51 to 100 KM. With equal weights of 30 the robot comes before the tank. A draw above
        // the total gives no name, as 61 does for 10, 20 and 30; with all weights at zero, draws 1
        // and 100 both do.
        int drone, robot, tank;
        std::vector<std::pair<int, const char*>> draws;
    } cases[] = {
        {50, 30, 20, {{1, "HV"}, {20, "HV"}, {21, "ZL"}, {50, "ZL"}, {51, "KM"}, {100, "KM"}}},
        {60, 30, 30, {{30, "ZL"}, {31, "HV"}, {60, "HV"}, {61, "KM"}}},
        {0, 0, 0, {{1, ""}, {100, ""}}},
        {10, 20, 30, {{60, "HV"}, {61, ""}}},
    };
    for (const Case& c : cases) {
        Preferences::SetInt("procDrone", c.drone);
        Preferences::SetInt("procRobot", c.robot);
        Preferences::SetInt("procTank", c.tank);
        for (auto [r, name] : c.draws)
            EXPECT_EQ(CommercialController::ChooseProduct(r), name) << c.drone << "/" << c.robot << "/" << c.tank << " r=" << r;
    }
}

TEST_F(ResultsPromotionsTest, FreeClickPaysOnceInStepsAndShowsAPicture) {
    Preferences::SetInt("frcoins", 1);
    // A weight of 100 for the tank covers draws 1 to 100, so the picture is HV whatever the random
    // draw is.
    Preferences::SetInt("procTank", 100);
    GameResultsManageruUI& screen = Open();
    CommercialController& commercial = *screen.commercial_controller;
    commercial.ShowFreecoinsBattle();
    UserManager::Coins(500);
    // Held as a Ref, because the button's object is gone one frame after the click; the Ref turns
    // false then, where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> button = commercial.FreeCoinsButton;
    button->GetComponent<engine::Button>()->onClick.Invoke();
    // The amount is random, so the test reads it back, checks its range of 100 to 1900 in steps of
    // 100, and compares the later sums with it.
    const int coins = commercial.coinsFreeClick;
    EXPECT_GE(coins, 100);
    EXPECT_LE(coins, 1900);
    EXPECT_EQ(coins % 100, 0);
    EXPECT_EQ(UserManager::Coins(), 500 + coins);
    EXPECT_TRUE(commercial.clicked);
    RunFrames(1);
    EXPECT_FALSE(button);
    EXPECT_FALSE(screen.playerResultsParent->ActiveSelf());
    EXPECT_TRUE(commercial.AdPicHV->ActiveSelf());
    EXPECT_FALSE(commercial.AdPicKM->ActiveSelf());
    EXPECT_EQ(commercial.actual_panel.Get(), commercial.AdPicHV.Get());
    commercial.Show();
    EXPECT_EQ(UserManager::Coins(), 500 + coins);

    ASSERT_TRUE(Delivered("SaveCoins.php", 1));
    ASSERT_TRUE(Delivered("ChangeAccountPrice.php", 1));
    EXPECT_EQ(backend.Requests("ChangeAccountPrice.php")[0].Field("type"), "Commercial free click");
    EXPECT_EQ(backend.Requests("ChangeAccountPrice.php")[0].Field("price"), std::to_string(coins));
    EXPECT_EQ(backend.Requests("SaveCoins.php")[0].Field("coins"), std::to_string(500 + coins));
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("ChangeAccountPrice.php"), 1);

    // The store button reports, marks the tap, opens the product's page and closes the picture.
    commercial.GoToGooglePlay();
    EXPECT_TRUE(PropertiesManager::CommercialTapped());
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), engine::Settings::Get("sibling-google-play-url"));
    // Closing the picture brings back the results it had hidden, and the pop-up names the coins
    // that were paid at the click.
    EXPECT_FALSE(commercial.AdPicHV->ActiveSelf());
    EXPECT_TRUE(screen.playerResultsParent->ActiveSelf());
    EXPECT_TRUE(PopUpShows(coins));
    ASSERT_TRUE(Delivered("Analytics.php", 1));
    EXPECT_EQ(backend.Requests("Analytics.php")[0].Field("text"), "Click to GooglePlay");
}

TEST_F(ResultsPromotionsTest, WeightsSummingShortShowNoPictureButStillPay) {
    // No weight is set here, so no picture can be chosen; the coins do not depend on that choice.
    GameResultsManageruUI& screen = Open();
    CommercialController& commercial = *screen.commercial_controller;
    UserManager::Coins(0);
    commercial.Show();
    EXPECT_GT(UserManager::Coins(), 0);
    EXPECT_FALSE(commercial.actual_panel);
    for (auto& picture : commercial.Panels) EXPECT_FALSE(picture->ActiveSelf());
}

TEST_F(ResultsPromotionsTest, BackButtonIsNeverTheOneShownLastTime) {
    GameResultsManageruUI& screen = Open();
    auto& settings = *screen.commercial_controller->AdPicZL->GetComponent<CommercialSettings>();
    // A fixed seed makes the 30 rounds the same on every run, so seeing all three buttons is not
    // left to chance.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int round = 0; round < 30; ++round) {
        const int last = CommercialSettings::LastIndex();
        settings.ActivateRandomly();
        const int now = CommercialSettings::LastIndex();
        EXPECT_NE(now, last);
        seen.insert(now);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(settings.BackButtons[i]->ActiveSelf(), i == now);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The index is also written to the preferences, so the rule can hold from one screen to the
    // next.
    EXPECT_EQ(Preferences::GetInt("last_index_bb", -1), CommercialSettings::LastIndex());
}

TEST_F(ResultsPromotionsTest, PictureWithFewerThanTwoBackButtonsShowsItsOnlyOneOrNone) {
    GameResultsManageruUI& screen = Open();
    auto& settings = *screen.commercial_controller->AdPicKM->GetComponent<CommercialSettings>();
    // Index 0 was shown last and is also the only button left: the rule against repeats must give
    // way, or no button would show.
    CommercialSettings::LastIndex(0);
    settings.BackButtons.resize(1);
    settings.ActivateRandomly();
    EXPECT_TRUE(settings.BackButtons[0]->ActiveSelf());
    // With an empty list there is nothing to pick, so a log line is expected instead of an access
    // out of range.
    settings.BackButtons.clear();
    settings.ActivateRandomly();
    EXPECT_TRUE(log->ContainsSubstring("without a back button"));
}

TEST_F(ResultsPromotionsTest, RatePromptOnlyAfterAVictoryWithRateusAndARatingLink) {
    Preferences::SetInt("rateus", 1);
    Preferences::SetInt("rateustext", 1);
    // The Market instance is shared and each case overwrites its link, so the value is kept here
    // and put back at the end for later tests.
    const std::string link = Market::Instance().RateAppUrl;
    ASSERT_FALSE(link.empty());
    struct Case {
        const char* what;
        GameResultEnum result;
        int rateus;
        bool hasLink;
        bool shown;
    } cases[] = {
        {"victory", GameResultEnum::Victory, 1, true, true},  {"draw", GameResultEnum::Draw, 1, true, false},
        {"defeat", GameResultEnum::Defeat, 1, true, false},   {"rateus 0", GameResultEnum::Victory, 0, true, false},
        {"no link", GameResultEnum::Victory, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so a prompt or flag left on by the case before cannot pass
        // for this one's.
        GameResultsManageruUI& screen = Open();
        auto& prompts = Find<LikeRateUsuUI>("LikeRateUs");
        GameStats::GameResult(c.result);
        Preferences::SetInt("rateus", c.rateus);
        Market::Instance().RateAppUrl = c.hasLink ? link : "";
        prompts.ShowRateUs();
        EXPECT_EQ(prompts.rateUsGoogle->ActiveSelf(), c.shown);
        EXPECT_EQ(screen.RateUsShow, c.shown);
        EXPECT_EQ(prompts.PriceForRatePanel->ActiveSelf(), c.shown);
        EXPECT_FALSE(prompts.rateUsAmazon->ActiveSelf());
    }
    Market::Instance().RateAppUrl = link;
}

TEST_F(ResultsPromotionsTest, RatingRewardPaysOncePerProfileWithThePopUpOneSecondLater) {
    Preferences::SetInt("rateus", 1);
    Preferences::SetInt("rateustext", 1);
    Open();
    auto& prompts = Find<LikeRateUsuUI>("LikeRateUs");
    prompts.ShowRateUs();
    ASSERT_TRUE(prompts.rateUsGoogle->ActiveSelf());
    PropertiesManager::Coins(100);
    Click(*prompts.rateUsGoogle, "ButtonRate");
    // 100 + 2000 = 2100 at the click itself; only the pop-up waits a second.
    EXPECT_EQ(PropertiesManager::Coins(), 2100);
    EXPECT_TRUE(PropertiesManager::IsAppRated());
    EXPECT_FALSE(prompts.rateUsGoogle->ActiveSelf());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), Market::Instance().RateAppUrl);
    EXPECT_TRUE(log->Contains("Open URL: " + Market::Instance().RateAppUrl));
    RunFor(0.9);
    EXPECT_FALSE(PopUpShows(2000));
    RunFor(0.2);
    EXPECT_TRUE(PopUpShows(2000));
    ASSERT_TRUE(Delivered("ChangeAccountPrice.php", 1));
    EXPECT_EQ(backend.Requests("ChangeAccountPrice.php")[0].Field("type"), "Click Rate");
    EXPECT_EQ(backend.Requests("ChangeAccountPrice.php")[0].Field("price"), "2000");

    const std::size_t opened = engine::Application::OpenedUrls().size();
    // The handler is called past the hidden button: with the app already rated it must neither pay
    // nor open the page again.
    prompts.OnClickRateUs();
    EXPECT_EQ(PropertiesManager::Coins(), 2100);
    EXPECT_EQ(engine::Application::OpenedUrls().size(), opened);
}

TEST_F(ResultsPromotionsTest, LikeThroughTheButtonIsReportedAndThroughThePromptNot) {
    Open();
    auto& prompts = Find<LikeRateUsuUI>("LikeRateUs");
    prompts.ShowLikeRateUs();
    ASSERT_TRUE(prompts.likeUs->ActiveSelf());
    Click(*prompts.likeUs, "ButtonLike");
    EXPECT_TRUE(PropertiesManager::IsFacebookLiked());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), engine::Settings::Get("social-page-url"));
    EXPECT_FALSE(prompts.likeUs->ActiveSelf());
    // A report sent after the like has arrived, so a report of the like would have too.
    BackEndManager::Instance()->BackEndAnalytics("after the prompt's like");
    ASSERT_TRUE(Delivered("Analytics.php", 1));
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("PostFacebook.php"), 0);

    PropertiesManager::IsFacebookLiked(false);
    FacebookButtonController* like = FacebookButtonController::Instance();
    ASSERT_NE(like, nullptr);
    // A delay of 0 shows the button within the call, with no frame run in between.
    like->ShowButton(0);
    engine::SceneObject& likeButton = like->GetGameObject().GetTransform().GetChild(0)->GetGameObject();
    EXPECT_TRUE(likeButton.ActiveSelf());
    EXPECT_EQ(like->anim->GetInteger("State"), 1);
    likeButton.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(PropertiesManager::IsFacebookLiked());
    EXPECT_FALSE(likeButton.ActiveSelf());
    EXPECT_EQ(like->anim->GetInteger("State"), 0);
    ASSERT_TRUE(Delivered("PostFacebook.php", 1));
}

TEST_F(ResultsPromotionsTest, LikeButtonShowsLateUntilLikedAndThenHidesAtOnce) {
    Open();
    FacebookButtonController* like = FacebookButtonController::Instance();
    ASSERT_NE(like, nullptr);
    engine::SceneObject& button = like->GetGameObject().GetTransform().GetChild(0)->GetGameObject();
    like->ShowButton(3);
    RunFor(2.9);
    EXPECT_FALSE(button.ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(button.ActiveSelf());
    PropertiesManager::IsFacebookLiked(true);
    // Once liked, the same call with the same delay hides the button without waiting.
    like->ShowButton(3);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(ResultsPromotionsTest, GraphNameIsReadFromTheReply) {
    platform::SocialNetworkStandIn::SetLoginAnswer(true);
    platform::SocialNetworkStandIn::LogInWithPublishPermissions({"public_profile"}, {});
    struct Case {
        const char* reply;
        const char* name;
    } cases[] = {{R"({"name":"Rex Tamer","id":"10001"})", "Rex Tamer"}, {"not json", ""}, {R"({"name":7})", ""}};
    for (const Case& c : cases) {
        // The answer is set before the request, as the name is read back right after GetFbName
        // returns.
        platform::SocialNetworkStandIn::SetGraphAnswer({"", c.reply, false});
        FBUtils fb;
        fb.GetFbName();
        // A reply that is not JSON, or one whose name is a number, gives an empty name and no
        // failure; the raw reply is kept in either case.
        EXPECT_EQ(fb.fbname, c.name) << c.reply;
        EXPECT_EQ(fb.result, c.reply);
    }
    const auto& request = platform::SocialNetworkStandIn::GraphRequests().back();
    EXPECT_EQ(request.query, "me?fields=name");
    EXPECT_EQ(request.method, platform::SocialNetworkStandIn::HttpMethod::GET);
}

} // namespace
} // namespace zv::test
