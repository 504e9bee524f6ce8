// The program driven as a person drives it (client/tests/support/program_session.h), through the quick bar: a skill
// and a potion dragged onto slots, taken onto the mouse and let go of again.

#include <gtest/gtest.h>

#include <string>

#include "client/tests/support/program_session.h"
#include "client/tests/support/trade_windows.h"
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

// The middle of an item's icon on a slot: a bag cell's size at the slot's top left.
POINT QuickSlotItem(int slot)
{
    const RECT r = QuickSlotRect(slot);
    return POINT{r.left + 12, r.top + 12};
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

// The horse bag's potions, taken into the bag, are pressed, dragged and let go on the first slot: the slot shows them
// and the bag keeps them. A click takes the slot's shortcut onto the mouse and a right click on the ground lets go of
// it: a click on the third slot then puts nothing there.
TEST(ProgramQuickBarTest, APotionDraggedFromTheBagOntoASlotAndLetGoOfOnTheGround)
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
    const auto potionAt = [&](POINT p) { return clienttest::PotionAt(program.Shot(), p); };
    const auto clickAt = [&](POINT p, int button = 1) {
        return program.MoveTo(POINT{p.x + 1, p.y}) && program.MoveTo(p) && program.Click(button);
    };

    // B, the bag's HORSE: the potions from the horse bag's first cell into the bag's sixth.
    constexpr POINT kBagAt{410, 222};
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag"));
    ASSERT_TRUE(program.ClickFace(clienttest::TradeFace("NUI_ITEM", 18, kBagAt), datakit::kClientButtonFace));
    const POINT size = clienttest::KitSize("UIHorsePack");
    const POINT horseAt{(clienttest::kInputWindowW - size.x) / 2, (clienttest::kInputWindowH - size.y) / 2};
    const POINT horseCell = clienttest::GridCell("UIHorsePack", 4, horseAt, 0, 0);
    const POINT bagCell = clienttest::BagCellAt(kBagAt, 5, 0);
    ASSERT_TRUE(waitFor([&] { return potionAt(horseCell); }, "HORSE showed no potions"));
    ASSERT_TRUE(clickAt(horseCell) && clickAt(bagCell));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return potionAt(bagCell) && !potionAt(horseCell); }, "the potions are not in the bag"));

    // Pressed on the bag's cell, dragged and let go on the first slot (the bag takes a press the
    // click gap after its last click).
    program.WaitOutClickGap();
    ASSERT_TRUE(program.Drag(bagCell, QuickSlotMiddle(0)));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return potionAt(QuickSlotItem(0)); }, "the dragged potions are not on the first slot"));
    EXPECT_TRUE(potionAt(bagCell)) << "the slot took the potions out of the bag\n" << program.Output();

    // The slot's shortcut onto the mouse, let go of by a right click on the ground.
    ASSERT_TRUE(program.HoverAt(QuickSlotMiddle(0), [] { return true; }) && program.Click());
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return !potionAt(QuickSlotItem(0)); }, "a click did not take the shortcut"));
    ASSERT_TRUE(program.HoverAt(POINT{600, 300}, [] { return true; }) && program.Click(3));
    ASSERT_TRUE(program.HoverAt(QuickSlotMiddle(2), [] { return true; }) && program.Click());
    // Esc closes the bags, the next opens the system menu: the click was taken by then.
    ASSERT_TRUE(program.Park() && program.Key("Escape"));
    ASSERT_TRUE(waitFor([&] { return !program.BagShown(); }, "Esc left the bag"));
    ASSERT_TRUE(program.Key("Escape"));
    const POINT select = clienttest::CentredDialogControl("SYSTMEMENU", 13);
    ASSERT_TRUE(waitFor([&] { return kvtest::ColorNear(program.Pixel(select), datakit::kClientButtonFace, 3); },
                        "Esc showed no system menu"));
    EXPECT_FALSE(potionAt(QuickSlotItem(2))) << "the right click kept the shortcut on the mouse\n" << program.Output();
}
