/*
 * Follows the way from the device language and the player's translation choice to the text on a
 * label. Locale turns the device setting into a language, TranslationList picks a string by id for
 * the chosen translation, and TranslateManager puts it into the Text on its own object. Tests
 * change the setting or the choice between steps to show which values are read again on each call
 * and which stay as first read.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "core/Locale.h"
#include "core/TranslateManager.h"
#include "core/TranslationList.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/presentation/Graphic.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv {
namespace {

using engine::SceneObject;

class LocalizationTest : public test::EngineTest {
protected:
    // The id of a text is its index. The Russian list is one entry shorter than the English one,
    // which gives id 2 an English text without a Russian counterpart.
    TranslationList& MakeList() {
        auto& list = SceneObject::Create("TranslationList").AddComponent<TranslationList>();
        list.EN = {"PLAY", "GARAGE", "CHAT"};
        list.RU = {"\u0418\u0413\u0420\u0410\u0422\u042C", "\u0413\u0410\u0420\u0410\u0416"};
        return list;
    }
};

TEST_F(LocalizationTest, SystemLanguageResolvesToItsLanguageAndVoices) {
    // Voices do not simply follow the language: Belarusian gets the Russian ones, Ukrainian does
    // not. A device name without a match gives Unknown.
    struct Case {
        const char* device;
        SystemLanguage language;
        bool russianVoices;
    };
    const Case cases[] = {
        {"English", SystemLanguage::English, false},     {"Russian", SystemLanguage::Russian, true},
        {"Belarusian", SystemLanguage::Belarusian, true}, {"Ukrainian", SystemLanguage::Ukrainian, false},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional, false},
        {"Klingon", SystemLanguage::Unknown, false},
    };
    for (const Case& c : cases) {
        engine::Settings::Set("system-language", c.device);
        EXPECT_EQ(Locale::GetSystemLanguage(), c.language) << c.device;
        // A separate Locale with its language set by hand tests the choice of voices apart from
        // the device setting and leaves the shared instance alone.
        Locale probe;
        probe.UserLanguage(c.language);
        EXPECT_EQ(probe.IsRussianVoices(), c.russianVoices) << c.device;
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Unknown system language \"Klingon\""));
    EXPECT_EQ(Locale::Name(SystemLanguage::SerboCroatian), "SerboCroatian");
    // A number outside the named languages must still give a printable name.
    EXPECT_EQ(Locale::Name(static_cast<SystemLanguage>(77)), "Unknown");
}

TEST_F(LocalizationTest, LocaleKeepsTheLanguageOfItsCreation) {
    engine::Settings::Set("system-language", "German");
    // The setting has to be in place before this call, because the instance keeps the language it
    // finds when it is created. GetSystemLanguage reads the setting anew, so the two differ after
    // the change below.
    Locale& locale = Locale::Instance();
    engine::Settings::Set("system-language", "French");
    EXPECT_EQ(locale.UserLanguage(), SystemLanguage::German);
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::French);
    EXPECT_EQ(&Locale::Instance(), &locale);
}

TEST_F(LocalizationTest, InterfaceTextsResolveInBothLanguages) {
    TranslationList& list = MakeList();
    ASSERT_EQ(TranslationList::Instance(), &list);
    struct Case {
        const char* translation;
        const char* text;
    };
    // The match is exact and case-sensitive. Lower case "ru", an empty choice and an unlisted
    // language end up with English.
    const Case cases[] = {{"RU", "\u0418\u0413\u0420\u0410\u0422\u042C"}, {"EN", "PLAY"}, {"ru", "PLAY"},
                          {"", "PLAY"}, {"DE", "PLAY"}};
    for (const Case& c : cases) {
        PropertiesManager::Translation(c.translation);
        EXPECT_EQ(list.GetStringByID(0), c.text) << c.translation;
    }
}

TEST_F(LocalizationTest, UnknownIdFallsBackWithoutACrash) {
    TranslationList& list = MakeList();
    PropertiesManager::Translation("RU");
    // Russian has entries 0 and 1, so id 2 falls back to the English text. Ids 99 and -1 lie
    // outside both lists and give an empty string.
    EXPECT_EQ(list.GetStringByID(2), "CHAT");
    EXPECT_EQ(list.GetStringByID(99), "");
    EXPECT_EQ(list.GetStringByID(-1), "");
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "TranslationList: no text 99 for RU"));
}

TEST_F(LocalizationTest, LabelsTranslateOnceOnTheirFirstFrame) {
    // A returning player: a first start would begin with a fresh profile.
    platform::Preferences::SetString("pnkn", "Rex");
    DaoManagerEncrypted().WriteString("psw", "rex-password");
    // The choice must be made before the scene loads, since the labels read it just once.
    PropertiesManager::Translation("RU");
    // The texts come from the loaded scene here, as MakeList is not called.
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(2);
    SceneObject* label = engine::FindObject("BottomPanel/btnPlay/PlayLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "\u0418\u0413\u0420\u0410\u0422\u042C");
    // A later change of language is not followed.
    PropertiesManager::Translation("EN");
    RunFrames(2);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "\u0418\u0413\u0420\u0410\u0422\u042C");
}

TEST_F(LocalizationTest, LabelWithoutTextOrSceneWithoutListStaysAsItIs) {
    SceneObject& bare = SceneObject::Create("Bare");
    // No TranslationList exists in this test. The first object also lacks a Text, which must
    // neither fail nor cause one to be added.
    bare.AddComponent<TranslateManager>().TranslationID = 1;
    SceneObject& labelObj = SceneObject::Create("Label");
    auto& text = labelObj.AddComponent<engine::Text>();
    text.SetText("as made");
    labelObj.AddComponent<TranslateManager>().TranslationID = 1;
    RunFrames(1);
    EXPECT_EQ(text.GetText(), "as made");
    // The missing list is reported in the log, while the label keeps the text it had.
    EXPECT_TRUE(log->ContainsSubstring("TranslationList.instance is null!"));
    EXPECT_EQ(bare.GetComponent<engine::Text>(), nullptr);
}

} // namespace
} // namespace zv
