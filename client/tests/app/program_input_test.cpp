// The program driven as a person drives it: Mirvane in a real window on a private Xvfb (no
// window manager; the window is focused by hand), its keys and clicks sent as real X input
// events through the XTest extension (xdotool), against the loopback game server. Each action
// is checked by what it caused: the packets the server received, the window's pixels, the exit
// code. Skipped where Xvfb, xwd, xwininfo or xdotool is missing; under CI (CI set) that fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::CentredDialogControl;
using clienttest::kInputStartBound;
using clienttest::kInputStepBound;
using clienttest::kInputWindowH;
using clienttest::kInputWindowW;
using clienttest::KitPlace;
using clienttest::KitSize;
using clienttest::LeaveToSelect;
using clienttest::ProgramSession;
using clienttest::SXInputRun;

// The player's unit in the world's middle, under its name, wears a figure of this colour (a profession's).
bool InputWorldFigureShown(ProgramSession& program, uint32_t color)
{
    const kvtest::XwdImage shot = program.Shot();
    int near = 0;
    for (int y = kInputWindowH / 2; y < kInputWindowH / 2 + 120; ++y)
        for (int x = kInputWindowW / 2 - 60; x < kInputWindowW / 2 + 60; ++x)
            if (kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, y}), color, 8)) ++near;
    return near >= 300;
}
}  // namespace

