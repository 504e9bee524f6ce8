// The program driven as a person drives it (client/tests/support/program_session.h), through
// the chat-room, friend, proposal, other player's and character windows: each opened the way a person opens it, seen in
// the picture, used and closed.

#include <gtest/gtest.h>

#include <algorithm>

#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "client/tests/support/social_windows.h"

namespace
{
using clienttest::CentredOrigin;
using clienttest::ControlCorner;
using clienttest::ControlMiddle;
using clienttest::FaceShown;
using clienttest::kAttributeOrigin;
using clienttest::kInputStepBound;
using clienttest::kLookOrigin;
using clienttest::MenuItem;
using clienttest::PacksHolding;
using clienttest::PacksWithFirst;
using clienttest::ProgramSession;
using clienttest::SXInputRun;
using clienttest::TextWidth;

const std::string kFriends = "FriendList";

// The friends window shows its close button's face.
bool FriendsShown(ProgramSession& program)
{
    return FaceShown(program, kFriends, CentredOrigin(kFriends), 0, datakit::kClientCancelFace);
}

// Shows the friends window's contacts (O, then its tab) and double-clicks contact row `row` (a
// double click is the right click of the kit's mouse mode), the mouse seen on it first: its
// menu opens at the mouse. Returns where the mouse stood.
POINT OpenContactMenu(ProgramSession& program, int row)
{
    const POINT origin = CentredOrigin(kFriends);
    if (!FriendsShown(program))
    {
        EXPECT_TRUE(program.Key("o"));
        EXPECT_TRUE(program.WaitFor([&] { return FriendsShown(program); }, kInputStepBound)) << program.Output();
    }
    // Radio buttons show no face under the mouse: the click goes where the mouse is.
    EXPECT_TRUE(program.MoveTo(ControlMiddle(kFriends, origin, 40)));
    EXPECT_TRUE(program.Click());
    EXPECT_TRUE(
        program.WaitFor([&] { return TextWidth(program.Shot(), kFriends, origin, 20 + row) > 0; }, kInputStepBound))
        << "no contact in row " << row << "\n"
        << program.Output();
    // The row under the mouse turns white.
    const POINT at = ControlMiddle(kFriends, origin, 20 + row);
    EXPECT_TRUE(
        program.HoverAt(at,
                        [&]
                        {
                            const kvtest::XwdImage shot = program.Shot();
                            for (int x = at.x - 20; x < at.x + 20; ++x)
                                if (kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, at.y}), 0xFFFFFFFFu, 24))
                                    return true;
                            return false;
                        }));
    EXPECT_TRUE(program.Click(1, 2));
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            // The item under the mouse is red; the next shows the menu's gold.
            const POINT first = MenuItem(at, 1);
            const kvtest::XwdImage shot = program.Shot();
            for (int x = first.x - 10; x < first.x + 40; ++x)
                if (kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, first.y}), 0xFFE7CD7Eu, 40)) return true;
            return false;
        },
        kInputStepBound))
        << "no menu on contact row " << row << "\n"
        << program.Output();
    return at;
}

// The widest line of light letters in the message balls' column at the window's left (0 when
// none shows): a ball's words.
int BallWordsWidth(ProgramSession& program)
{
    const kvtest::XwdImage shot = program.Shot();
    int widest = 0;
    for (int y = 150; y < 470; ++y)
    {
        int left = -1, right = -1;
        for (int x = 10; x < 420; ++x)
        {
            const uint32_t c = clienttest::PixelAt(shot, POINT{x, y});
            if ((c >> 16 & 0xFF) <= 220 || (c >> 8 & 0xFF) <= 220 || (c & 0xFF) <= 220) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left >= 0 && left < 30) widest = std::max(widest, right - left + 1);
    }
    return widest;
}

