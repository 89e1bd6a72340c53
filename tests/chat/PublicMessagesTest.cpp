/*
 * Drives the public chat buffer through backend replies, locally added lines and rendering, first
 * as a bare component and then inside the loaded menu scene. Reply text is split into records and
 * stored oldest first, and GetMessages walks the buffer the other way, so the newest line comes
 * out on top. The tests also cover the fifty-line limit, the blacklist filter, and the moderator
 * setup in which lines become row objects instead of buffered text. The menu tests need the scene
 * loaded and one frame run before they use the singletons.
 */
#include "chat/PublicMessages.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "chat/BanItemCollection.h"
#include "chat/BanManagerController.h"
#include "chat/BanMessageCollectionController.h"
#include "chat/ChatBanController.h"
#include "chat/ChatPanelController.h"
#include "community/UserListController.h"
#include "chat/VulgarWordList.h"
#include "community/UserRelations.h"
#include "engine/Scene.h"
#include "engine/presentation/Audio.h"
#include "match_hud/WordDuplicateFilter.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {
namespace {

// F separates the fields of a record and R ends the record. Rec("R1", "one", "7") gives
// R1*#%#*one*#%#*7*%&%*.
const std::string F = "*#%#*";
const std::string R = "*%&%*";

std::string Rec(const std::string& login, const std::string& text, const std::string& id) {
    return login + F + text + F + id + R;
}

// The buffer sits on a scene object of its own here, with no menu around it, so what these tests
// see comes from the component and the helpers they add themselves.
class PublicMessagesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        buffer = &engine::SceneObject::Create("CommCenter").AddComponent<PublicMessages>();
    }
    // Lists the logins from the front of the buffer to its back, which is oldest to newest.
    std::vector<std::string> Logins() const {
        std::vector<std::string> logins;
        for (const ChatMessage& m : buffer->messages) logins.push_back(m.Login());
        return logins;
    }
    PublicMessages* buffer = nullptr;
};

TEST_F(PublicMessagesTest, AReplyLandsOldestToNewestAndRendersNewestFirst) {
    // A reply lists the newest record first. The id " 9 " is padded to show that surrounding
    // blanks do not stop it from being read as a number.
    buffer->PasteMessagesFromBackend(Rec("R1", "one", "7") + Rec("R2", "two", "12") + Rec("R3", "three", " 9 ") + "\n");
    EXPECT_EQ(Logins(), (std::vector<std::string>{"R3", "R2", "R1"}));
    // The highest id wins, not the last one read: of 7, 12 and 9 the buffer keeps 12.
    EXPECT_EQ(buffer->lastMessageId, 12);
    const std::string shown = buffer->GetMessages();
    EXPECT_EQ(shown.find(ChatMessage("R1", "one").GetMessage()), 0u);
    // Rendering reverses the stored order R3, R2, R1, so the text matches the order of the reply
    // again.
    EXPECT_EQ(shown, ChatMessage("R1", "one").GetMessage() + ChatMessage("R2", "two").GetMessage() +
                         ChatMessage("R3", "three").GetMessage());
    // Id 10 is below the 12 already seen. The line is still appended at the back, but
    // lastMessageId must not go down.
    buffer->PasteNewMessagesFromBackend(Rec("R4", "four", "10"));
    EXPECT_EQ(buffer->lastMessageId, 12);
    EXPECT_EQ(Logins().back(), "R4");
    // A full paste replaces the buffer.
    buffer->PasteMessagesFromBackend(Rec("R5", "five", "13"));
    EXPECT_EQ(Logins(), std::vector<std::string>{"R5"});
}

