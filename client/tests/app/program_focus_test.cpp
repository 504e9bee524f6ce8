// The program driven as a person drives it (client/tests/support/program_session.h), through
// the keyboard's way into edit boxes: the chat line after its channel menu and its channels, and the question
// boxes of character creation's password step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "client/tests/support/shop_windows.h"
#include "client/tests/support/trade_windows.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::CentredDialogControl;
using clienttest::kInputStepBound;
using clienttest::kInputWindowH;
using clienttest::kInputWindowW;
using clienttest::KitPlace;
using clienttest::KitSize;
using clienttest::ProgramSession;
using clienttest::SXInputRun;

// The chat input line's corner and the channel menu's, where the chat window puts them.
POINT FocusChatLineAt()
{
    return POINT{KitSize("NUI_TALK_CTRL").x + 4, kInputWindowH - 96};
}
POINT FocusChannelMenuAt()
{
    return POINT{FocusChatLineAt().x + 5, kInputWindowH - 269};
}
// A row of the menu: its middle, or a point above its word's letters.
POINT FocusChannelRow(int row, bool beside = false)
{
    const datakit::SKitPlace p = KitPlace("NUI_TALK_MENU", row);
    return POINT{FocusChannelMenuAt().x + p.x + (beside ? 8 : p.w / 2),
                 FocusChannelMenuAt().y + p.y + (beside ? 3 : p.h / 2)};
}
// The menu's bottom row (WORLD) shows its face.
bool FocusChannelMenuShown(ProgramSession& program)
{
    const uint32_t c = program.Pixel(FocusChannelRow(7, true));
    return kvtest::ColorNear(c, datakit::kClientButtonFace, 3) ||
           kvtest::ColorNear(c, datakit::KitFaceShade(datakit::kClientButtonFace, 40), 3);
}
}  // namespace

// Enter opens the chat line; its channel button opens the channel menu and a channel (SCENE) is
// chosen there: the line keeps the keyboard, so what is typed next ("one", whose letters are the
// friends, requests and equipment windows' keys) fills it: its words grow by three letters.
TEST(ProgramFocusTest, TheChatLineKeepsTheKeyboardAfterItsChannelMenu)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(shoptest::EnterWorld(program)) << program.Output();
    ASSERT_TRUE(program.HoverAt(POINT{600, 300}, [] { return true; }) && program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound))
        << "Enter opened no chat line\n"
        << program.Output();
    const POINT channel{FocusChatLineAt().x + 23, FocusChatLineAt().y + 14};
    ASSERT_TRUE(program.MoveTo(POINT{channel.x + 1, channel.y}) && program.MoveTo(channel) && program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return FocusChannelMenuShown(program); }, kInputStepBound)) << "no channel menu\n"
                                                                                                  << program.Output();
    shoptest::SaveShot(program, "focus-chat-menu");
    const POINT row = FocusChannelRow(3);  // SCENE
    ASSERT_TRUE(program.MoveTo(POINT{row.x + 1, row.y}) && program.MoveTo(row) && program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return !FocusChannelMenuShown(program); }, kInputStepBound))
        << "the channel menu stays\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    // The line's words: the columns its letters take.
    const auto words = [&]
    { return clienttest::InkColumns(program.Shot(), "NUI_TALK_INPUT", 2, FocusChatLineAt()).size(); };
    const size_t before = words();
    ASSERT_TRUE(program.Type("one"));
    EXPECT_TRUE(program.WaitFor([&] { return words() >= before + 18; }, kInputStepBound))
        << "the typed word is not in the chat line (" << words() << " columns of letters, " << before << " before)\n"
        << program.Output();
    shoptest::SaveShot(program, "focus-chat-typed");
}