// Mouse-button mode 0, no character held: Esc shows the quit question and its cancel button
// closes it; a right click on the current figure asks to enter it (the server refuses once);
// Enter then enters the current character and the world comes up. There a click on the ground
// walks, B shows the bag, Enter opens the chat line, and Esc's system menu asks to quit.
TEST(ProgramInputTest, SelectsWithTheRightButtonAndPlaysTheWorld)
{
    REQUIRE_X_INPUT_TOOLS();
    SXInputRun run;
    run.script.refusedEnters = 1;
    run.mouseButtonMode = 0;
    ProgramSession program(run);
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();

    // Esc: the quit question, centred, its cancel button on its face; a click on it closes it.
    const POINT cancel = CentredDialogControl("OuterCreateConfirmDlg", 8);
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(cancel), datakit::kClientCancelFace, 3); },
                                kInputStepBound))
        << "no quit question\n"
        << program.Output();
    EXPECT_TRUE(
        kvtest::ColorNear(program.Pixel(CentredDialogControl("OuterCreateConfirmDlg", 7)), datakit::kClientOkFace, 3));
    ASSERT_TRUE(program.ClickFace(cancel, datakit::kClientCancelFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&]
        { return program.SelectDrawn() && !kvtest::ColorNear(program.Pixel(cancel), datakit::kClientCancelFace, 3); },
        kInputStepBound))
        << "the quit question stays\n"
        << program.Output();
    EXPECT_EQ(program.Commands(202), 0u) << "cancel does not log out";

    // Mode 0: a right click on the current figure (place 0) asks to enter it; refused.
    ASSERT_TRUE(program.HoverAt(ProgramSession::Figure(0), [&] { return program.InfoPanelShown(0); }))
        << program.Output();
    ASSERT_TRUE(program.Click(3));
    ASSERT_TRUE(program.WaitFor([&] { return program.EnteredPlaces().size() >= 1; }, kInputStepBound))
        << "a right click entered nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), std::vector<uint16_t>{0});
    ASSERT_TRUE(program.Park());

    // Enter with none held: the current character, accepted; the world comes up under the
    // quick bar.
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound))
        << "the refusal did not reach the command bar\n"
        << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.EnteredPlaces().size() >= 2; }, kInputStepBound))
        << "Enter entered nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), (std::vector<uint16_t>{0, 0}));
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << "no world\n"
                                                                                         << program.Output();

    // A click on the ground walks: one walk command (system message 18107, command 112) at the
    // server. The mouse comes from the bag button, so its plain face again shows the program
    // saw the mouse on the ground.
    const POINT bag = ProgramSession::BagButton(), ground{600, 330};
    ASSERT_TRUE(program.HoverAt(bag, [&] { return !program.WorldShown(); })) << program.Output();
    ASSERT_TRUE(program.HoverAt(ground, [&] { return program.WorldShown(); })) << program.Output();
    const kvtest::XwdImage beforeWalk = program.Shot();
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return !program.Packs(18107).empty(); }, kInputStepBound))
        << "a click on the ground sent no walk\n"
        << program.Output();
    const std::vector<std::vector<uint8_t>> walks = program.Packs(18107);
    ASSERT_EQ(walks.size(), 1u);
    ASSERT_EQ(walks[0].size(), 10u + 20u);
    EXPECT_EQ(walks[0][10] | walks[0][11] << 8, 112);
    // The unit walks: the camera following it moves the ground on the screen.
    EXPECT_TRUE(program.WaitFor([&] { return ProgramSession::GroundChange(beforeWalk, program.Shot()) > 0.1; },
                                kInputStepBound))
        << "the unit did not move on the screen\n"
        << program.Output();

    // B shows the bag and hides it again.
    ASSERT_TRUE(program.Park());
    ASSERT_FALSE(program.BagShown());
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << "B showed no bag\n"
                                                                                      << program.Output();
    // It holds the items the server gave at the entry: the sword's icon (its blade in the
    // middle) and the cape's (its cloth there) in the first two cells, the third empty.
    // Resting the mouse on the sword shows its tooltip beside the bag.
    const uint32_t blade = datakit::kClientSwordBladeColor, cloth = datakit::kClientCapeClothColor;
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return kvtest::ColorNear(program.Pixel(ProgramSession::BagCell(0, 0)), blade, 8) &&
                   kvtest::ColorNear(program.Pixel(ProgramSession::BagCell(1, 0)), cloth, 8);
        },
        kInputStepBound))
        << "the bag shows no items' icons\n"
        << program.Output();
    for (const POINT empty : {ProgramSession::BagCell(2, 0), ProgramSession::BagCell(0, 1)})
        for (const uint32_t icon : {blade, cloth}) EXPECT_FALSE(kvtest::ColorNear(program.Pixel(empty), icon, 40));
    ASSERT_EQ(program.LightLeftOfTheBag(), 0);
    EXPECT_TRUE(program.HoverAt(ProgramSession::BagCell(0, 0), [&] { return program.LightLeftOfTheBag() >= 20; }))
        << "no tooltip on the sword\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) << "B did not hide the bag\n"
                                                                                       << program.Output();

    // Enter opens the chat input; a typed line shows whole in it, and Enter sends one chat line
    // with that text and hides the input again. The line travels after its count of emoticons
    // ("0"). The server speaks it back from the player's unit: the chat list shows it as one
    // more line of text, and the unit says it over its head (for 10 s).
    const struct
    {
        std::string typed;
        int delayMs;
        std::u16string sent;
    } lines[] = {{"hello world", 60, u"0hello world"},
                 // A letter the keyboard map lacks is bound to a spare key only while it is typed,
                 // and the program reads the key's letter when its frame takes the event: on a
                 // loaded machine a frame takes a second and more.
                 {"\xE4\xBD\xA0\xE5\xA5\xBD ok", 4000, u"0\u4F60\u597D ok"}};
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        ASSERT_FALSE(program.ChatInputShown());
        ASSERT_EQ(program.ChatListLines(), static_cast<int>(i));
        EXPECT_TRUE(program.WaitFor([&] { return !program.TalkShown(); }, kInputStepBound))
            << "talk over the unit before line " << i + 1 << "\n"
            << program.Output();
        ASSERT_TRUE(program.Key("Return"));
        ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound))
            << "Enter opened no chat input\n"
            << program.Output();
        ASSERT_TRUE(program.Type(lines[i].typed, lines[i].delayMs));
        EXPECT_TRUE(program.WaitFor([&] { return program.TypedTextWhole(); }, kInputStepBound))
            << "the typed line is not shown whole in the chat input\n"
            << program.Output();
        ASSERT_TRUE(program.Key("Return"));
        ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4223).size() > i && !program.ChatInputShown(); },
                                    kInputStepBound))
            << "no chat line was sent\n"
            << program.Output();
        const std::vector<std::vector<uint8_t>> chats = program.Packs(4223);
        ASSERT_EQ(chats.size(), i + 1);
        std::u16string text;
        ASSERT_TRUE(kvtest::ReadChatLineText(chats[i], &text));
        EXPECT_EQ(text, lines[i].sent) << kvtest::Hex(chats[i]);
        EXPECT_TRUE(program.WaitFor([&] { return program.TalkShown(); }, kInputStepBound))
            << "no talk over the unit after line " << i + 1 << "\n"
            << program.Output();
        EXPECT_TRUE(
            program.WaitFor([&] { return program.ChatListLines() == static_cast<int>(i) + 1; }, kInputStepBound))
            << "the chat list shows " << program.ChatListLines() << " lines after line " << i + 1 << "\n"
            << program.Output();
    }

    // Esc shows the system menu; its quit button asks whether to quit, and the question's OK
    // closes it (the exit countdown follows).
    const POINT quit = CentredDialogControl("SYSTMEMENU", 14);
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(quit), datakit::kClientMenuQuitFace, 3); },
                                kInputStepBound))
        << "Esc showed no system menu\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(quit, datakit::kClientMenuQuitFace)) << program.Output();
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "no quit question\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace)) << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.FaceMiddle(datakit::kClientOkFace).x < 0; }, kInputStepBound))
        << "the quit question stays\n"
        << program.Output();
    // The exit countdown runs out and the program ends by itself with exit code 0.
    EXPECT_TRUE(program.WaitFor([&] { return !program.Running(); }, 2 * kInputStepBound)) << "the program did not end\n"
                                                                                          << program.Output();
    EXPECT_EQ(program.ExitStatus(), 0) << program.Output();
}

