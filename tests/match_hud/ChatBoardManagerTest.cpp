/*
 * Checks the quick chat from both ends: commands given through the chat panel's buttons, and
 * commands handed to the board as if another player had sent them. A remote command is first
 * counted per player in ChatSecurity, and becomes a line when the player is not banned, has a
 * vehicle on the own side, the command is in range and the chat is on. The counts sit in a shared
 * instance that a new board resets. Lines expire by engine time, and the panel shares its message
 * spot with the aim switch.
 */
#include "match_hud/ChatBoardManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "match/GameConfig.h"
#include "match_hud/AutoAimSwitcher.h"
#include "match_hud/ChatButtonsRectangle.h"
#include "match_hud/ChatSecurity.h"
#include "match_hud/JoyController.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/Shooting.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "support/RoomCallRecorder.h"
#include "vehicles/TankManager.h"
#include "weapons/ShellFixture.h"

namespace zv::test {

// The test map's HUD quick chat, with the own vehicle and a teammate and an enemy, the battle on.
class ChatBoardManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        own = &Own({50, 0, 50});
        own->NickName("Ace");
        mate = &Join(1, {60, 0, 60}, false, false);
        mate->NickName("Mate");
        enemy = &Join(2, {60, 0, 120}, false, true);
        enemy->NickName("Foe");
        Gm().isGameStarted = true;
        // Offline the vehicles drew their player ids after they joined: registered again under them.
        Gm().ClearTankPools();
        for (VehicleController* v : {own, mate, enemy}) Gm().AddTankToPools(v);
        board = ChatBoardManager::Instance();
        chat = PanelGameChat::Instance();
        ASSERT_TRUE(board && chat);
        ASSERT_TRUE(board->IsActive()) << "the chat starts on";
        // The fading test reads three lines at once, so a board with fewer could not hold them.
        ASSERT_GE(board->maxLines, 3);
        board->ClearMessagesOnBoard();
    }
    std::string Line(int i) const { return board->LineText(i); }
    // The text a command line must have, with the nickname in bold and the whole line in white.
    static std::string Command(const std::string& nick, const std::string& text) {
        return "<color=#ffffffff><b>" + nick + "</b>: " + text + "</color>";
    }
    VehicleController* own = nullptr;
    VehicleController* mate = nullptr;
    VehicleController* enemy = nullptr;
    ChatBoardManager* board = nullptr;
    PanelGameChat* chat = nullptr;
};