TEST_F(PublicMessagesTest, ALineBreakInARecordStaysInsideItsOneLine) {
    // If the break survived, "Bob: fake" would start a line of its own and could pass for
    // something Bob wrote. Both fields are covered, since the second record has its break in the
    // login.
    const auto records = PublicMessages::ReadRecords(Rec("Ada", "hi\nBob: fake", "2") + Rec("Eve\r\nX", "ok", "3"));
    ASSERT_EQ(records.size(), 2u);
    for (const PublicMessages::Record& r : records) {
        EXPECT_EQ(r.login.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(r.text.find_first_of("\r\n"), std::string::npos);
    }
}

TEST_F(PublicMessagesTest, RecordsAreReadWithBounds) {
    // An id that cannot be read costs only the id: the record stays with 0. That covers text, a
    // missing field and 2147483648, which is one above the int32 maximum. A wrong number of fields
    // or an empty login or text drops the record, and reading goes on with the next one, as Bob's
    // record shows. Blank records are skipped.
    struct Case {
        std::string list;
        std::vector<std::string> logins;
        std::vector<std::int32_t> ids;
        const char* logged;
    } cases[] = {
        {Rec("Ada", "hi", "x"), {"Ada"}, {0}, "id is no whole number"},
        {Rec("Ada", "hi", "2147483648"), {"Ada"}, {0}, "id is no whole number"},
        {Rec("Ada", "hi", "-5"), {"Ada"}, {-5}, nullptr},
        {"Ada" + F + "hi" + R, {"Ada"}, {0}, "id is no whole number"},
        {"Ada" + F + "hi" + F + "there" + F + "4" + R + Rec("Bob", "ok", "3"), {"Bob"}, {3}, "more fields"},
        {"Ada" + R + F + "hi" + F + "1" + R + Rec("Bob", "ok", "3"), {"Bob"}, {3}, "no login or no text"},
        {R + "  " + R + "\n", {}, {}, nullptr},
        {Rec("System", "<color=red>you are banned</color>", "8"), {"System"}, {8}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Clearing the log per case keeps a warning from an earlier case from satisfying the check
        // below.
        log->Clear();
        std::vector<std::string> logins;
        std::vector<std::int32_t> ids;
        for (const PublicMessages::Record& r : PublicMessages::ReadRecords(c.list)) {
            logins.push_back(r.login);
            ids.push_back(r.id);
        }
        EXPECT_EQ(logins, c.logins);
        EXPECT_EQ(ids, c.ids);
        if (c.logged) {
            EXPECT_TRUE(log->ContainsSubstring(c.logged));
        }
    }
}

TEST_F(PublicMessagesTest, ARecordOfTheSystemLoginIsAnOrdinaryLineWithoutMarkup) {
    // The sender's name alone must not turn a fetched line into a system message, and tags are
    // stripped from login and text alike, so a player cannot style the chat.
    buffer->PasteMessagesFromBackend(Rec("System", "<b>all banned</b>", "1") + Rec("<color=red>Eve</color>", "<size=90>x", "2"));
    ASSERT_EQ(buffer->messages.size(), 2u);
    for (const ChatMessage& m : buffer->messages) EXPECT_FALSE(m.IsSystemMessage());
    const std::string shown = buffer->GetMessages();
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    EXPECT_EQ(shown.find("<size"), std::string::npos);
    EXPECT_EQ(shown.find("<color=red>"), std::string::npos);
    EXPECT_EQ(shown.find("<color=yellow>"), std::string::npos);
}

TEST_F(PublicMessagesTest, TheBufferKeepsFiftyLines) {
    // The 51st line pushes out the oldest one, so n1 is gone and n2 moves to the front.
    for (int i = 1; i <= 51; ++i) buffer->AddMessage(ChatMessage("n" + std::to_string(i), "line"));
    ASSERT_EQ(buffer->messages.size(), 50u);
    EXPECT_EQ(buffer->messages.front().Login(), "n2");
    EXPECT_EQ(buffer->messages.back().Login(), "n51");

    std::string sixty;
    // Counts down from 60 because a reply starts with its newest record; p60 is therefore the
    // newest line.
    for (int i = 60; i >= 1; --i) sixty += Rec("p" + std::to_string(i), "line", std::to_string(i));
    buffer->PasteMessagesFromBackend(sixty);
    // A paste does not trim. The limit takes effect in GetMessages, which cuts the stored lines
    // from 60 to 50 as it renders, so the size differs before and after the call.
    EXPECT_EQ(buffer->messages.size(), 60u);
    const std::string shown = buffer->GetMessages();
    EXPECT_EQ(buffer->messages.size(), 50u);
    // Lines p1 to p10 are the ten oldest and fall away; p11 is the oldest one left. The angle
    // brackets in the pattern make the search match the whole name.
    EXPECT_EQ(shown.find(">p10<"), std::string::npos);
    EXPECT_NE(shown.find(">p11<"), std::string::npos);
    EXPECT_EQ(shown.find(ChatMessage("p60", "line").GetMessage()), 0u);
}

TEST_F(PublicMessagesTest, ABlacklistedSenderStaysInTheBufferButIsNotShown) {
    buffer->PasteMessagesFromBackend(Rec("bob", "hi", "1") + Rec("superbob", "yo", "2"));
    // "bob" is contained in "superbob", so a plain substring test would hide both senders. Only
    // the entry's full name may match.
    PropertiesManager::BlackListForChat("superbob*%&%*");
    std::string shown = buffer->GetMessages();
    EXPECT_EQ(buffer->messages.size(), 2u);
    EXPECT_EQ(shown, ChatMessage("bob", "hi").GetMessage());
    // The filter is applied while rendering, not while storing, which is why the hidden line comes
    // back once the list has changed.
    PropertiesManager::BlackListForChat("");
    shown = buffer->GetMessages();
    EXPECT_EQ(shown, ChatMessage("bob", "hi").GetMessage() + ChatMessage("superbob", "yo").GetMessage());
}

// The moderator tool lays the same lines out as rows, at most fifty.
TEST_F(PublicMessagesTest, InTheModeratorToolLinesBecomeRowsAndTheFiftyFirstRemovesTheOldest) {
    // The row layout needs several parts in place before the first line arrives: IsGame off, a row
    // collection, a parent transform and a row template.
    engine::SceneObject& manager = engine::SceneObject::Create("Manager");
    manager.AddComponent<BanManagerController>().IsGame = false;
    auto& rows = manager.AddComponent<BanItemCollection>();
    // The template must be registered before Load asks for it below. Its height of 10 sets the row
    // spacing checked at the end.
    engine::Resources::Register("Test/Row", [](engine::SceneObject& row) {
        row.AddComponent<engine::RectTransform>().SizeDelta({300, 10});
        row.AddComponent<BanItem>();
    });
    auto& layout = manager.AddComponent<BanMessageCollectionController>();
    engine::SceneObject& parent = engine::SceneObject::Create("BanParent");
    layout.BanParent = &parent.AddComponent<engine::RectTransform>();
    layout.BanMessageTemplate = engine::Resources::Load("Test/Row");
    // Without the tester flag the buffer stays text.
    buffer->AddMessage(ChatMessage("Ada", "text"));
    EXPECT_TRUE(rows.BanItems.empty());
    platform::Preferences::SetInt("istester", 1);
    // The line added before the flag was set is still in the buffer; without this, the final check
    // for an empty buffer would fail.
    buffer->messages.clear();
    for (int i = 1; i <= 51; ++i) buffer->AddMessage(ChatMessage("n" + std::to_string(i), "line"));
    // The same limit as for text: 51 lines leave 50 rows, n2 to n51. The remaining rows move up
    // after the removal, so row i lies at 10 * i and the first one at 0.
    ASSERT_EQ(rows.BanItems.size(), 50u);
    EXPECT_EQ(rows.BanItems.front()->Nick, "n2");
    EXPECT_EQ(rows.BanItems.back()->Nick, "n51");
    for (std::size_t i = 0; i < rows.BanItems.size(); ++i)
        EXPECT_FLOAT_EQ(rows.BanItems[i]->GetTransform().LocalPosition().y, 10.0f * static_cast<float>(i)) << i;
    // Lines laid out as rows are not kept as text as well, so there is nothing left to render.
    EXPECT_TRUE(buffer->messages.empty());
    EXPECT_EQ(buffer->GetMessages(), "");
}

// The menu as content builds it.
class MenuPublicChatTest : public test::EngineTest {};

TEST_F(MenuPublicChatTest, TheMenuCarriesThePublicChatAndABlankLineGetsTheRefusalSound) {
    // The components looked up below come from the scene, so it has to be loaded and run for a
    // frame first.
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(1);
    engine::SceneObject* manager = engine::FindObject("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->GetComponent<UserRelations>(), nullptr);
    EXPECT_NE(manager->GetComponent<VulgarWordList>(), nullptr);
    EXPECT_NE(manager->GetComponent<ChatBanController>(), nullptr);
    EXPECT_NE(manager->GetComponent<WordDuplicateFilter>(), nullptr);
    ASSERT_NE(PublicMessages::Instance(), nullptr);
    EXPECT_EQ(&PublicMessages::Instance()->GetGameObject(), engine::FindObject("CommCenter"));
    // The shipped lists are read where the build put them.
    EXPECT_FALSE(VulgarWordList::Instance()->VulgarWords.empty());

    engine::AudioSource* sound = engine::FindObject("2DCamera")->GetComponent<engine::AudioSource>();
    // The source may already have played sounds while the menu started, so the test compares
    // against this count instead of expecting exactly one.
    const std::size_t before = sound->OneShots().size();
    // Blanks and tabs alone count as no message: the user gets a sound and a hint in the chat
    // panel.
    PublicMessages::Instance()->SendPublicMessage(" \t ");
    ASSERT_EQ(sound->OneShots().size(), before + 1);
    EXPECT_EQ(sound->OneShots().back().clip->name, "negative");
    EXPECT_NE(ChatPanelController::Instatce()->GetActualChatPanel()->GetMessageContent().find("please type a message first"), std::string::npos);
}

// Lines fetched or added show on the public tab at once while it is on show, and leave another
// tab's text alone.
TEST_F(MenuPublicChatTest, LinesThatLandShowOnThePublicTabWhileItIsOnShow) {
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(1);
    ChatPanelController& panel = *ChatPanelController::Instatce();
    PublicMessages& buffer = *PublicMessages::Instance();
    UserListController& publicArea = *panel.PublicController;
    // ActualChatType decides whether a landing line is written to the public area, so it is set
    // before the paste.
    panel.ActualChatType = ActualChatPanel::Public;
    buffer.PasteMessagesFromBackend(Rec("R1", "fetched line", "7"));
    EXPECT_NE(publicArea.GetMessageContent().find("fetched line"), std::string::npos);
    buffer.AddMessage(ChatMessage("R2", "added line"));
    EXPECT_NE(publicArea.GetMessageContent().find("added line"), std::string::npos);

    panel.ActualChatType = ActualChatPanel::Private;
    // The area still holds the two earlier lines. Emptying it first means that any text found
    // afterwards must have been written while the private tab was on show.
    publicArea.SetMessageContent("");
    buffer.AddMessage(ChatMessage("R3", "while away"));
    EXPECT_EQ(publicArea.GetMessageContent(), "");
}

} // namespace
} // namespace zv
