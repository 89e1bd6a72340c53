/*
 * Exercises the menu manager's smaller services against the real menu scene: rank buttons,
 * outgoing links and mail, the password request, the frame rate label, emitter sizes, chat tabs
 * and system messages. Each test starts from a newly loaded scene and calls the manager directly,
 * or taps the object that leads to it. Results are read from the scene's objects, the list of
 * opened addresses or the scripted backend. Some tests store preferences first, because the
 * manager takes the player's nick and mail from there.
 */
#include "menu/MenuManager.h"

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "community/ClanManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/RectTransform.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"

namespace zv::test {
namespace {

class MenuManagerServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        // One frame lets the scene's objects start, so that the manager's instance is there to
        // fetch.
        RunFrames(1);
        menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
    }
    void Tap(const std::string& path) {
        engine::SceneObject* target = engine::FindObject(path);
        // An assertion in a helper leaves only the helper: the test itself goes on after a path
        // that was not found.
        ASSERT_NE(target, nullptr) << path;
        TapObject(*target);
    }
    // Order of the flags: personal button, strip, brigade button. The first two belong together,
    // and the third is their opposite.
    std::vector<bool> RankObjects() const {
        return {menu->RankButton->ActiveSelf(), menu->RankStrip->ActiveSelf(), menu->BrigadeRankButton->ActiveSelf()};
    }
    MenuManager* menu = nullptr;
};

TEST_F(MenuManagerServicesTest, RankButtonsSwitchOnlyForAClanMember) {
    const std::vector<bool> personal{true, true, false}, brigade{false, false, true};
    ASSERT_EQ(RankObjects(), personal);
    // Without a clan the call is ignored, and the personal pair stays as it was.
    menu->SetBrigadeRankButton();
    EXPECT_EQ(RankObjects(), personal);
    ClanManager::Instance()->HasClan(true);
    menu->SetBrigadeRankButton();
    EXPECT_EQ(RankObjects(), brigade);
    // Leaving the clan does not bring the personal pair back by itself, and the setter is refused
    // too: the brigade button stays until a member calls it.
    ClanManager::Instance()->HasClan(false);
    menu->SetRankButton();
    EXPECT_EQ(RankObjects(), brigade);
    ClanManager::Instance()->HasClan(true);
    menu->SetRankButton();
    EXPECT_EQ(RankObjects(), personal);
}

TEST_F(MenuManagerServicesTest, EscapedTextHasBlanksAsPercent20AndKeepsPlusEscaped) {
    // A plus sign in the text must become %2B before or apart from the handling of blanks. If
    // blanks were first written as plus signs and all of those then replaced, "1+1" would turn
    // into "1%201". Bytes beyond ASCII are escaped one by one, so the two bytes of the accented
    // letter give %C3%A9, while dots pass unchanged.
    const std::pair<const char*, const char*> cases[] = {{"a b", "a%20b"},
                                                         {"1+1", "1%2B1"},
                                                         {"a + b", "a%20%2B%20b"},
                                                         {"Feedback R\xC3\xA9x 233", "Feedback%20R%C3%A9x%20233"},
                                                         {"is...", "is..."}};
    for (auto [text, escaped] : cases) EXPECT_EQ(MenuManager::MyEscapeURL(text), escaped) << text;
}

TEST_F(MenuManagerServicesTest, LinksAndSupportMailOpenTheConfiguredAddresses) {
    // The blank and the plus in the nick show that the mail's subject goes through the same
    // escaping: "Rex Jr+" arrives as "Rex%20Jr%2B".
    platform::Preferences::SetString("pnkn", "Rex Jr+");
    menu->ShowHalvarineFBLink();
    menu->ShowHalvarineForum();
    menu->ShowHalvarinePrivacyPolicy();
    menu->SendEmail();
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{"https://social.zelvantor.invalid/zelvantor", "https://forum.zelvantor.invalid/",
                                        "https://www.zelvantor.invalid/privacy-policy/",
                                        "mailto:support@zelvantor.invalid?subject=Feedback%20Rex%20Jr%2B%20233"
                                        "&body=My%20idea%20or%20bug%20report%20is..."}));
}

TEST_F(MenuManagerServicesTest, ForgottenPasswordAsksForTheStoredNickAndLowerCasedMail) {
    BackendFixture backend;
    backend.UseAsBackend();
    backend.Script("ForgotPassword.php", FixtureReply::Ok("OK"));
    platform::Preferences::SetString("pnkn", "Rex");
    // Stored with capitals on purpose: the request has to carry the lower-cased form.
    platform::Preferences::SetString("mail", "Rex@Example.ORG");
    menu->ForgotPassword();
    // Game time stands still while the request is on its way, as the time step is zero.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("ForgotPassword.php") == 1; }, 10, 0.0f));
    auto request = backend.Requests("ForgotPassword.php")[0];
    EXPECT_EQ(request.Field("ni"), "Rex");
    // The nick travels as plain text but the mail enciphered, and it is the lower-cased address
    // that opens it again.
    EXPECT_EQ(BackendFixture::Decipher("rex@example.org", request.Field("mail")), "rex@example.org");
}

