// The program driven as a person drives it (client/tests/support/program_session.h), through
// the equipment, forge, gift and soldier-soul windows: each opened the way a person opens it, seen in the picture, used
// and closed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::BagExCell;
using clienttest::CellRect;
using clienttest::CentredRect;
using clienttest::CommandBarControl;
using clienttest::EquipRect;
using clienttest::EquipTab;
using clienttest::IconIn;
using clienttest::kInputStepBound;
using clienttest::ProgramSession;
using clienttest::RectMiddle;

// Moves the mouse onto a point of the window (a cell, a tab) and clicks there `times` times.
bool ClickOn(ProgramSession& program, POINT p, int times = 1)
{
    return program.HoverAt(p, [] { return true; }) && program.Click(1, times);
}

// The session entered into the world, with the world's interface up.
struct SEquipWorld
{
    SEquipWorld() : program(clienttest::SXInputRun{})
    {
        POINT monster{};
        entered = program.Ready() && program.EnterBesideTheMonster(&monster);
    }
    ProgramSession program;
    bool entered = false;
};

// A point of a button's face off its word.
POINT FacePoint(RECT r)
{
    return POINT{r.left + 3, r.top + 3};
}

// The pixels of a rectangle of the window.
std::vector<uint32_t> Pixels(ProgramSession& program, RECT r)
{
    const kvtest::XwdImage shot = program.Shot();
    std::vector<uint32_t> out;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) out.push_back(clienttest::PixelAt(shot, POINT{x, y}));
    return out;
}

// The counts of one request the server received with its first parameter.
size_t RequestsWith(ProgramSession& program, uint16_t id, uint16_t p1)
{
    size_t n = 0;
    for (const std::vector<uint8_t>& pack : program.Packs(id))
        if (pack.size() >= 6 && (pack[4] | pack[5] << 8) == p1) ++n;
    return n;
}
}  // namespace