// Mouse-button mode 1, place 1 held and restored as the current character: C opens character
// creation and its back button returns; Enter asks to enter the held character (refused once);
// a double click on another figure enters that one and the world comes up; the system menu's
// select button leaves it for character select, and Enter enters it again.
TEST(ProgramCreationTest, CreatesEntersTheHeldOneAndSelectsWithADoubleClick)
{
    REQUIRE_X_INPUT_TOOLS();
    SXInputRun run;
    run.script.refusedEnters = 1;
    run.script.listStates[1] = 1015;
    run.mouseButtonMode = 1;
    run.currentRole = 1;
    ProgramSession program(run);
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();

    // C: character creation over its background; its back button returns to select, which
    // asks for the places again.
    ASSERT_TRUE(program.Key("c"));
    const POINT corner{kInputWindowW - 3, kInputWindowH - 3};
    ASSERT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); }, kInputStepBound))
        << "no character creation\n"
        << program.Output();
    const datakit::SKitPlace back = KitPlace("OuterCreateCommandDlg", 24);
    const int commandW = KitSize("OuterCreateCommandDlg").x, commandH = KitSize("OuterCreateCommandDlg").y;
    ASSERT_TRUE(program.ClickFace(
        POINT{kInputWindowW - commandW + back.x + back.w / 2, back.y + (kInputWindowH - commandH) / 2 + back.h / 2},
        datakit::kClientCancelFace))
        << program.Output();
    // The leave question (the quit question's layout): OK goes back.
    const POINT leave = CentredDialogControl("OuterCreateConfirmDlg", 7);
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(leave), datakit::kClientOkFace, 3); },
                                kInputStepBound))
        << "no leave question\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(leave, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.ReachSelect(6)) << program.Output();

    // Enter enters the held character, restored as the current one; refused.
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.EnteredPlaces().empty(); }, kInputStepBound))
        << "Enter entered nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), std::vector<uint16_t>{1});
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound))
        << "the refusal did not reach the command bar\n"
        << program.Output();

    // Mode 1: a left click on place 0 selects it (the held one's name plate goes), a left
    // double click on it, now the current one, enters it.
    ASSERT_TRUE(program.HoverAt(ProgramSession::Figure(0), [&] { return program.InfoPanelShown(0); }))
        << program.Output();
    ASSERT_TRUE(program.PlateShown(1));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return !program.PlateShown(1); }, kInputStepBound))
        << "a left click selected nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), std::vector<uint16_t>{1});
    ASSERT_TRUE(program.Click(1, 2));
    ASSERT_TRUE(program.WaitFor([&] { return program.EnteredPlaces().size() >= 2; }, kInputStepBound))
        << "a double click entered nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), (std::vector<uint16_t>{1, 0}));
    ASSERT_TRUE(program.Park());

    // The world comes up under its interface.
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << "no world\n"
                                                                                         << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.CommandBarShown(); }, kInputStepBound)) << "no command bar\n"
                                                                                             << program.Output();

    // Esc shows the system menu; its select button asks whether to leave for character select,
    // and the question's OK leaves: the server grants it, character select asks for the places
    // again, and Enter enters the world once more.
    ASSERT_NO_FATAL_FAILURE(LeaveToSelect(program));
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.EnteredPlaces().size() >= 3; }, kInputStepBound))
        << "Enter entered nothing after leaving\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << "no world the second time\n"
                                                                                         << program.Output();
    // The monster stands beside the entering place again, and the command bar shows as at the
    // first entry.
    EXPECT_TRUE(program.WaitFor([&] { return program.MonsterFigure().x >= 0; }, kInputStepBound))
        << "no monster the second time\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.CommandBarShown(); }, kInputStepBound))
        << "no command bar the second time\n"
        << program.Output();
}

