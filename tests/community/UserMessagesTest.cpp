/*
 * Checks the message list of one conversation: its maximum, its newest-first display text and the
 * sharing of a list between holders. Lines enter as nick, separator and content, and are read back
 * through Login and Content. The last case covers the finder's entry and its message mark.
 */
#include "community/UserMessages.h"

#include <gtest/gtest.h>

#include "chat/StaticIdentifiers.h"

namespace zv {
namespace {

const std::string kSep = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;

std::string Line(int i) { return "p" + std::to_string(i) + kSep + "m" + std::to_string(i); }

TEST(UserMessagesTest, HoldsTheLastLinesUpToItsMaximum) {
    UserMessages capped("Ada", StaticIdentifiers::MaxMessages, true, false);
    // The 51st line pushes out the oldest, p1. Index 0 is then p2, and index 10 is p12.
    for (int i = 1; i <= 51; ++i) capped.AddMessage(Line(i));
    ASSERT_EQ(capped.GetMessagesCount(), 50);
    EXPECT_EQ(capped.GetMessages().front().Login(), "p2");
    EXPECT_EQ(capped.GetMessages().back().Login(), "p51");
    EXPECT_EQ(capped.GetMessages()[10].Content(), "m12");

    // A maximum of 0 means no limit, so all 60 lines stay.
    UserMessages unlimited("Ada", 0, false, false);
    for (int i = 1; i <= 60; ++i) unlimited.AddMessage(Line(i));
    EXPECT_EQ(unlimited.GetMessagesCount(), 60);

    // An empty line is ignored. If it were stored in the full list, p2 would be pushed out.
    capped.AddMessage("");
    EXPECT_EQ(capped.GetMessagesCount(), 50);
    EXPECT_EQ(capped.GetMessages().front().Login(), "p2");
    EXPECT_FALSE(capped.NewMessage());  // the holder marks unread lines
}

TEST(UserMessagesTest, DisplayShowsTheNewestLineFirst) {
    UserMessages talk("Ada", 50, false, false);
    EXPECT_EQ(talk.GetMessageAsString(), "");
    talk.AddMessage("Ada" + kSep + "A");
    talk.AddMessage("Bob" + kSep + "B");
    EXPECT_EQ(talk.GetMessageAsString(),
              ChatMessage("Bob", "B").GetMessage() + ChatMessage("Ada", "A").GetMessage());
    // Peers' lines stay ordinary and lose their markup.
    talk.AddMessage("System" + kSep + "<b>x</b>");
    EXPECT_EQ(talk.GetMessages().back().GetMessage().find("yellow"), std::string::npos);
    EXPECT_EQ(talk.GetMessageAsString().find("<b>"), std::string::npos);
}

TEST(UserMessagesTest, CopyFromSharesTheGivenList) {
    auto shared = std::make_shared<UserMessages::MessageList>();
    shared->push_back(ChatMessage(" untrimmed " + kSep + " line "));
    UserMessages talk("Ada", 50, false, false);
    talk.AddMessage(Line(1));
    // The talk now holds the caller's list itself: its own line p1 is gone, and p2 lands in the
    // shared list as the second entry.
    talk.CopyFrom(shared);
    EXPECT_EQ(&talk.GetMessages(), shared.get());
    talk.AddMessage(Line(2));
    ASSERT_EQ(shared->size(), 2u);
    EXPECT_EQ((*shared)[1].Login(), "p2");
}

TEST(UserMessagesTest, FinderEntryKeepsItsMessageMarkOnceSet) {
    UserMessage entry("Bob");
    EXPECT_FALSE(entry.HasMessage());
    entry.ReqievedMessage();
    // The second call shows that the mark is set, not toggled.
    entry.ReqievedMessage();
    EXPECT_TRUE(entry.HasMessage());
    EXPECT_EQ(entry.UserName(), "Bob");
}

} // namespace
} // namespace zv