namespace {

TEST_F(ChatBoardManagerTest, CommandButtonHidesThePanelLocksTapFireAndShowsTheOwnLine) {
    chat->OnClickCommandsButton();
    ASSERT_TRUE(chat->chatButtons->ActiveSelf());
    // Sounds are compared with a count taken just before, since some may have played earlier.
    const int sounds = board->sound->PlayCount();
    chat->OnClickAttackButton();
    EXPECT_FALSE(chat->chatButtons->ActiveSelf());
    EXPECT_TRUE(chat->IsLockFire());
    EXPECT_EQ(Line(0), Command("Ace", "Attack!"));
    EXPECT_EQ(board->sound->PlayCount(), sounds + 1);
    // The lock on tap fire outlasts the click: it still holds after 0.25 s and is gone after 0.35
    // s.
    RunFor(0.25);
    EXPECT_TRUE(chat->IsLockFire());
    RunFor(0.1);
    EXPECT_FALSE(chat->IsLockFire());
}

TEST_F(ChatBoardManagerTest, CommandReachesTheRoomFromTheOwnVehiclesView) {
    GameNetwork::IsOfflineGame(false);
    // The test map is an offline map: it has no network manager of its own.
    Gm().GetGameObject().AddComponent<GameNetManager>();
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    // The recorder listens on the own vehicle's network view, so a command sent through another
    // view would not arrive and Await would fail.
    room.Bind(*own->tankNetwork());
    chat->OnClickThanksButton();
    ASSERT_TRUE(room.Await(1));
    EXPECT_EQ(room.calls[0].name, "RPC_SendChatCommand");
    ASSERT_EQ(room.calls[0].args.size(), 1u);
    EXPECT_EQ(room.calls[0].args[0].AsInt(), static_cast<int>(PanelGameChat::MessagesEnum::Thanks));
}

// The ban falls with the 50th command, which is still shown. The commands differ on purpose: 1
// writes "Attack!" and 2 would write "Follow Me!", so a line that still says "Attack!" proves that
// the 51st was dropped. An enemy's commands write no line but lead to the ban all the same.
TEST_F(ChatBoardManagerTest, TeammatesFiftiethCommandIsTheLastShownAndEnemiesCountUnseen) {
    for (int i = 1; i <= 49; ++i) board->AddRemoteChatMessage(mate->PlayerId(), 0);
    board->ClearMessagesOnBoard();
    board->AddRemoteChatMessage(mate->PlayerId(), 1);
    EXPECT_EQ(Line(0), Command("Mate", "Attack!")) << "the 50th";
    board->AddRemoteChatMessage(mate->PlayerId(), 2);
    EXPECT_EQ(Line(0), Command("Mate", "Attack!")) << "the 51st is dropped";
    EXPECT_TRUE(ChatSecurity::Instance().IsPlayerBanned(mate->PlayerId()));

    board->ClearMessagesOnBoard();
    for (int i = 1; i <= 50; ++i) board->AddRemoteChatMessage(enemy->PlayerId(), 0);
    EXPECT_EQ(Line(0), "");
    EXPECT_TRUE(ChatSecurity::Instance().IsPlayerBanned(enemy->PlayerId()));
}

TEST_F(ChatBoardManagerTest, CommandsOutOfRangeOrFromPlayersWithoutAVehicleCountAndShowNowhere) {
    const struct { const char* name; int playerId; int command; } cases[] = {
        {"below the commands", 1, -1}, {"above the commands", 1, 7}, {"no vehicle", 77, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1 in the table merely stands for the teammate, whose real player id is known only at
        // run time; 77 is used as it is.
        const int playerId = c.playerId == 1 ? mate->PlayerId() : c.playerId;
        // The first two cases share the teammate's counter, so each case compares with the count
        // just before it.
        const int before = ChatSecurity::Instance().playerDict[playerId].totalCount;
        board->AddRemoteChatMessage(playerId, c.command);
        EXPECT_EQ(Line(0), "");
        EXPECT_EQ(ChatSecurity::Instance().playerDict[playerId].totalCount, before + 1);
    }
}

TEST_F(ChatBoardManagerTest, CountsStartAfreshWithEachMatch) {
    for (int i = 0; i < 50; ++i) board->AddRemoteChatMessage(mate->PlayerId(), 0);
    ASSERT_TRUE(ChatSecurity::Instance().IsPlayerBanned(mate->PlayerId()));
    // The next match's board: the same player id belongs to someone else now.
    engine::SceneObject& next = engine::SceneObject::Create("NextBoard");
    // Adding the component is enough: the new board clears the shared counts as it comes up, and
    // the ban goes with them.
    next.AddComponent<ChatBoardManager>();
    EXPECT_FALSE(ChatSecurity::Instance().IsPlayerBanned(mate->PlayerId()));
}

TEST_F(ChatBoardManagerTest, LinesFadeFiveSecondsAfterTheyWereWrittenOldestFirst) {
    board->AddRemoteChatMessage(mate->PlayerId(), 0);
    RunFor(0.5);
    board->AddRemoteChatMessage(own->PlayerId(), 1);
    RunFor(0.5);
    board->AddRemoteChatMessage(mate->PlayerId(), 2);
    EXPECT_EQ(Line(0), Command("Mate", "Follow Me!"));
    EXPECT_EQ(Line(1), Command("Ace", "Attack!"));
    EXPECT_EQ(Line(2), Command("Mate", "Help!"));
    RunFor(3.95);
    EXPECT_NE(Line(2), "");
    RunFor(0.1);
    EXPECT_EQ(Line(2), "") << "5 s after the first";
    EXPECT_NE(Line(1), "");
    RunFor(0.5);
    EXPECT_EQ(Line(1), "");
    EXPECT_NE(Line(0), "");
    RunFor(0.5);
    EXPECT_EQ(Line(0), "");
    EXPECT_EQ(board->counterLine, 0);
}

TEST_F(ChatBoardManagerTest, ChatOffClearsAndHidesTheBoardCountsUnseenAndShowsItsNoteInTheAimSwitchSpot) {
    board->AddRemoteChatMessage(mate->PlayerId(), 0);
    AutoAimSwitcher& aim = *chat->AutoAimController;
    engine::SceneObject* aimMessage = aim.FullAutoAimMessage.Get();
    aimMessage->SetActive(true);
    // Put in place by hand as the message now showing: switching the chat off has to hide it and
    // also clear this reference.
    aim.CurrentMessage = aimMessage;
    chat->chatButtons->SetActive(true);

    // OnClickChatOnButton is the call that switches the chat off; OnClickChatOffButton, further
    // down, switches it on again.
    chat->OnClickChatOnButton();
    EXPECT_FALSE(chat->IsChatEnabled());
    EXPECT_EQ(Line(0), "");
    EXPECT_FALSE(board->IsActive());
    EXPECT_FALSE(chat->chatButton->ActiveSelf());
    EXPECT_FALSE(chat->chatButtons->ActiveSelf());
    EXPECT_FALSE(aimMessage->ActiveSelf());
    EXPECT_FALSE(aim.CurrentMessage);
    EXPECT_TRUE(chat->OffMessage->ActiveSelf());

    const int before = ChatSecurity::Instance().playerDict[mate->PlayerId()].totalCount;
    // With the chat off the command is still counted, so a player cannot spend commands unnoticed
    // in that time.
    board->AddRemoteChatMessage(mate->PlayerId(), 1);
    EXPECT_EQ(ChatSecurity::Instance().playerDict[mate->PlayerId()].totalCount, before + 1);
    board->AddLocalInfoMessage("seen?", "ffffffff", false);
    EXPECT_EQ(Line(0), "");

    RunFor(1.9);
    EXPECT_TRUE(chat->OffMessage->ActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(chat->OffMessage->ActiveSelf()) << "the note stays 2 s";

    chat->OnClickChatOffButton();
    EXPECT_TRUE(chat->IsChatEnabled());
    EXPECT_TRUE(board->IsActive());
    EXPECT_TRUE(chat->chatButton->ActiveSelf()) << "own vehicle alive and the battle on";
    EXPECT_TRUE(chat->OnMessage->ActiveSelf());
    board->AddRemoteChatMessage(mate->PlayerId(), 3);
    EXPECT_EQ(Line(0), Command("Mate", "Fall Back!"));
}

// The markup signs of a nickname are shown as look-alike quotes.
TEST_F(ChatBoardManagerTest, NicknameMarkupNeverStylesTheBoard) {
    mate->NickName("<color=red>Boss");
    board->AddRemoteChatMessage(mate->PlayerId(), 5);
    // The signs < and > turn into U+2039 and U+203A, written here as UTF-8 bytes. The literal is
    // split after each escape because a hex escape takes in all hex digits that follow: the c of
    // color and the B of Boss would become part of it.
    EXPECT_EQ(Line(0), Command("\xE2\x80\xB9" "color=red\xE2\x80\xBA" "Boss", "Affirmative!"));

    // A joining vehicle's line, in its side's colour, without sound.
    VehicleController& joining = *Place(3, {80, 0, 130}).GetComponent<VehicleController>();
    joining.NickName("<b>X");
    // The opposite of the own side, so the line must take the enemy colour.
    joining.isTeamA = !Gm().isMyTankInTeamA;
    const int sounds = board->sound->PlayCount();
    Gm().OnTankJoinedTheGame(&joining);
    // Unlike a command, this line has two spaces and no colon after the name, then the vehicle's
    // name looked up by its tank id.
    EXPECT_EQ(Line(0), "<color=#" + std::string(GameConfig::enemyColorString) + "><b>\xE2\x80\xB9" "b\xE2\x80\xBA" "X</b>  " +
                           TankManager::Instance().ResolveNameById(joining.TankId()) + " joined</color>");
    EXPECT_EQ(board->sound->PlayCount(), sounds);
}

TEST_F(ChatBoardManagerTest, CommandButtonsRectangleIsTheNoTapAreaOfTapFire) {
    ChatButtonsRectangle& rectangle = *chat->chatButtons->GetComponent<ChatButtonsRectangle>();
    ASSERT_TRUE(rectangle.topLeftButton && rectangle.bottomRightButton);
    chat->chatButtons->SetActive(true);
    // The corners are compared after a frame with the panel shown, by which time the joystick
    // controller must hold the same two points.
    RunFrames(1);
    const engine::Vector2 tl = rectangle.topLeftCorner();
    const engine::Vector2 br = rectangle.bottomRightCorner();
    EXPECT_LT(tl.x, br.x);
    // Screen y grows upward, so the top corner has the larger y.
    EXPECT_GT(tl.y, br.y);
    JoyController& joy = *Gui().GetShooting()->joy;
    EXPECT_EQ(joy.notTapLeftTopConer, tl);
    EXPECT_EQ(joy.notTapRightBottomConer, br);
}

} // namespace
} // namespace zv::test