// Chooses item `item` of the menu opened at `mouse`: the item under the mouse turns red first.
void ChooseMenuItem(ProgramSession& program, POINT mouse, int item)
{
    const POINT p = MenuItem(mouse, item);
    ASSERT_TRUE(
        program.HoverAt(p,
                        [&]
                        {
                            const kvtest::XwdImage shot = program.Shot();
                            for (int x = p.x - 10; x < p.x + 40; ++x)
                                if (!kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, p.y}), 0xFFE7CD7Eu, 40) &&
                                    (clienttest::PixelAt(shot, POINT{x, p.y}) >> 16 & 0xFF) > 200)
                                    return true;
                            return false;
                        }))
        << program.Output();
    ASSERT_TRUE(program.Click());
}

// The character window: its state tab shows the character's own name in its row (none before
// the name's split) and its ID, its attribute tab the attributes; its close button closes it.
// O, the quick bar's FRIEND and the friends window's close button and Esc show and hide the
// friends window. From its contacts a whisper to Rowan comes back with his answer and his
// proposal, whose message ball shows his details; refusing it, the server opens the
// player's own proposal form, which opens again after a name the server does not know, and where
// Rowan's name is accepted: the spouse tab shows him (the ball takes the click on its words). The
// contacts' chat record says it has no lines. The bag's key still works after all of it.
TEST(ProgramSocialTest, TheCharacterWindowFriendsWhisperAndProposal)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    // The server's gift at entry is taken, so that the next ball is Rowan's.
    const std::string gift = clienttest::TakeTheGift(program);
    ASSERT_TRUE(gift.empty()) << gift << "\n" << program.Output();

    // C: the name "Peer0" in the name row, none in the family name's, the ID 200 of three digits;
    // the attribute tab's strength 10 of two digits.
    const std::string state = "NUI_PLAYER_ATTRI_1", attributes = "NUI_PLAYER_ATTRI_2";
    ASSERT_TRUE(program.Key("c"));
    ASSERT_TRUE(
        program.WaitFor([&] { return TextWidth(program.Shot(), state, kAttributeOrigin, 70) >= 30; }, kInputStepBound))
        << "no name in the character window's name row\n"
        << program.Output();
    // The name goes out of the family name's row once it is split, which may come a frame after it shows.
    EXPECT_TRUE(
        program.WaitFor([&] { return TextWidth(program.Shot(), state, kAttributeOrigin, 69) == 0; }, kInputStepBound))
        << "a family name shows\n"
        << program.Output();
    kvtest::XwdImage shot = program.Shot();
    EXPECT_GE(TextWidth(shot, state, kAttributeOrigin, 73), 18) << "the ID is not 200\n" << program.Output();
    // The title in use the server gives, "Wanderer", in its row; TITLE shows the titles window,
    // whose close button closes it.
    EXPECT_TRUE(
        program.WaitFor([&] { return TextWidth(program.Shot(), state, kAttributeOrigin, 72) >= 40; }, kInputStepBound))
        << "no title in use\n"
        << program.Output();
    const std::string titles = "ChengHouDlg";
    const POINT titlesAt = CentredOrigin(titles);
    ASSERT_TRUE(program.MoveTo(ControlMiddle(state, kAttributeOrigin, 91)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return FaceShown(program, titles, titlesAt, 0, datakit::kClientCancelFace); },
                                kInputStepBound))
        << "TITLE showed no titles window\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(titles, titlesAt, 0), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return !FaceShown(program, titles, titlesAt, 0, datakit::kClientCancelFace); },
                                kInputStepBound))
        << "the close button left the titles window\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(state, kAttributeOrigin, 112)));
    ASSERT_TRUE(program.Click());
    EXPECT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), attributes, kAttributeOrigin, 117) >= 12; },
                                kInputStepBound))
        << "the strength is not 10\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(attributes, kAttributeOrigin, 113), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&] { return !FaceShown(program, attributes, kAttributeOrigin, 113, datakit::kClientCancelFace); },
        kInputStepBound))
        << "the close button left the character window\n"
        << program.Output();

    // The friends window: O shows it, its close button hides it; the quick bar's FRIEND shows
    // it, O hides it; O again, then Esc.
    const POINT friends = CentredOrigin(kFriends);
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("o"));
    ASSERT_TRUE(program.WaitFor([&] { return FriendsShown(program); }, kInputStepBound))
        << "O showed no friends window\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(kFriends, friends, 0), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !FriendsShown(program); }, kInputStepBound)) << program.Output();
    const POINT bar{(clienttest::kInputWindowW - clienttest::KitSize("NUI_QUICKBAR").x) / 2,
                    clienttest::kInputWindowH + 1 - clienttest::KitSize("NUI_QUICKBAR").y};
    const datakit::SKitPlace friendButton = clienttest::KitPlace("NUI_QUICKBAR", 36);
    ASSERT_TRUE(program.ClickFace(POINT{bar.x + friendButton.x + 4, bar.y + friendButton.y + friendButton.h / 2},
                                  datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return FriendsShown(program); }, kInputStepBound))
        << "the quick bar's FRIEND showed no friends window\n"
        << program.Output();
    ASSERT_TRUE(program.Key("o"));
    ASSERT_TRUE(program.WaitFor([&] { return !FriendsShown(program); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("o"));
    ASSERT_TRUE(program.WaitFor([&] { return FriendsShown(program); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !FriendsShown(program); }, kInputStepBound))
        << "Esc left the friends window\n"
        << program.Output();

    // Mira, who left a message, heads the friends; Rowan, online, follows. His menu's whisper
    // opens the chat line to him; the server answers the line and Rowan proposes.
    POINT mouse = OpenContactMenu(program, 1);
    ASSERT_NO_FATAL_FAILURE(ChooseMenuItem(program, mouse, 0));
    ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Type("hi there"));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return PacksHolding(program, 4223, u"hi there") == 1; }, kInputStepBound))
        << "no whisper at the server\n"
        << program.Output();
    EXPECT_EQ(PacksHolding(program, 4223, u"Rowan"), 1u) << program.Output();
    POINT ball{-1, -1};
    ASSERT_TRUE(program.WaitFor([&] { return (ball = clienttest::MessageBallText(program)).y >= 0; }, kInputStepBound))
        << "no proposal after Rowan's answer\n"
        << program.Output();

    // A click on the ball: the proposal shows Rowan's details; refused, the proposal form opens.
    const std::string reply = "ProposeReply", form = "ProposeDlg";
    // The click goes to the ball's words, far right of its picture's place.
    ASSERT_TRUE(program.MoveTo(POINT{ball.x + 110, ball.y}));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor(
        [&] { return FaceShown(program, reply, CentredOrigin(reply), 6, datakit::kClientOkFace); }, kInputStepBound))
        << "the ball showed no proposal\n"
        << program.Output();
    shot = program.Shot();
    EXPECT_GE(TextWidth(shot, reply, CentredOrigin(reply), 17), 30) << "no suitor's name\n" << program.Output();
    EXPECT_GE(TextWidth(shot, reply, CentredOrigin(reply), 23), 10) << "no suitor's level\n" << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(reply, CentredOrigin(reply), 5), datakit::kClientCancelFace));
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 18140, 2) == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.WaitFor(
        [&] { return FaceShown(program, form, CentredOrigin(form), 16, datakit::kClientOkFace); }, kInputStepBound))
        << "no proposal form after the refusal\n"
        << program.Output();
    // A name the server does not know, typed as the form opens: the form opens again for another.
    ASSERT_TRUE(program.Type("Nobody"));
    ASSERT_TRUE(program.ClickFace(ControlCorner(form, CentredOrigin(form), 16), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return PacksHolding(program, 18140, u"Nobody") == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(
        [&] { return FaceShown(program, form, CentredOrigin(form), 16, datakit::kClientOkFace); }, kInputStepBound))
        << "the form did not open again after a wrong name\n"
        << program.Output();
    ASSERT_TRUE(program.Type("Rowan"));
    ASSERT_TRUE(program.ClickFace(ControlCorner(form, CentredOrigin(form), 16), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return PacksHolding(program, 18140, u"Rowan") == 1; }, kInputStepBound))
        << "no proposal at the server\n"
        << program.Output();
    EXPECT_EQ(PacksWithFirst(program, 18140, 3), 2u);
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&] { return !FaceShown(program, form, CentredOrigin(form), 16, datakit::kClientOkFace); }, kInputStepBound))
        << program.Output();

    // The chat record with Rowan: the chat history keeps no whisper of a player without a
    // character id of its own, so the record says it has no lines; OK closes that.
    mouse = OpenContactMenu(program, 1);
    ASSERT_NO_FATAL_FAILURE(ChooseMenuItem(program, mouse, 1));
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "the chat record said nothing\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return program.FaceMiddle(datakit::kClientOkFace).x < 0; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !FriendsShown(program); }, kInputStepBound)) << program.Output();

    // The spouse tab, now reachable from the attribute tab the window opens on again: Rowan,
    // engaged.
    const std::string spouse = "NUI_PLAYER_ATTRI_3";
    ASSERT_TRUE(program.Key("c"));
    ASSERT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), attributes, kAttributeOrigin, 117) >= 12; },
                                kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(attributes, kAttributeOrigin, 123)));
    ASSERT_TRUE(program.Click());
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage s = program.Shot();
            return TextWidth(s, spouse, kAttributeOrigin, 30) >= 30 && TextWidth(s, spouse, kAttributeOrigin, 41) >= 30;
        },
        kInputStepBound))
        << "the spouse tab shows no partner\n"
        << program.Output();
    ASSERT_TRUE(program.Key("c"));

    // The other keys still work: B shows the bag.
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
}

