/*
 * Follows a ChatMessage from its raw line text to the coloured display string and to its row in
 * the ban list. The text is split into a trimmed login and content, the login's characters give
 * the colour, and GetMessage joins them and replaces angle brackets. Whether a line counts as a
 * system line depends on how it was made, not on its login. The later tests build a small scene,
 * in which GetMessageForBanScene reaches the list through its controller, appends a BanItem and
 * resizes the parent.
 */
#include "chat/ChatMessage.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "chat/BanItemCollection.h"
#include "chat/BanMessageCollectionController.h"
#include "chat/StaticIdentifiers.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace zv {
namespace {

// Held as a std::string so that a literal can be joined to it with +, which two literals would not
// allow.
const std::string kSep = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;

// Only a text of exactly two pieces is accepted. One or three pieces leave both login and content
// empty, while an empty first piece still keeps the content, as with "orphan".
TEST(ChatMessageTest, LineTextSplitsIntoTrimmedLoginAndContent) {
    struct Case {
        std::string text, login, content;
    } cases[] = {
        {"pilot" + kSep + "  hello  ", "pilot", "hello"},
        {" System " + kSep + "hi", "System", "hi"},
        {"a" + kSep + "b" + kSep + "c", "", ""},  // three pieces
        {"no separator", "", ""},                  // one piece
        {kSep + "orphan", "", "orphan"},           // empty login piece
        {"", "", ""},
    };
    for (const Case& c : cases) {
        ChatMessage line(c.text);
        EXPECT_EQ(line.Login(), c.login) << c.text;
        EXPECT_EQ(line.Content(), c.content) << c.text;
        EXPECT_FALSE(line.IsSystemMessage()) << c.text;
    }
    ChatMessage two(" Tank42\t", " hi\n");
    EXPECT_EQ(two.Login(), "Tank42");
    EXPECT_EQ(two.Content(), "hi");
}

// The characters at the start, at index length/2 and at the end each give one colour pair. In
// "Tank42" these are t, k and 2, hence c2, a3 and e0, followed by a fixed ff. A single "x" serves
// as all three.
TEST(ChatMessageTest, LoginColoursFollowFirstMiddleAndLastCharacter) {
    // Literals are split after a hex escape where a letter such as c or b follows, because it
    // would otherwise be read as a further hex digit.
    struct Case {
        std::string login, colour;
    } cases[] = {
        {"Tank42", "#c2a3e0ff"},
        {"abc", "#808387ff"},
        {"x", "#cfcfcfff"},
        {"TANK42", "#c2a3e0ff"},                          // lower-cased first
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "#808080ff"},  // Cyrillic: every letter outside a to z
        {"\xD0\x98\xD0\x98" "cd", "#80878aff"},             // the middle counts characters, not bytes
        {"9_0", "#ff80d9ff"},
        {"", "#808080ff"},  // never asked by a display, but no reading past an empty login
    };
    for (const Case& c : cases) EXPECT_EQ(ChatMessage::GetColorByLogin(c.login), c.colour) << c.login;
    EXPECT_EQ(ChatMessage::GetColorByAlpha(U'm'), "aa");
    EXPECT_EQ(ChatMessage::GetColorByAlpha(U'9'), "ff");
    EXPECT_EQ(ChatMessage::GetColorByAlpha(U' '), "80");
}