// Mouse-button mode 0: C opens character creation; the profession's previous button goes from
// the General, the first, round to the last, the Sorcerer (profession 4, shown as the kit's
// figure in its colour), the hair's and the face's next buttons change its look, a
// typed name, OK and the password step's SKIP create it: the server keeps it in place 2, the first free one, and
// character select lists it there (its figure, its information panel under the mouse). A left
// click selects it and Enter enters it: the world shows its name over the player's unit (wider
// than the monster's "Wolf"). Back at character select, Delete and the dialog's DELETE delete
// it: its figure goes, and after character creation's back button, when the places are listed
// again, it does not come back.
TEST(ProgramCreationTest, CreatesACharacterEntersItAndDeletesIt)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.FigureShown(1); }, kInputStepBound)) << program.Output();
    EXPECT_FALSE(program.FigureShown(2));

    // C: character creation, the General shown first (in its figure's colour, not the
    // Sorcerer's); before it, at the list's end, the Sorcerer.
    ASSERT_TRUE(program.Key("c"));
    const POINT corner{kInputWindowW - 3, kInputWindowH - 3};
    ASSERT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); }, kInputStepBound))
        << "no character creation\n"
        << program.Output();
    const uint32_t sorcerer = datakit::ClientKitFigureColor(4);
    ASSERT_FALSE(program.CreationFigureShown(sorcerer));
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(4), datakit::kClientButtonFace)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CreationFigureShown(sorcerer); }, kInputStepBound))
        << "the profession's previous button showed no figure\n"
        << program.Output();
    for (const int id : {7, 9})
        ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(id), datakit::kClientButtonFace))
            << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Type("Wanderer"));
    ASSERT_TRUE(program.WaitFor([&] { return program.TypedNameShown(); }, kInputStepBound))
        << "the typed name is not shown\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(23), datakit::kClientOkFace)) << program.Output();
    // The password step: SKIP creates the character without a password.
    ASSERT_TRUE(program.ClickFace(CentredDialogControl("OuterCreatePswDlg", 15), datakit::kClientButtonFace))
        << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandPlaces(205).size() == 1; }, kInputStepBound))
        << "no character was created\n"
        << program.Output();
    EXPECT_EQ(program.CommandPlaces(205), std::vector<uint16_t>{2});
    ASSERT_TRUE(program.Park());

    // Back at character select, place 2 is listed with the new character.
    ASSERT_TRUE(program.ReachSelect(6)) << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.FigureShown(2, sorcerer); }, kInputStepBound))
        << "the created character is not listed\n"
        << program.Output();
    const std::vector<uint8_t> created = program.ServerListed(2);
    EXPECT_EQ(kvtest::PeerRecordName(created), u"Wanderer");
    EXPECT_EQ(kvtest::PeerRecordProfession(created), 4);
    ASSERT_EQ(created.size(), kvtest::kPeerRecordSize);
    EXPECT_EQ(created[147], 1) << "hair";
    EXPECT_EQ(created[148], 1) << "face";

    // A left click selects it (place 0 was the current one), Enter enters it: the world shows
    // its name over the player's unit.
    ASSERT_TRUE(program.SelectFigure(2, 0)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.EnteredPlaces().empty(); }, kInputStepBound))
        << "Enter entered nothing\n"
        << program.Output();
    EXPECT_EQ(program.EnteredPlaces(), std::vector<uint16_t>{2});
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << "no world\n"
                                                                                         << program.Output();
    int playerPlate = 0, monsterPlate = 0;
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            playerPlate = program.PlateTextWidth(true);
            monsterPlate = program.PlateTextWidth(false);
            return monsterPlate > 0 && playerPlate > monsterPlate * 3 / 2;
        },
        kInputStepBound))
        << "the name over the player's unit is " << playerPlate << " wide, the monster's " << monsterPlate << "\n"
        << program.Output();
    // The unit wears the figure it was created and selected in: the Sorcerer's.
    EXPECT_TRUE(program.WaitFor([&] { return InputWorldFigureShown(program, sorcerer); }, kInputStepBound))
        << "the Sorcerer is not drawn in the world\n"
        << program.Output();

    // Back to character select through the system menu.
    ASSERT_TRUE(program.Park());
    ASSERT_NO_FATAL_FAILURE(LeaveToSelect(program));
    ASSERT_TRUE(program.WaitFor([&] { return program.FigureShown(2, sorcerer); }, kInputStepBound)) << program.Output();

    // Delete asks about the current character, place 2; DELETE deletes it and its figure goes.
    ASSERT_TRUE(program.WaitFor([&] { return program.PlateShown(2); }, kInputStepBound))
        << "place 2 is not the current character\n"
        << program.Output();
    ASSERT_TRUE(program.Key("Delete"));
    ASSERT_TRUE(program.ClickFace(CentredDialogControl("OuterSelDelInfo", 60), datakit::kClientOkFace))
        << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandPlaces(206).size() == 1; }, kInputStepBound))
        << "no delete was sent\n"
        << program.Output();
    EXPECT_EQ(program.CommandPlaces(206), std::vector<uint16_t>{2});
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return !program.FigureShown(2, sorcerer); }, kInputStepBound))
        << "the deleted character's figure stays\n"
        << program.Output();
    EXPECT_TRUE(program.ServerListed(2).empty());

    // Character creation and its back button: character select lists the places again, and
    // place 2 stays empty.
    ASSERT_TRUE(program.Key("c"));
    ASSERT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); }, kInputStepBound))
        << "no character creation\n"
        << program.Output();
    const size_t before = program.Commands(203);
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(24), datakit::kClientCancelFace)) << program.Output();
    const POINT leave = CentredDialogControl("OuterCreateConfirmDlg", 7);
    ASSERT_TRUE(program.ClickFace(leave, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.ReachSelect(before + 3)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.FigureShown(0) && program.FigureShown(1); }, kInputStepBound))
        << program.Output();
    EXPECT_FALSE(program.FigureShown(2, sorcerer)) << "the deleted character is listed again\n" << program.Output();
}