// The chat window's room button shows the room list with Tobin's room; joined, its name shows,
// a line in it comes back with Tobin's greeting, and the button then shows its members, whose
// back button returns to the list, where leaving tells the server; the close button and Esc
// close them. Mira's offline message opens from her menu and shows its text once clicked. Z and
// a click on Rowan show his view and its equipment tab, both asked of the server. The bag's key
// still works after all of it.
TEST(ProgramSocialTest, ChatRoomOfflineMessageAndTheLookAtRowan)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();

    const std::string rooms = "ChatRoomDlg", members = "ChatRoomListDlg";
    const POINT roomsAt = CentredOrigin(rooms), membersAt = CentredOrigin(members);
    const datakit::SKitPlace roomButton = clienttest::KitPlace("NUI_TALK_CTRL", 3);
    const POINT roomButtonAt{roomButton.x + 4, clienttest::kInputWindowH - 94 + roomButton.y + roomButton.h / 2};
    const auto roomsShown = [&] { return FaceShown(program, rooms, roomsAt, 64, datakit::kClientOkFace); };
    const auto membersShown = [&] { return FaceShown(program, members, membersAt, 84, datakit::kClientButtonFace); };
    ASSERT_TRUE(program.ClickFace(roomButtonAt, datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(roomsShown, kInputStepBound)) << "ROOM showed no room list\n" << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), rooms, roomsAt, 90, 0xFF000000u) > 0; },
                                kInputStepBound))
        << "no room in the player rooms' list\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(rooms, roomsAt, 90)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 64), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4515).size() == 1; }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), rooms, roomsAt, 60) > 30; }, kInputStepBound))
        << "the joined room's name does not show\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 61), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !roomsShown(); }, kInputStepBound)) << program.Output();

    // A line in the room: the chat line speaks there now.
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Type("hello room"));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return PacksHolding(program, 4223, u"hello room") == 1; }, kInputStepBound))
        << "no room line at the server\n"
        << program.Output();
    for (const std::vector<uint8_t>& pack : program.Packs(4223)) EXPECT_EQ(pack[10] | pack[11] << 8, 17);

    // ROOM again: the room's members; Esc closes them; ROOM, back to the list, leave.
    ASSERT_TRUE(program.ClickFace(roomButtonAt, datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            return membersShown() && TextWidth(shot, members, membersAt, 52) > 0 &&
                   TextWidth(shot, members, membersAt, 53) > 0;
        },
        kInputStepBound))
        << "ROOM showed not the room's two members\n"
        << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !membersShown(); }, kInputStepBound)) << "Esc left the members\n"
                                                                                   << program.Output();
    ASSERT_TRUE(program.ClickFace(roomButtonAt, datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor(membersShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(members, membersAt, 84), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(roomsShown, kInputStepBound)) << "back showed no room list\n" << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 54), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4535, 1) == 1; }, kInputStepBound))
        << "the leave was not sent\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !roomsShown(); }, kInputStepBound)) << program.Output();

    // Mira's offline message: her menu opens it; a click on its row shows its text.
    const std::string messages = "NewLeaveWord";
    const POINT messagesAt = CentredOrigin(messages);
    const POINT mouse = OpenContactMenu(program, 0);
    ASSERT_NO_FATAL_FAILURE(ChooseMenuItem(program, mouse, 2));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(
        program.WaitFor([&] { return TextWidth(program.Shot(), messages, messagesAt, 29) > 0; }, kInputStepBound))
        << "no message of Mira's\n"
        << program.Output();
    // The server keeps what it received once it answered: the snapshots show first.
    EXPECT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 18134, 1) == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(messages, messagesAt, 25)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 18134, 2) == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), messages, messagesAt, 39, 0xFFE8E4D8u) > 100; },
                                kInputStepBound))
        << "no text of Mira's message\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(messages, messagesAt, 0), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(
        [&] { return !FaceShown(program, messages, messagesAt, 0, datakit::kClientCancelFace); }, kInputStepBound))
        << program.Output();

    // Z, then a click on Rowan: his view, then its equipment tab.
    const std::string basic = "NUI_LOOK02", equipment = "NUI_LOOK";
    POINT rowan{-1, -1};
    ASSERT_TRUE(program.WaitFor(
        [&] {
            return (rowan = program.WhiteFigure(clienttest::kInputWindowW / 2 + 100, clienttest::kInputWindowW - 10))
                       .x >= 0;
        },
        kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.Key("z"));
    ASSERT_TRUE(program.HoverAt(ProgramSession::BagButton(), [&] { return !program.WorldShown(); }));
    ASSERT_TRUE(program.HoverAt(rowan, [&] { return program.WorldShown(); }));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            return FaceShown(program, basic, kLookOrigin, 5, datakit::kClientCancelFace) &&
                   TextWidth(shot, basic, kLookOrigin, 61) >= 30 && TextWidth(shot, basic, kLookOrigin, 53) > 0;
        },
        kInputStepBound))
        << "Z and a click on Rowan showed not his view\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4395, 61) == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(basic, kLookOrigin, 84)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4395, 61) == 2; }, kInputStepBound))
        << "the equipment tab asked nothing\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(equipment, kLookOrigin, 5), datakit::kClientCancelFace));
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&] { return !FaceShown(program, equipment, kLookOrigin, 5, datakit::kClientCancelFace); }, kInputStepBound))
        << program.Output();

    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
}