// E and the quick bar's button open the equipment window with the server's horse in slot 9; its weapon-set button
// switches the set through the server; the bag's sword, double-clicked, is worn in slot 5 and shows its tooltip
// there, and a double click takes it off into the bag again. The Ride and Soul tabs show their pages (the saddle,
// the soldier soul) in the window's place, E hides and shows again whichever page is open, the Gear tab comes
// back, the pages' close buttons and Esc close them, and the bag and the skills still open by their keys.
TEST(ProgramEquipTest, TheEquipmentWindowItsPagesAndTheWornSword)
{
    REQUIRE_X_INPUT_TOOLS();
    SEquipWorld world;
    ProgramSession& program = world.program;
    ASSERT_TRUE(world.entered) << program.Output();
    const auto waitFor = [&](const std::function<bool()>& done, const char* what) {
        return program.WaitFor(done, kInputStepBound) || (ADD_FAILURE() << what << "\n" << program.Output(), false);
    };
    const RECT close = EquipRect("NUI_EQUIP_MAN", 0), slot9 = EquipRect("NUI_EQUIP_MAN", 32),
               slot5 = EquipRect("NUI_EQUIP_MAN", 26), saddle = EquipRect("NUI_HorseEquip", 18),
               soul = EquipRect("NUI_BINGHUN_DLG", 25);
    const auto gearShown = [&] { return IconIn(program, clienttest::HorseIcon(), slot9); };
    // The close button's face, off its word.
    const POINT closeFace = FacePoint(close);
    const auto windowClosed = [&]
    { return !kvtest::ColorNear(program.Pixel(closeFace), datakit::kClientCancelFace, 3); };

    // E: the window with the horse in slot 9.
    ASSERT_TRUE(program.Key("e"));
    ASSERT_TRUE(waitFor(gearShown, "E showed no equipment window with the horse"));
    EXPECT_FALSE(windowClosed());

    // The weapon-set button asks for set 2; with the server's answer the window shows the button of set 2 (its
    // word changes), which asks for set 1 again.
    const RECT setButton = EquipRect("NUI_EQUIP_MAN", 39);
    ASSERT_TRUE(program.Park());
    const std::vector<uint32_t> setOne = Pixels(program, setButton);
    ASSERT_TRUE(program.ClickFace(FacePoint(setButton), datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor([&] { return RequestsWith(program, 4351, 2) == 1; }, "no switch to weapon set 2"));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return Pixels(program, setButton) != setOne; }, "the window shows no weapon set 2"));
    ASSERT_TRUE(program.ClickFace(FacePoint(setButton), datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor([&] { return RequestsWith(program, 4351, 1) == 1; }, "no switch back to weapon set 1"));

    // The bag's sword, double-clicked, goes into slot 5; resting on it shows its tooltip; a double click on it
    // takes it off into the bag's first cell.
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag"));
    const POINT swordCell = ProgramSession::BagCell(0, 0);
    // Slot 5 empty (the worn sword shows under the mark of a weapon that wants ammunition).
    ASSERT_TRUE(program.Park());
    const std::vector<uint32_t> emptySlot = Pixels(program, slot5);
    ASSERT_TRUE(ClickOn(program, swordCell, 2));
    ASSERT_TRUE(waitFor(
        [&] {
            return Pixels(program, slot5) != emptySlot &&
                   !IconIn(program, clienttest::SwordIcon(), CellRect(swordCell));
        },
        "the double-clicked sword is not worn"));
    EXPECT_GE(program.Packs(4212).size(), 1u);
    ASSERT_TRUE(program.Park());
    const RECT around{slot5.left - 60, slot5.top - 80, slot5.right + 260, slot5.bottom + 80};
    const int before = clienttest::LightPixels(program, around);
    ASSERT_TRUE(
        program.HoverAt(RectMiddle(slot5), [&] { return clienttest::LightPixels(program, around) > before + 150; }))
        << "the worn sword shows no tooltip\n"
        << program.Output();
    ASSERT_TRUE(program.Click(1, 2));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor(
        [&] {
            return Pixels(program, slot5) == emptySlot && IconIn(program, clienttest::SwordIcon(), CellRect(swordCell));
        },
        "a double click on the worn sword did not take it off"));

    // The Ride tab: the horse page with the saddle in the window's place; E hides it and shows it again.
    ASSERT_TRUE(ClickOn(program, EquipTab(1)));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SaddleIcon(), saddle) && !gearShown(); },
                        "the Ride tab showed no horse page"));
    ASSERT_TRUE(program.Key("e"));
    ASSERT_TRUE(waitFor([&] { return !IconIn(program, clienttest::SaddleIcon(), saddle) && windowClosed(); },
                        "E did not hide the horse page"));
    ASSERT_TRUE(program.Key("e"));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SaddleIcon(), saddle); },
                        "E did not show the horse page again"));
    // Its Gear tab: the window again.
    ASSERT_TRUE(ClickOn(program, EquipTab(0)));
    ASSERT_TRUE(waitFor([&] { return gearShown() && !IconIn(program, clienttest::SaddleIcon(), saddle); },
                        "the horse page's Gear tab did not bring the window back"));

    // The Soul tab: the soul page with the soldier soul; its close button and E.
    ASSERT_TRUE(ClickOn(program, EquipTab(2)));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SoulIcon(), soul) && !gearShown(); },
                        "the Soul tab showed no soul page"));
    ASSERT_TRUE(program.ClickFace(FacePoint(EquipRect("NUI_BINGHUN_DLG", 4)), datakit::kClientCancelFace));
    ASSERT_TRUE(waitFor([&] { return !IconIn(program, clienttest::SoulIcon(), soul); },
                        "the soul page's close button did not close it"));
    ASSERT_TRUE(program.Key("e"));
    ASSERT_TRUE(
        waitFor([&] { return IconIn(program, clienttest::SoulIcon(), soul); }, "E did not show the soul page again"));
    // Esc closes it with the bag; E then shows it again, and its Gear tab the window.
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(waitFor([&] { return !IconIn(program, clienttest::SoulIcon(), soul) && !program.BagShown(); },
                        "Esc did not close the soul page and the bag"));
    ASSERT_TRUE(program.Key("e"));
    ASSERT_TRUE(
        waitFor([&] { return IconIn(program, clienttest::SoulIcon(), soul); }, "E after Esc showed no soul page"));
    ASSERT_TRUE(ClickOn(program, EquipTab(0)));
    ASSERT_TRUE(waitFor(gearShown, "the soul page's Gear tab did not bring the window back"));
    // The quick bar's EQUIP button closes it.
    const POINT barSize = clienttest::KitSize("NUI_QUICKBAR");
    const datakit::SKitPlace equipButton = clienttest::KitPlace("NUI_QUICKBAR", 26);
    const POINT equipAt{(clienttest::kInputWindowW - barSize.x) / 2 + equipButton.x + 4,
                        clienttest::kInputWindowH + 1 - barSize.y + equipButton.y + 4};
    ASSERT_TRUE(program.ClickFace(equipAt, datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor([&] { return !gearShown() && windowClosed(); }, "the EQUIP button did not close the window"));

    // The other windows and keys: B shows the bag, K the skills.
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag after the equipment window"));
    ASSERT_TRUE(program.Key("k"));
    EXPECT_TRUE(waitFor([&] { return program.SkillRowShown(0); }, "K showed no skills after the equipment window"));
}
