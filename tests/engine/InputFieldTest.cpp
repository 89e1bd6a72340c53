/*
 * Exercises a text field by setting its text from code, by typing into it directly and by
 * injecting keyboard input over frames. The field holds the real text and writes what may be seen
 * into a child label, which the tests read back. Typing reaches a field only while it has focus,
 * so tests that type activate it first, and at most one field holds the focus.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"

using namespace zv::engine;

namespace {
class InputFieldTest : public zv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& o = SceneObject::Create("InputNick");
        field = &o.AddComponent<InputField>();
        SceneObject& label = SceneObject::Create("Text");
        label.GetTransform().SetParent(&o.GetTransform());
        text = &label.AddComponent<Text>();
        // This link makes the field show its text in the label. Without it the checks on text
        // would find nothing.
        field->textComponent = Ref<Text>(text);
    }
    InputField* field = nullptr;
    Text* text = nullptr;
};
} // namespace

TEST_F(InputFieldTest, TypingStopsAtTheLimitCountedInCodeUnits) {
    struct Case {
        const char* typed;
        const char* kept;
        // The result expected from TypeText: false as soon as part of the typed text is dropped.
        bool allTaken;
    };
    // The limit is 12. In the last row "Ace" takes 3 units and two emoji take 4, which leaves room
    // for 5 of the 6 exclamation marks.
    const Case cases[] = {
        {"Tankist12345", "Tankist12345", true},
        {"Tankist123456", "Tankist12345", false},
        {"Танкист12345X", "Танкист12345", false},      // a Cyrillic letter counts one
        {"Ace\xF0\x9F\x98\x80\xF0\x9F\x98\x80!!!!!!", "Ace\xF0\x9F\x98\x80\xF0\x9F\x98\x80!!!!!", false},  // emoji count two
    };
    for (const Case& c : cases) {
        // Empties the field first, or the text kept from the case before would use up the limit.
        field->SetText("");
        field->CharacterLimit(12);
        field->ActivateInputField();
        EXPECT_EQ(field->TypeText(c.typed), c.allTaken) << c.typed;
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
        EXPECT_EQ(text->GetText(), c.kept);
    }
}

TEST_F(InputFieldTest, TextSetByCodeIsCutWithoutSplittingACharacter) {
    field->CharacterLimit(4);
    // "ab" and the emoji fill the 4 units exactly, so only "xyz" is cut.
    field->SetText("ab\xF0\x9F\x98\x80xyz");
    EXPECT_EQ(field->GetText(), "ab\xF0\x9F\x98\x80");
    // After "abc" one unit is left and the emoji needs two, so it goes as a whole rather than
    // leaving half a character.
    field->SetText("abc\xF0\x9F\x98\x80");
    EXPECT_EQ(field->GetText(), "abc");
    // Lowering the limit also cuts the text already held.
    field->CharacterLimit(2);
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, PasswordNeverReachesTheLabel) {
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("пароль1");
    EXPECT_EQ(field->GetText(), "пароль1");
    // One star for each of the 7 characters, not for each of the 13 bytes that the text takes in
    // UTF-8.
    EXPECT_EQ(text->GetText(), "*******");
    EXPECT_TRUE(field->IsPassword());
}

TEST_F(InputFieldTest, TypedTextReachesTheFocusedFieldAndReturnSubmits) {
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Input::InjectInputString("hi");
    RunFrames(2);
    EXPECT_EQ(field->GetText(), "");  // not focused
    field->ActivateInputField();
    // Text, Backspace and Return each get a frame of their own, so their order is certain. "hi"
    // arrives in one frame and gives one change, not one for each letter.
    Input::InjectInputString("hi");
    RunFrames(1);
    Input::InjectKeyTap(KeyCode::Backspace);
    RunFrames(1);
    Input::InjectKeyTap(KeyCode::Return);
    RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"hi", "h"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"h"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field->Interactable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->TypeText("x"));
}

// A form of two fields: the tap on the second takes the keyboard from the first, so that the
// second's text never lands in the first as well.
TEST_F(InputFieldTest, FocusingAFieldTakesTheKeyboardFromTheFieldFocusedBefore) {
    InputField& tag = SceneObject::Create("InputTag").AddComponent<InputField>();
    field->ActivateInputField();
    Input::InjectInputString("Steel Bears");
    RunFrames(1);
    // Focus moves at once, before another frame runs, so the next injected text has a single
    // receiver.
    tag.ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    Input::InjectInputString("STB");
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "Steel Bears");
    EXPECT_EQ(tag.GetText(), "STB");
}
