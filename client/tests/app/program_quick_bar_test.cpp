// The program driven as a person drives it (client/tests/support/program_session.h), through the quick bar: a skill
// dragged onto a slot, taken onto the mouse and let go of again.

#include <gtest/gtest.h>

#include <string>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKitSkillIcons.h"

namespace
{
using clienttest::kInputStepBound;
using clienttest::ProgramSession;

// A slot picture of the quick bar at the window's bottom.
RECT QuickSlotRect(int slot)
{
    const POINT size = clienttest::KitSize("NUI_QUICKBAR");
    return clienttest::KitRect("NUI_QUICKBAR", 14 + slot, (clienttest::kInputWindowW - size.x) / 2,
                               clienttest::kInputWindowH + 1 - size.y);
}

POINT QuickSlotMiddle(int slot)
{
    const RECT r = QuickSlotRect(slot);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The plain attack's icon shows on a slot: much of its ground (the slot's key and count cover a corner of it).
bool AttackOnSlot(ProgramSession& program, int slot)
{
    return program.ColorPixels(datakit::kClientAttackIconBack, QuickSlotRect(slot)) >= 200;
}
}  // namespace

// The skill window's attack, pressed and dragged onto the first slot, lies there as a click and a click put it; a
// click takes it onto the mouse and Esc lets go of it: a click on the third slot then puts nothing there, and the
// next Esc opens the system menu.
TEST(ProgramQuickBarTest, ASkillDraggedOntoASlotAndLetGoOfByEsc)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(clienttest::SXInputRun{});
    POINT monster{};
    ASSERT_TRUE(program.Ready() && program.EnterBesideTheMonster(&monster)) << program.Output();
    const auto waitFor = [&](const std::function<bool()>& done, const char* what)
    {
        if (program.WaitFor(done, kInputStepBound)) return true;
        ADD_FAILURE() << what << "\n" << program.Output();
        return false;
    };

    // K: the skill window where it opens at first, the attack in its first row.
    ASSERT_TRUE(program.Key("k"));
    ASSERT_TRUE(waitFor([&] { return program.SkillRowShown(0); }, "K showed no skills"));
    const RECT icon = clienttest::KitRect("NUI_SKILL", 60, 267, 67);
    ASSERT_TRUE(program.Drag(POINT{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2}, QuickSlotMiddle(0)));
    ASSERT_TRUE(waitFor([&] { return AttackOnSlot(program, 0); }, "the dragged attack is not on the first slot"));
    ASSERT_TRUE(program.Key("k"));
    ASSERT_TRUE(waitFor([&] { return !program.SkillRowShown(0); }, "K did not close the skills"));

    // The slot's attack onto the mouse; Esc lets go of it.
    ASSERT_TRUE(program.HoverAt(QuickSlotMiddle(0), [] { return true; }) && program.Click());
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return !AttackOnSlot(program, 0); }, "a click did not take the attack from its slot"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.HoverAt(QuickSlotMiddle(2), [] { return true; }) && program.Click());
    // The next Esc, after the click, opens the system menu: the click was taken by then.
    ASSERT_TRUE(program.Park() && program.Key("Escape"));
    const POINT select = clienttest::CentredDialogControl("SYSTMEMENU", 13);
    ASSERT_TRUE(waitFor([&] { return kvtest::ColorNear(program.Pixel(select), datakit::kClientButtonFace, 3); },
                        "the second Esc showed no system menu"));
    EXPECT_FALSE(AttackOnSlot(program, 2)) << "Esc kept the attack on the mouse\n" << program.Output();
    EXPECT_FALSE(AttackOnSlot(program, 0)) << "Esc put the attack back\n" << program.Output();
}