// The password step of character creation with a password too short: OK asks the question
// "needs 6 characters", which Enter, Esc and a plain click on its OK each close; with the right
// password typed twice, Enter in the second box creates the character.
TEST(ProgramFocusTest, TheCreationPasswordsQuestionAnswersEnterEscAndAClick)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.FigureShown(1); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("c"));
    const POINT corner{kInputWindowW - 3, kInputWindowH - 3};
    ASSERT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); }, kInputStepBound))
        << "no character creation\n"
        << program.Output();
    ASSERT_TRUE(program.Park() && program.Type("Wanderer"));
    ASSERT_TRUE(program.WaitFor([&] { return program.TypedNameShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(23), datakit::kClientOkFace)) << program.Output();

    // The step's OK shows (in its face, or the face it keeps from the mouse that clicked it); the
    // question, centred over the step, covers it.
    const POINT stepOk = CentredDialogControl("OuterCreatePswDlg", 16);
    const auto stepShown = [&]
    {
        const uint32_t c = program.Pixel(stepOk);
        return kvtest::ColorNear(c, datakit::kClientOkFace, 3) ||
               kvtest::ColorNear(c, datakit::KitFaceShade(datakit::kClientOkFace, 40), 3);
    };
    ASSERT_TRUE(program.WaitFor(stepShown, kInputStepBound)) << "no password step\n" << program.Output();
    shoptest::SaveShot(program, "focus-password-step");
    ASSERT_TRUE(program.Park() && program.Type("abc"));
    for (const std::string way : {"Return", "Escape", "click"})
    {
        ASSERT_TRUE(program.ClickFace(stepOk, datakit::kClientOkFace)) << way << "\n" << program.Output();
        POINT ok{-1, -1};
        ASSERT_TRUE(program.WaitFor(
            [&] { return !stepShown() && (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
            << "OK asked nothing (" << way << ")\n"
            << program.Output();
        shoptest::SaveShot(program, "focus-password-question-" + way);
        if (way == "click")
            ASSERT_TRUE(program.MoveTo(POINT{ok.x + 1, ok.y}) && program.MoveTo(ok) && program.Click());
        else
            ASSERT_TRUE(program.Park() && program.Key(way));
        EXPECT_TRUE(program.WaitFor(stepShown, kInputStepBound)) << way << " left the question\n" << program.Output();
    }
    EXPECT_TRUE(program.CommandPlaces(205).empty());

    // The short password taken back, then the password and its repetition, each box taking the
    // keys in turn: Enter creates.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(program.Key("BackSpace"));
    ASSERT_TRUE(program.Type("secret7") && program.Key("Return") && program.Type("secret7") && program.Key("Return"));
    EXPECT_TRUE(program.WaitFor([&] { return program.CommandPlaces(205).size() == 1; }, kInputStepBound))
        << "no character was created\n"
        << program.Output();
}

// A channel chosen in the chat line's menu keeps what was typed and changes only its prefix: the
// whisper "/Rowan one" becomes "@one" on SCENE and "one" on SAY. Esc closes the open line, not opening the system menu.
TEST(ProgramFocusTest, TheChannelMenuKeepsTheTypedWordsAndEscClosesTheLine)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(shoptest::EnterWorld(program)) << program.Output();
    // The welcome gift's ball, taken first, lies under no menu row.
    const std::string gift = clienttest::TakeTheGift(program);
    ASSERT_TRUE(gift.empty()) << gift << "\n" << program.Output();
    ASSERT_TRUE(program.HoverAt(POINT{600, 300}, [] { return true; }) && program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound))
        << "Enter opened no chat line\n"
        << program.Output();
    ASSERT_TRUE(program.Type("/Rowan one"));
    const datakit::SKitPlace edit = KitPlace("NUI_TALK_INPUT", 2);
    const RECT line{FocusChatLineAt().x + edit.x, FocusChatLineAt().y + edit.y - 2,
                    FocusChatLineAt().x + edit.x + edit.w, FocusChatLineAt().y + edit.y + edit.h + 2};
    const auto reads = [&](const std::u16string& words) { return clienttest::WordsIn(program.Shot(), line, words); };
    ASSERT_TRUE(program.WaitFor([&] { return reads(u"/Rowan one"); }, kInputStepBound)) << program.Output();
    const POINT channel{FocusChatLineAt().x + 23, FocusChatLineAt().y + 14};
    const auto choose = [&](int row)
    {
        EXPECT_TRUE(program.MoveTo(POINT{channel.x + 1, channel.y}) && program.MoveTo(channel) && program.Click());
        EXPECT_TRUE(program.WaitFor([&] { return FocusChannelMenuShown(program); }, kInputStepBound))
            << "no channel menu\n"
            << program.Output();
        const POINT at = FocusChannelRow(row);
        EXPECT_TRUE(program.MoveTo(POINT{at.x + 1, at.y}) && program.MoveTo(at) && program.Click());
        EXPECT_TRUE(program.WaitFor([&] { return !FocusChannelMenuShown(program); }, kInputStepBound))
            << "the channel menu stays after row " << row << "\n"
            << program.Output();
    };
    choose(3);  // SCENE
    EXPECT_TRUE(program.WaitFor([&] { return reads(u"@one"); }, kInputStepBound))
        << "SCENE did not keep the typed words\n"
        << program.Output();
    choose(0);  // SAY
    EXPECT_TRUE(program.WaitFor([&] { return reads(u"one") && !reads(u"@one"); }, kInputStepBound))
        << "SAY did not keep the typed words\n"
        << program.Output();
    shoptest::SaveShot(program, "focus-chat-channels");

    // Esc: the line closes; the system menu stays shut.
    ASSERT_TRUE(program.Park() && program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.ChatInputShown(); }, kInputStepBound))
        << "Esc left the chat line\n"
        << program.Output();
    EXPECT_FALSE(
        kvtest::ColorNear(program.Pixel(CentredDialogControl("SYSTMEMENU", 14)), datakit::kClientMenuQuitFace, 3))
        << "Esc opened the system menu over the line";
}
