/*
 * Checks how the announcer picks one voice list by the language property and which clips a group
 * then sends to that list's audio source. Some tests load the menu scene and use its announcer,
 * others build a small one by hand so that list order, indicators and samples are known. Results
 * are read back from the source, through the clip names in play order or the play count. The
 * language and the voice-message switch are static properties, so a test sets them before the call
 * they are meant to affect.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "EngineTest.h"
#include "content/AudioClips.h"
#include "core/AudioController.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

class AudioControllerTest : public test::EngineTest {
protected:
    // A hand-made announcer: one list per indicator, each with its own source and one group.
    AudioController& MakeAnnouncer(const std::vector<std::string>& indicators) {
        SceneObject& manager = SceneObject::Create("AudioManager");
        auto& controller = manager.AddComponent<AudioController>();
        // Lists are appended in the order of the indicators, so AudioLists[i] belongs to
        // indicators[i]. The tests below index by that, and indicators with spaces or near
        // duplicates are stored just as they come.
        for (const std::string& indicator : indicators) {
            SceneObject& obj = SceneObject::Create("List");
            obj.GetTransform().SetParent(&manager.GetTransform(), false);
            auto& list = obj.AddComponent<AudioList>();
            auto& source = obj.AddComponent<AudioSource>();
            list.LanguageIndicator = indicator;
            list.MainSource = &source;
            auto& group = obj.AddComponent<AudioGroup>();
            // The sample name carries the indicator untrimmed, so a played clip tells which list
            // has spoken. Only Welcome is given a group here.
            group.Samples = {Clip("sample-" + indicator)};
            list.Welcome = &group;
            controller.AudioLists.emplace_back(&list);
        }
        return controller;
    }
    // Built in memory with a length of 1.0, so the hand-made announcers need no audio asset.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) { return std::make_shared<AudioClip>(name, 1.0f); }
    static std::vector<std::string> Shots(const AudioSource& source) {
        std::vector<std::string> names;
        for (auto& shot : source.OneShots()) names.push_back(shot.clip->name);
        return names;
    }
};

TEST_F(AudioControllerTest, EachOccasionPlaysItsLineInTheChosenVoiceLanguage) {
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(1);
    AudioController* announcer = AudioController::Instance();
    ASSERT_NE(announcer, nullptr);
    using Play = void (AudioController::*)();
    // Entry i must stand for the same occasion as entry i of AnnouncerOccasions, because the loop
    // compares the clip name with the occasion name by index. A new occasion has to go into the
    // same position in both.
    const std::vector<Play> plays = {
        &AudioController::PlayWelcome, &AudioController::PlayAccountManagement, &AudioController::PlayOptions,
        &AudioController::PlaySelectVehicle, &AudioController::PlayCompareVehicle,
        &AudioController::PlayScreenshotTaken, &AudioController::PlayUpgradeComplete,
        &AudioController::PlayStatistics, &AudioController::PlayNewAchievement, &AudioController::PlayThankYou,
        &AudioController::PlayCommCenter, &AudioController::PlayCongratulations, &AudioController::PlaySystemMessage,
        &AudioController::PlayStart, &AudioController::PlayLetsGo, &AudioController::PlayKilledEnemy,
        &AudioController::PlayEnemySightedLoaded, &AudioController::PlayVehicleScoreIs70Loades,
        &AudioController::PlayWeAreHitLoaded, &AudioController::PlayhpLeft50, &AudioController::PlayhpLeft30,
        &AudioController::PlayEnemyFlagStolen, &AudioController::PlayFriendlyFlagStolen,
        &AudioController::PlayMoveFlagFromVehicleToVehicle, &AudioController::PlayFlagReturned,
        &AudioController::PlayEnemyFlagCaptured, &AudioController::PlayFriendFlagCaptured,
        &AudioController::PlayOurBaseStolenStart, &AudioController::PlayEnemyBaseStolenStart,
        &AudioController::PlayAsteroidsIncoming, &AudioController::PlayMeteorstormIncoming,
        &AudioController::PlayVictory, &AudioController::PlayVictoryWithFlag, &AudioController::PlayDefeat,
        &AudioController::PlayDefeatWithFlag};
    const auto& occasions = content::AnnouncerOccasions();
    // Stops the test here on unequal lengths, since the loop runs over plays and would otherwise
    // read past the end of occasions.
    ASSERT_EQ(plays.size(), occasions.size());
    for (const std::string& language : content::VoiceLanguages()) {
        PropertiesManager::Language(language);
        AudioList* list = announcer->GetCurrentAudioList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LanguageIndicator, language);
        for (size_t i = 0; i < plays.size(); ++i) {
            // The source keeps its earlier shots, so the clips of this call begin at this index.
            const size_t before = list->MainSource->OneShots().size();
            (announcer->*plays[i])();
            auto shots = Shots(*list->MainSource);
            // More than one new clip is allowed, as PlayStart adds a jingle after its voice line.
            // The first new clip has to be the line itself, and the assertion guards the index
            // used to read it.
            ASSERT_GT(shots.size(), before) << language << " " << occasions[i];
            EXPECT_EQ(shots[before], occasions[i]) << language;
        }
    }
    // The other voices stayed silent while one spoke.
    PropertiesManager::Language("female");
    // This list may already have spoken in the loop above, so its silence is an unchanged count
    // and not a count of zero.
    const int otherShots = announcer->AudioLists[1]->MainSource->PlayCount();
    announcer->PlayVictory();
    EXPECT_EQ(announcer->AudioLists[1]->MainSource->PlayCount(), otherShots);
}

TEST_F(AudioControllerTest, VoiceMessagesOffPlayOnlyTheClipsWithoutVoiceOptions) {
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(1);
    PropertiesManager::Language("EN");
    PropertiesManager::IsVoiceMesagesEnabled(false);
    AudioList* list = AudioController::Instance()->GetCurrentAudioList();
    AudioController::Instance()->PlayStart();
    AudioController::Instance()->PlayVictory();
    // PlayStart loses its voice line but keeps the jingle, while PlayVictory adds nothing at all.
    EXPECT_EQ(Shots(*list->MainSource), std::vector<std::string>{"BattleStart"});
    PropertiesManager::IsVoiceMesagesEnabled(true);
    AudioController::Instance()->PlayStart();
    // The first entry is left from the call with voice messages off. The second PlayStart adds the
    // voice line and then the jingle, in that order.
    EXPECT_EQ(Shots(*list->MainSource), (std::vector<std::string>{"BattleStart", "Start", "BattleStart"}));
}

TEST_F(AudioControllerTest, ListIsChosenByTrimmedCaseSensitiveIndicatorFirstMatchWinning) {
    // The indices are 0 for "female", 1 for " EN ", 2 for "EN" and 3 for "RUS". Language "EN" must
    // give 1: the padded indicator is trimmed before the comparison and stands ahead of the exact
    // one at 2. "en" finds nothing because case counts.
    AudioController& announcer = MakeAnnouncer({"female", " EN ", "EN", "RUS"});
    struct Case {
        std::string language;
        int list;  // -1: none
    };
    const Case cases[] = {{"EN", 1}, {"en", -1}, {"RUS", 3}, {"DE", -1}, {"female", 0}};
    for (const Case& c : cases) {
        PropertiesManager::Language(c.language);
        // The -1 has to be sorted out before the cast, as it would turn into a huge index.
        AudioList* expected = c.list < 0 ? nullptr : announcer.AudioLists[static_cast<size_t>(c.list)].Get();
        EXPECT_EQ(announcer.GetCurrentAudioList(), expected) << c.language;
    }
    // Without a matching list the announcer is silent, and nothing fails.
    PropertiesManager::Language("en");
    announcer.PlayWelcome();
    for (auto& list : announcer.AudioLists) EXPECT_EQ(list->MainSource->PlayCount(), 0);
    // A change of voice counts from the next line on.
    PropertiesManager::Language("RUS");
    announcer.PlayWelcome();
    EXPECT_EQ(Shots(*announcer.AudioLists[3]->MainSource), std::vector<std::string>{"sample-RUS"});
}

TEST_F(AudioControllerTest, GroupPlaysItsSingleSampleWithOneOfTheAlternatives) {
    AudioController& announcer = MakeAnnouncer({"female"});
    PropertiesManager::Language("female");
    AudioList& list = *announcer.AudioLists[0];
    AudioGroup& group = *list.Welcome;
    group.SecondSamples = {Clip("alt1"), Clip("alt2"), Clip("alt3")};
    std::set<std::string> picked;
    // If the three alternatives are equally likely, the chance that 60 draws miss one of them is
    // about 3 * (2/3)^60, far below one in a billion, so the set comparison below is stable in
    // practice.
    for (int i = 0; i < 60; ++i) {
        const size_t before = list.MainSource->OneShots().size();
        announcer.PlayWelcome();
        auto shots = Shots(*list.MainSource);
        ASSERT_EQ(shots.size(), before + 2);
        // The main sample comes first and the drawn alternative second.
        EXPECT_EQ(shots[before], "sample-female");
        picked.insert(shots[before + 1]);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"alt1", "alt2", "alt3"}));

    // Two main samples and nothing else: nothing plays.
    group.Samples = {Clip("a"), Clip("b")};
    group.SecondSamples.clear();
    // Holds the plays of the loop above, so the checks for silence compare with this value.
    const int count = list.MainSource->PlayCount();
    announcer.PlayWelcome();
    EXPECT_EQ(list.MainSource->PlayCount(), count);
    // An empty group field or a list without a source is silent too.
    list.Options = {};
    announcer.PlayOptions();
    list.MainSource = {};
    announcer.PlayWelcome();
    // The list's own field is empty by now, so the source is reached as a component of the same
    // object.
    EXPECT_EQ(announcer.AudioLists[0]->GetComponent<AudioSource>()->PlayCount(), count);
}

TEST_F(AudioControllerTest, NoAudioManagerObjectMeansNoAnnouncer) {
    EXPECT_EQ(AudioController::Instance(), nullptr);
    AudioController& announcer = MakeAnnouncer({"female"});
    EXPECT_EQ(AudioController::Instance(), &announcer);
    engine::Destroy(&announcer.GetGameObject());
    // The destroyed object gets one frame to go before the lookup is repeated. Instance has to
    // follow the scene and must not hand out an announcer that is gone.
    RunFrames(1);
    EXPECT_EQ(AudioController::Instance(), nullptr);
}

} // namespace
} // namespace zv