// An ordinary line colours only the login, a system line is yellow as a whole, and both end in a
// newline. Without a login the result is empty even if there is content.
TEST(ChatMessageTest, DisplayColoursTheLoginAndOnlyOwnSystemLinesAreYellow) {
    struct Case {
        ChatMessage line;
        std::string shown;
        bool system;
    } cases[] = {
        {ChatMessage("Tank42", "hi"), "<color=#c2a3e0ff>Tank42</color> : hi\n", false},
        {ChatMessage::SystemLine(" hi "), "<color=yellow>System : hi</color>\n", true},
        // Outside lines named "System" are ordinary lines, from either constructor.
        {ChatMessage("System", "hi"), "<color=#bec2aaff>System</color> : hi\n", false},
        {ChatMessage("System" + kSep + "hi"), "<color=#bec2aaff>System</color> : hi\n", false},
        {ChatMessage("system", "hi"), "<color=#bec2aaff>system</color> : hi\n", false},
        // Markup from outside is neutralised, in the login and in the text.
        {ChatMessage("<b>Bob", "<color=red>x</color>"),
         "<color=#808383ff>\xE2\x80\xB9" "b\xE2\x80\xBA" "Bob</color> : \xE2\x80\xB9" "color=red\xE2\x80\xBA" "x"
         "\xE2\x80\xB9/color\xE2\x80\xBA\n",
         false},
        // No login: nothing to show, and no colour is asked for.
        {ChatMessage(), "", false},
        {ChatMessage(kSep + "orphan"), "", false},
        {ChatMessage("no separator"), "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line.GetMessage(), c.shown) << c.line.Login();
        EXPECT_EQ(c.line.IsSystemMessage(), c.system) << c.line.Login();
    }
}

// The kind is checked apart from equality, because a login of "System" does not reveal it and a
// copy that lost the flag would be displayed differently.
TEST(ChatMessageTest, CopyKeepsLoginContentAndKind) {
    ChatMessage own = ChatMessage::SystemLine("diagnostic");
    ChatMessage outside("System", "spoof");
    ChatMessage ownCopy(own);
    ChatMessage outsideCopy(outside);
    EXPECT_EQ(ownCopy, own);
    EXPECT_TRUE(ownCopy.IsSystemMessage());
    EXPECT_EQ(outsideCopy, outside);
    EXPECT_FALSE(outsideCopy.IsSystemMessage());
}

// Builds a manager object with the collection and the controller, and a parent whose position has
// a different number on each axis, so that a mixed-up axis shows. The pointers refer to components
// held by the scene objects; the fixture frees none of them.
class BanSceneRowTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& manager = engine::SceneObject::Create("Manager");
        collection = &manager.AddComponent<BanItemCollection>();
        engine::SceneObject& parentObject = engine::SceneObject::Create("BanParent");
        parent = &parentObject.AddComponent<engine::RectTransform>();
        label = &parentObject.AddComponent<engine::Text>();
        parent->GetTransform().SetLocalPosition({7, 40, 3});
        engine::Resources::Register("Test/BanRow", [](engine::SceneObject& row) {
            // The row height of 100 is the step by which the tests expect rows to be stacked.
            row.AddComponent<engine::RectTransform>().SizeDelta({300, 100});
            row.AddComponent<BanItem>();
        });
        controller = &manager.AddComponent<BanMessageCollectionController>();
        controller->BanParent = parent;
        controller->BanMessageTemplate = engine::Resources::Load("Test/BanRow");
        controller->MinX = 1;
        controller->MinY = 2;
        controller->MaxX = -3;
        controller->MaxY = -4;
    }
    BanItemCollection* collection = nullptr;
    BanMessageCollectionController* controller = nullptr;
    engine::RectTransform* parent = nullptr;
    engine::Text* label = nullptr;
};

// Row i sits at y = 100 * i, so the three rows are at 0, 100 and 200, with x at 0 and z at the
// parent's 3. With two rows present before the third, the parent becomes 2 * 100 = 200 high and
// keeps its own y of 40. The label goes off once rows exist.
TEST_F(BanSceneRowTest, RowsStackUpwardsInArrivalOrder) {
    ChatMessage("Ada" + kSep + " first ").GetMessageForBanScene(0);
    ChatMessage("Bob", "second").GetMessageForBanScene(1);
    ChatMessage("Cyd", "third").GetMessageForBanScene(2);
    ASSERT_EQ(collection->BanItems.size(), 3u);
    const char* nicks[] = {"Ada", "Bob", "Cyd"};
    for (int i = 0; i < 3; ++i) {
        BanItem* item = collection->BanItems[i];
        EXPECT_EQ(item->Nick, nicks[i]);
        EXPECT_EQ(item->GetTransform().Parent(), &parent->GetTransform());
        EXPECT_EQ(item->GetTransform().LocalPosition(), engine::Vector3(0, 100.0f * i, 3));
    }
    EXPECT_EQ(collection->BanItems[0]->Message, "first");
    // The height counts the rows there were before the last one.
    EXPECT_FLOAT_EQ(parent->SizeDelta().y, 200.0f);
    EXPECT_FLOAT_EQ(parent->GetTransform().LocalPosition().y, 40.0f);
    EXPECT_FALSE(label->Enabled());
}

TEST_F(BanSceneRowTest, ListHeightStopsAtItsCeiling) {
    ChatMessage("Ada", "seed").GetMessageForBanScene(0);
    ASSERT_EQ(collection->BanItems.size(), 1u);
    BanItem* seed = collection->BanItems[0];
    // Repeats one real row 200 times instead of building 200. At 100 each they would ask for
    // 20000, so the height must stop at 13300 while the new row is still added.
    collection->BanItems.assign(200, seed);
    ChatMessage("Bob", "late").GetMessageForBanScene(200);
    EXPECT_FLOAT_EQ(parent->SizeDelta().y, 13300.0f);
    EXPECT_EQ(collection->BanItems.size(), 201u);
}

TEST_F(BanSceneRowTest, NothingHappensWithoutTheListController) {
    // A frame is run after Destroy so that the controller is gone when the message looks for it.
    // The pointer must not be used from here on.
    engine::Destroy(controller);
    RunFrames(1);
    ChatMessage("Ada", "hi").GetMessageForBanScene(0);
    EXPECT_TRUE(collection->BanItems.empty());
    EXPECT_TRUE(label->Enabled());
}

} // namespace
} // namespace zv