// The server puts a monster five steps beside the entering place, in the camp opposed to the
// player's: it stands in the world under the kit's blue sky, the player's portrait at the top
// left, and a click on it (the mouse seen on it first) selects it without walking there: the
// target window shows its picture, its name and its full HP bar until Esc. The quick bar's
// right-button picture and K's skill window show the default skill's icon; C shows the
// character window with the player's portrait.
TEST(ProgramInputTest, MeetsTheMonsterAndSelectsIt)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    EXPECT_FALSE(program.TargetShown());
    EXPECT_TRUE(program.WaitFor([&] { return program.SkyShown(); }, kInputStepBound)) << "no sky\n" << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return program.PlayerPortraitShown(); }, kInputStepBound))
        << "no portrait in the player state\n"
        << program.Output();
    EXPECT_FALSE(program.OtherPortraitShown());

    ASSERT_TRUE(program.HoverOnTheMonster(monster)) << program.Output();
    ASSERT_TRUE(program.Click());
    EXPECT_TRUE(program.WaitFor([&] { return program.TargetShown(); }, kInputStepBound))
        << "the click on the monster selected nothing\n"
        << program.Output();
    EXPECT_TRUE(program.TargetPictureShown()) << "no picture in the target window\n" << program.Output();
    EXPECT_TRUE(program.Packs(18107).empty()) << "the click on the monster sent a command\n" << program.Output();

    // Esc clears the selection: the target window goes.
    ASSERT_TRUE(program.Key("Escape"));
    EXPECT_TRUE(program.WaitFor([&] { return !program.TargetShown(); }, kInputStepBound))
        << "Esc left the target window\n"
        << program.Output();

    // The quick bar's right-button picture shows the default skill's icon. K: the skill
    // window lists that skill, the plain attack, in its first row with its icon and name; K
    // again hides it.
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return program.RightSkillIconShown(); }, kInputStepBound))
        << "no skill icon on the quick bar\n"
        << program.Output();
    ASSERT_TRUE(program.Key("k"));
    EXPECT_TRUE(program.WaitFor([&] { return program.SkillRowShown(0); }, kInputStepBound))
        << "K showed no plain attack in the skill window's first row\n"
        << program.Output();
    ASSERT_TRUE(program.Key("k"));
    EXPECT_TRUE(program.WaitFor([&] { return !program.SkillRowShown(0); }, kInputStepBound))
        << "K did not hide the skill window\n"
        << program.Output();

    // C: the character window shows the player's portrait too.
    ASSERT_TRUE(program.Key("c"));
    EXPECT_TRUE(program.WaitFor([&] { return program.OtherPortraitShown(); }, kInputStepBound))
        << "no portrait in the character window\n"
        << program.Output();
}