// Only a second tap within 0.8 s of the one before toggles the label.
TEST_F(MenuManagerServicesTest, FrameRateLabelTogglesOnADoubleTap) {
    // Puts the first tap well over 0.8 s after the start, so that it counts as a single one.
    RunFor(1.0);
    engine::SceneObject* label = menu->fpsText.Get();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->ActiveSelf());
    Tap("FPSArea_Canvas/FPSArea");
    EXPECT_FALSE(label->ActiveSelf());
    RunFor(0.5);
    Tap("FPSArea_Canvas/FPSArea");
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_TRUE(menu->FPSShowNow);
    // The pause breaks the chain: the next tap is a first one again, and the one right after it
    // completes the pair and hides the label.
    RunFor(1.0);
    Tap("FPSArea_Canvas/FPSArea");
    EXPECT_TRUE(label->ActiveSelf());
    Tap("FPSArea_Canvas/FPSArea");
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_FALSE(menu->FPSShowNow);
}

TEST_F(MenuManagerServicesTest, EmitterSizesFollowTheCameraAspect) {
    // The expected factor is the new aspect over 1.6, here 2.0 / 1.6 = 1.25.
    engine::FindObject("2DCamera")->GetComponent<engine::Camera>()->Aspect(2.0f);
    std::vector<engine::ParticleSystem*> emitters;
    for (engine::SceneObject* obj : engine::FindGameObjectsWithTag("UIEmitters"))
        for (engine::ParticleSystem* p : obj->GetComponents<engine::ParticleSystem>()) emitters.push_back(p);
    ASSERT_FALSE(emitters.empty());
    // The sizes are changed in place, so the starting values have to be kept to compare against.
    std::vector<float> before;
    for (auto* p : emitters) before.push_back(p->main.startSize);
    menu->SetEmitterSize();
    for (size_t i = 0; i < emitters.size(); ++i) EXPECT_FLOAT_EQ(emitters[i]->main.startSize, before[i] * 2.0f / 1.6f);
    // Without the 2D camera nothing changes.
    engine::FindObject("2DCamera")->SetActive(false);
    menu->SetEmitterSize();
    // Still 1.25 times the first size. Had the second call scaled again, it would be 1.5625 times.
    for (size_t i = 0; i < emitters.size(); ++i) EXPECT_FLOAT_EQ(emitters[i]->main.startSize, before[i] * 2.0f / 1.6f);
}

TEST_F(MenuManagerServicesTest, ChatTabsShowOnePaneAndHighlightOneLabel) {
    ASSERT_GE(menu->ChatPanels.size(), 2u);
    const std::string chosen = menu->ChatPanels[1]->Name();
    menu->SetChatPanelActive(chosen);
    for (const auto& pane : menu->ChatPanels) EXPECT_EQ(pane->ActiveSelf(), pane->Name() == chosen) << pane->Name();

    auto tabs = engine::FindGameObjectsWithTag("TabTextChat");
    ASSERT_GE(tabs.size(), 2u);
    // A colour with four different parts shows that the highlight replaces the alpha alone: 0.7
    // becomes 1, while red and blue stay.
    tabs[1]->GetComponent<engine::Text>()->color = engine::Color(0.2f, 0.4f, 0.6f, 0.7f);
    menu->SetTextAlphaChat(tabs[1]->Name());
    for (engine::SceneObject* tab : tabs)
        EXPECT_FLOAT_EQ(tab->GetComponent<engine::Text>()->color.a, tab == tabs[1] ? 1.0f : 0.5f) << tab->Name();
    const engine::Color kept = tabs[1]->GetComponent<engine::Text>()->color;
    EXPECT_FLOAT_EQ(kept.r, 0.2f);
    EXPECT_FLOAT_EQ(kept.b, 0.6f);
}

TEST_F(MenuManagerServicesTest, HideOrLoadPanelSetsTheNamedAnimatorsState) {
    engine::SceneObject& panel = engine::SceneObject::Create("SomePanel");
    auto& animator = panel.AddComponent<engine::Animator>();
    menu->HideOrLoadPanel("SomePanel", 1);
    EXPECT_EQ(animator.GetInteger("State"), 1);
    menu->HideOrLoadPanel("SomePanel", 0);
    EXPECT_EQ(animator.GetInteger("State"), 0);
    // An unknown name has to be passed over quietly, as there is no animator to set.
    menu->HideOrLoadPanel("NoSuchPanel", 1);
}

TEST_F(MenuManagerServicesTest, RatingInfoAndGunControllerOfferOpenTheSystemMessageWindow) {
    menu->ShowVRInfo();
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->VRInfoLabel.Get(), nullptr);
    EXPECT_TRUE(window->VRInfoLabel->ActiveSelf());
    // Both messages share one window, so showing the offer also has to put the rating info away.
    menu->OnClickSetupBlaster();
    ASSERT_NE(window->SetupBlaster.Get(), nullptr);
    EXPECT_TRUE(window->SetupBlaster->ActiveSelf());
    EXPECT_FALSE(window->VRInfoLabel->ActiveSelf());
}

} // namespace
} // namespace zv::test
