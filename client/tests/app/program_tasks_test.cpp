// The program driven as a person drives it (client/tests/support/program_session.h), through
// the task, team and prize panels: each opened the way a person opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include "client/tests/support/program_session.h"
#include "client/tests/support/task_panels.h"
#include "testing/game_server_tasks.h"

namespace
{
using clienttest::CentredDialogControl;
using clienttest::kInputStepBound;
using clienttest::kRequestsAt;
using clienttest::ProgramSession;
using clienttest::RequestsShown;
using clienttest::SXInputRun;
using clienttest::TaskListShown;

// The text viewer's close button shows its face, centred.
bool TextViewerShown(ProgramSession& program)
{
    const POINT close = CentredDialogControl("TxtLookDlg", 0);
    return kvtest::ColorNear(program.Pixel(POINT{close.x - 8, close.y - 8}), datakit::kClientButtonFace, 3);
}

// The task cue under the player state: its title's strip.
bool CueShown(ProgramSession& program)
{
    return kvtest::ColorNear(program.Pixel(POINT{150, clienttest::KitSize("NUI_PLAYERSTATE").y + 4}),
                             datakit::kClientDialogColor, 3);
}

// Pixels of a colour within a rectangle of the window.
int PixelsOf(ProgramSession& program, uint32_t color, RECT r)
{
    return program.ColorPixels(color, r);
}

// The middle of the tips icon, 25 left of the radar at the top right and 35 below its top.
POINT TipsIcon()
{
    const POINT radar = clienttest::KitSize("RADAR_DLG"), icon = clienttest::KitSize("BN_HELPER_ASISST");
    return POINT{clienttest::kInputWindowW - radar.x - 25 + icon.x / 2, 35 + icon.y / 2};
}

// In the world the peer's task shows in its cue and, with L or the quick bar's task button, in
// the task list: its row selected and its text beside it. The list closes by its close button,
// by L again and by Esc; giving the task up asks first and the server drops it, row and cue.
// N and the quick bar's team button show the requests panel with its four switches, closed by
// Esc and the team button; T with no team shows no empty team panel. The tips icon shows a tip
// in the text viewer, whose page button turns to the next one and whose close button closes it.
// Afterwards a click on the ground walks and B shows the bag.
TEST(ProgramTasksTest, TheTaskListRequestsAndTipsOpenAndCloseAsAPersonUsesThem)
{
    REQUIRE_X_INPUT_TOOLS();
    SXInputRun run;
    ProgramSession program(run);
    ASSERT_TRUE(program.Ready()) << program.Failure();
    POINT monster{};
    ASSERT_TRUE(program.EnterBesideTheMonster(&monster)) << program.Failure() << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return CueShown(program); }, kInputStepBound)) << "no task cue";

    // L: the list, the task's row in the selected colour, its text in the description.
    const RECT row{clienttest::TaskListAt(45).x, clienttest::TaskListAt(45).y, clienttest::TaskListAt(45, 116).x,
                   clienttest::TaskListAt(45, 0, 22).y};
    const RECT text{clienttest::TaskListAt(55).x, clienttest::TaskListAt(55).y, clienttest::TaskListAt(55, 204).x,
                    clienttest::TaskListAt(55, 0, 120).y};
    ASSERT_TRUE(program.Key("l"));
    ASSERT_TRUE(program.WaitFor([&] { return TaskListShown(program); }, kInputStepBound)) << "L showed no task list";
    EXPECT_TRUE(program.WaitFor([&] { return PixelsOf(program, 0xFF00FFFFu, row) >= 20; }, kInputStepBound))
        << "the task's row is not shown";
    EXPECT_GE(PixelsOf(program, 0xFFE7CD7Eu, text), 100) << "the task's text is not shown";
    ASSERT_TRUE(program.Key("l"));
    EXPECT_TRUE(program.WaitFor([&] { return !TaskListShown(program); }, kInputStepBound)) << "L again kept it";

    // The quick bar's task button; the close button.
    ASSERT_TRUE(program.ClickFace(clienttest::QuickBarAt(29), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return TaskListShown(program); }, kInputStepBound)) << "TASK showed nothing";
    ASSERT_TRUE(program.ClickFace(clienttest::TaskListAt(0, 4, 4), datakit::kClientButtonFace));
    EXPECT_TRUE(program.WaitFor([&] { return !TaskListShown(program); }, kInputStepBound)) << "X kept the list";
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("l"));
    ASSERT_TRUE(program.WaitFor([&] { return TaskListShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.Key("Escape"));
    EXPECT_TRUE(program.WaitFor([&] { return !TaskListShown(program); }, kInputStepBound)) << "Esc kept the list";

    // N and the team button: the requests panel, its four switches on.
    ASSERT_TRUE(program.Key("n"));
    ASSERT_TRUE(program.WaitFor([&] { return RequestsShown(program); }, kInputStepBound)) << "N showed nothing";
    for (const int id : {31, 32, 33, 34})
    {
        const datakit::SKitPlace box = clienttest::KitPlace("NewApplyDlg", id);
        const RECT r{kRequestsAt.x + box.x, kRequestsAt.y + box.y, kRequestsAt.x + box.x + box.w,
                     kRequestsAt.y + box.y + box.h};
        EXPECT_GE(program.ColorPixels(0xFFFFFFFFu, r), 8) << "switch " << id << " is not on";
    }
    ASSERT_TRUE(program.Key("Escape"));
    EXPECT_TRUE(program.WaitFor([&] { return !RequestsShown(program); }, kInputStepBound)) << "Esc kept the panel";
    ASSERT_TRUE(program.ClickFace(clienttest::QuickBarAt(31), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return RequestsShown(program); }, kInputStepBound)) << "TEAM showed nothing";
    ASSERT_TRUE(program.ClickFace(clienttest::QuickBarAt(31), datakit::kClientButtonFace));
    EXPECT_TRUE(program.WaitFor([&] { return !RequestsShown(program); }, kInputStepBound)) << "TEAM kept the panel";

    // T without a team: no team panel at the right edge.
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("t"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(program.ColorPixels(datakit::kClientButtonFace, RECT{705, 216, 795, 232}), 200)
        << "an empty team panel is shown";

    // The tips icon: a tip in the text viewer, the next one, closed.
    const POINT tips = TipsIcon();
    ASSERT_TRUE(program.HoverAt(tips, [] { return true; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return TextViewerShown(program); }, kInputStepBound)) << "no tip shown";
    const POINT next = CentredDialogControl("TxtLookDlg", 12);
    ASSERT_TRUE(program.ClickFace(POINT{next.x - 8, next.y - 8}, datakit::kClientButtonFace));
    EXPECT_TRUE(TextViewerShown(program));
    const POINT close = CentredDialogControl("TxtLookDlg", 0);
    ASSERT_TRUE(program.ClickFace(POINT{close.x - 8, close.y - 8}, datakit::kClientButtonFace));
    EXPECT_TRUE(program.WaitFor([&] { return !TextViewerShown(program); }, kInputStepBound)) << "X kept the tip";

    // Giving the task up: the question's OK, the server drops the task, its cue goes.
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("l"));
    ASSERT_TRUE(program.WaitFor([&] { return TaskListShown(program); }, kInputStepBound));
    ASSERT_TRUE(program.ClickFace(clienttest::TaskListAt(66, 4, 4), datakit::kClientButtonFace));
    POINT ok{-1, -1};
    ASSERT_TRUE(
        program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; }, kInputStepBound))
        << "no question";
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return !program.Packs(4379).empty(); }, kInputStepBound)) << "not given up";
    EXPECT_TRUE(program.WaitFor([&] { return !CueShown(program); }, kInputStepBound)) << "the cue stayed";
    EXPECT_TRUE(program.WaitFor([&] { return PixelsOf(program, 0xFF00FFFFu, row) < 5; }, kInputStepBound))
        << "the task's row stayed";
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !TaskListShown(program); }, kInputStepBound));

    // The world goes on: a click on the ground walks, B shows the bag.
    const size_t moves = program.Packs(18107).size();
    ASSERT_TRUE(program.HoverAt(POINT{600, 330}, [] { return true; }) && program.Click());
    EXPECT_TRUE(program.WaitFor([&] { return program.Packs(18107).size() > moves; }, kInputStepBound))
        << "the click on the ground did not walk";
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << "B showed no bag";
}
}  // namespace