// The monster is fought with the default skill the server gave: a left click selects it (and
// a second one does nothing more), each right click on it sends the skill command on it, the
// server answers with the unit's attack, its damage and the monster's HP 40 lower, and the
// target window's HP bar falls; the monster hits back and the player's HP bar falls; the third
// hit kills it: the monster and its window go.
TEST(ProgramInputTest, FightsTheMonsterUntilItDies)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{-1, -1};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Output();
    ASSERT_TRUE(program.HoverOnTheMonster(monster)) << program.Output();
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return program.TargetShown(); }, kInputStepBound))
        << "the click on the monster selected nothing\n"
        << program.Output();
    ASSERT_TRUE(program.Click());

    // Each right click is one attack; the bar shows the HP left (60 and 20 of 100). The
    // monster hits back and turns to the player's unit: each click aims at it where it stands.
    double before = program.TargetHpFill();
    EXPECT_GT(before, 0.95);
    const int playerHp = program.PlayerHpPixels();
    EXPECT_GT(playerHp, 0);
    const auto aim = [&]
    {
        monster = program.SteadyMonsterFigure();
        return monster.x >= 0 && program.HoverAt(monster, [&] { return program.WorldShown(); });
    };
    for (size_t hit = 1; hit <= 2; ++hit)
    {
        ASSERT_TRUE(aim()) << "no monster to aim at for hit " << hit << "\n" << program.Output();
        ASSERT_TRUE(program.Click(3));
        ASSERT_TRUE(program.WaitFor([&] { return program.SkillCommandsOn(kvtest::kPeerMonsterCRID).size() >= hit; },
                                    kInputStepBound))
            << "no attack on the monster for hit " << hit << "\n"
            << program.Output();
        const double left = 1.0 - 0.4 * static_cast<double>(hit);
        double fill = 0.0;
        EXPECT_TRUE(program.WaitFor(
            [&]
            {
                fill = program.TargetHpFill();
                return fill > left - 0.05 && fill < left + 0.05;
            },
            kInputStepBound))
            << "after hit " << hit << " the HP bar shows " << fill << "\n"
            << program.Output();
        EXPECT_LT(fill, before);
        before = fill;
        // The player's unit has turned to the monster and its figure still shows.
        EXPECT_GE(program.PlayerFigure().x, 0) << "the turned unit is not seen after hit " << hit << "\n"
                                               << program.Output();
    }
    // Its two hits back took the player's unit from 100 to 80 HP (of 200): the bar is shorter.
    int playerHpLeft = playerHp;
    EXPECT_TRUE(
        program.WaitFor([&] { return (playerHpLeft = program.PlayerHpPixels()) < playerHp * 9 / 10; }, kInputStepBound))
        << "the player's HP bar kept " << playerHpLeft << " of " << playerHp << " pixels\n"
        << program.Output();
    ASSERT_TRUE(aim()) << "no monster to aim at for the last hit\n" << program.Output();
    ASSERT_TRUE(program.Click(3));
    EXPECT_TRUE(program.WaitFor([&] { return program.TargetGone() && program.MonsterFigure().x < 0; }, kInputStepBound))
        << "the third hit left the monster (at x " << program.MonsterFigure().x << ") or its window (gone "
        << program.TargetGone() << ")\n"
        << program.Output();

    // Every attack was the default skill's, from the player's unit, with no modifier and the
    // two floats of a unit target; the left clicks sent none.
    const std::vector<kvtest::PlayerCommandPack> attacks = program.SkillCommandsOn(kvtest::kPeerMonsterCRID);
    EXPECT_EQ(attacks.size(), 3u);
    for (const kvtest::PlayerCommandPack& attack : attacks)
    {
        EXPECT_EQ(attack.receiver, kvtest::kPeerPlayerCRID);
        EXPECT_EQ(attack.words[0], kvtest::kPeerAttackSkillKVID);
        EXPECT_EQ(attack.words[1], 0u);
        EXPECT_EQ(attack.params[3], -1.0f);
        EXPECT_EQ(attack.params[4], -1.0f);
    }
}