// A whisper to a name the server does not know is refused in words at once ("That player is not
// online."), its line kept in the chat list; deleting Rowan from the contacts asks about him by
// name and takes his row away while the window stays; a room of the player's own, its name typed as
// the new room dialog opens and its password (its last letter taken back by the soft keyboard,
// which lies clear of the dialog) asks for it on Join in a prompt whose box shows and has the
// keyboard: a wrong one and Enter is refused in words and asked again, Cancel closes the prompt alone,
// and the right one with OK joins.
TEST(ProgramSocialTest, RefusedWhisperDeletedFriendAndARoomsPassword)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    const std::string gift = clienttest::TakeTheGift(program);
    ASSERT_TRUE(gift.empty()) << gift << "\n" << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return BallWordsWidth(program) == 0; }, kInputStepBound)) << program.Output();

    // The whisper: its refusal's words, well wider than a name.
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Type("/Bob hello"));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return PacksHolding(program, 4223, u"Bob") == 1; }, kInputStepBound))
        << "no whisper at the server\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return BallWordsWidth(program) >= 150; }, kInputStepBound))
        << "the refused whisper says nothing in words\n"
        << program.Output();
    // The line sent stays in the chat list as its echo would have shown it: "[Whisper]You to Bob: hello".
    const datakit::SKitPlace list = clienttest::KitPlace("NUI_TALK_LIST", 4);
    const LONG listBottom = clienttest::kInputWindowH - 317 + clienttest::KitSize("NUI_TALK_LIST").y;
    const RECT listRect{0, listBottom - 82, 1 + list.x + list.w, listBottom};
    EXPECT_TRUE(
        program.WaitFor([&] { return clienttest::WordsIn(program.Shot(), listRect, u": hello"); }, kInputStepBound))
        << "the refused whisper's line is not in the chat list\n"
        << program.Output();

    // Rowan's menu's Delete, its question and OK: his row goes, the window stays.
    const POINT mouse = OpenContactMenu(program, 1);
    ASSERT_NO_FATAL_FAILURE(ChooseMenuItem(program, mouse, 4));
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "Delete asked nothing\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4396).size() == 1; }, kInputStepBound)) << program.Output();
    const POINT friends = CentredOrigin(kFriends);
    EXPECT_TRUE(
        program.WaitFor([&] { return FriendsShown(program) && TextWidth(program.Shot(), kFriends, friends, 21) == 0; },
                        kInputStepBound))
        << "Rowan's row stays, or the window went\n"
        << program.Output();
    const datakit::SKitPlace miraRow = clienttest::KitPlace(kFriends, 20);
    const RECT miraRect{friends.x + miraRow.x, friends.y + miraRow.y, friends.x + miraRow.x + miraRow.w,
                        friends.y + miraRow.y + miraRow.h};
    EXPECT_TRUE(
        program.WaitFor([&] { return clienttest::WordsIn(program.Shot(), miraRect, u"Mira"); }, kInputStepBound))
        << "Mira went too\n"
        << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !FriendsShown(program); }, kInputStepBound)) << program.Output();

    // A room of the player's own with the password "pw".
    const std::string rooms = "ChatRoomDlg", create = "ChatRoomCreatDlg", prompt = "CheckUserPasswordDlg";
    const POINT roomsAt = CentredOrigin(rooms), promptAt = CentredOrigin(prompt);
    // The new room dialog is too tall for the soft keyboard to fit beside it in the middle of 800x600: it rises until
    // the keyboard fits below it, neither over the other.
    const POINT createSize = clienttest::KitSize(create), keyboardSize = clienttest::KitSize("NewKeyboardDlg");
    const POINT createAt{CentredOrigin(create).x, clienttest::kInputWindowH - keyboardSize.y - 4 - createSize.y};
    const POINT keyboardAt{createAt.x, createAt.y + createSize.y + 4};
    const datakit::SKitPlace roomButton = clienttest::KitPlace("NUI_TALK_CTRL", 3);
    const POINT roomButtonAt{roomButton.x + 4, clienttest::kInputWindowH - 94 + roomButton.y + roomButton.h / 2};
    ASSERT_TRUE(program.ClickFace(roomButtonAt, datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return FaceShown(program, rooms, roomsAt, 64, datakit::kClientOkFace); },
                                kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 52), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return FaceShown(program, create, createAt, 30, datakit::kClientOkFace); },
                                kInputStepBound))
        << "Create showed no new room\n"
        << program.Output();
    // The keyboard's keys show whole; its BACK takes back the password's last letter.
    ASSERT_TRUE(
        program.WaitFor([&] { return FaceShown(program, "NewKeyboardDlg", keyboardAt, 6, datakit::kClientButtonFace); },
                        kInputStepBound))
        << "the soft keyboard's keys are covered\n"
        << program.Output();
    // The name box has the keyboard as the dialog opens; the others take it by a click.
    ASSERT_TRUE(program.Type("Den"));
    const datakit::SKitPlace nameBox = clienttest::KitPlace(create, 25);
    const RECT nameRect{createAt.x + nameBox.x, createAt.y + nameBox.y, createAt.x + nameBox.x + nameBox.w,
                        createAt.y + nameBox.y + nameBox.h};
    EXPECT_TRUE(program.WaitFor([&] { return clienttest::WordsIn(program.Shot(), nameRect, u"Den"); }, kInputStepBound))
        << "the new room's name box did not take the keyboard\n"
        << program.Output();
    for (const auto& [box, text] : {std::pair<int, const char*>{26, "pwx"}, {27, "pw"}})
    {
        ASSERT_TRUE(program.MoveTo(ControlMiddle(create, createAt, box)));
        ASSERT_TRUE(program.Click());
        ASSERT_TRUE(program.Type(text));
        if (box != 26) continue;
        ASSERT_TRUE(program.MoveTo(ControlMiddle("NewKeyboardDlg", keyboardAt, 6)));
        ASSERT_TRUE(program.Click());
    }
    ASSERT_TRUE(program.ClickFace(ControlCorner(create, createAt, 30), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4536).size() == 1; }, kInputStepBound)) << program.Output();
    EXPECT_EQ(PacksHolding(program, 4536, u"Den"), 1u) << "the name typed at once is not the room's\n"
                                                       << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return TextWidth(program.Shot(), rooms, roomsAt, 91, 0xFF000000u) > 0; },
                                kInputStepBound))
        << "the own room is not listed\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(ControlMiddle(rooms, roomsAt, 91)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 64), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4515).size() == 1; }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Park());
    int asked = 0;
    const auto promptShown = [&] { return FaceShown(program, prompt, promptAt, 13, datakit::kClientOkFace); };
    ASSERT_TRUE(
        program.WaitFor([&] { return promptShown() && (asked = TextWidth(program.Shot(), prompt, promptAt, 12)) > 40; },
                        kInputStepBound))
        << "Join asked for no password\n"
        << program.Output();
    EXPECT_TRUE(FaceShown(program, prompt, promptAt, 15, datakit::kClientEditFace)) << "the password has no box";
    // A wrong password typed at once and Enter: the prompt asks again, its words longer by "Wrong.".
    ASSERT_TRUE(program.Type("no"));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4515).size() == 2; }, kInputStepBound))
        << "Enter sent no password\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor(
        [&] { return promptShown() && TextWidth(program.Shot(), prompt, promptAt, 12) > asked + 30; }, kInputStepBound))
        << "a wrong password was not refused in words\n"
        << program.Output();
    // Cancel closes the prompt alone; Join asks again, and the right password with OK joins.
    ASSERT_TRUE(program.MoveTo(ControlMiddle(prompt, promptAt, 14)));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return !promptShown(); }, kInputStepBound)) << program.Output();
    EXPECT_TRUE(FaceShown(program, rooms, roomsAt, 64, datakit::kClientOkFace)) << "Cancel closed the rooms too";
    ASSERT_TRUE(program.ClickFace(ControlCorner(rooms, roomsAt, 64), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4515).size() == 3; }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(promptShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Type("pw"));
    ASSERT_TRUE(program.ClickFace(ControlCorner(prompt, promptAt, 13), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4515).size() == 4; }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return !FaceShown(program, prompt, promptAt, 13, datakit::kClientOkFace) &&
                   TextWidth(program.Shot(), rooms, roomsAt, 60) > 20;
        },
        kInputStepBound))
        << "the right password did not join the room\n"
        << program.Output();
}
}  // namespace
