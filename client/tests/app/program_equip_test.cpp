// The program driven as a person drives it (client/tests/support/program_session.h), through
// the equipment, forge, gift and soldier-soul windows: each opened the way a person opens it, seen in the picture, used
// and closed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "datakit/client/ClientKitShopPictures.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::BagExCell;
using clienttest::BesideBagExRect;
using clienttest::CellRect;
using clienttest::CommandBarControl;
using clienttest::EquipRect;
using clienttest::EquipTab;
using clienttest::IconIn;
using clienttest::kInputStepBound;
using clienttest::ProgramSession;
using clienttest::RectMiddle;

// Moves the mouse onto a point of the window (a cell, a tab) and clicks there `times` times; the click's wait
// comes before the move, so that the mouse does not rest on an item.
bool ClickOn(ProgramSession& program, POINT p, int times = 1)
{
    program.WaitOutClickGap();
    return program.HoverAt(p, [] { return true; }) && program.Click(1, times);
}
// The drop of an item just picked from another window: at once, so that the mouse does not rest on the cell the item
// left (its tooltip would stay drawn).
bool DropOn(ProgramSession& program, POINT p)
{
    return program.HoverAt(p, [] { return true; }) && program.Click(1, 1, false);
}

void KeepShot(ProgramSession& program, const char* name);

// The session entered into the world, with the world's interface up.
struct SEquipWorld
{
    SEquipWorld() : program(clienttest::SXInputRun{})
    {
        POINT monster{};
        entered = program.Ready() && program.EnterBesideTheMonster(&monster);
    }
    // Waits until `done` holds; a failure that says what did not come, with what the program left.
    bool WaitFor(const std::function<bool()>& done, const char* what)
    {
        if (program.WaitFor(done, kInputStepBound)) return true;
        KeepShot(program, "failed");
        ADD_FAILURE() << what << "\n" << program.Output();
        return false;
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

// The picture as a PPM file in the folder KV_SHOT_DIR names, when it names one (to look at the pages).
void KeepShot(ProgramSession& program, const char* name)
{
    const char* dir = std::getenv("KV_SHOT_DIR");
    if (!dir) return;
    const kvtest::XwdImage shot = program.Shot();
    if (FILE* f = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb"))
    {
        std::fprintf(f, "P6 %u %u 255\n", shot.width, shot.height);
        for (const uint32_t p : shot.pixels)
        {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
}

// The colour most pixels have.
uint32_t CommonestColor(const std::vector<uint32_t>& pixels)
{
    std::map<uint32_t, int> counts;
    for (const uint32_t p : pixels) ++counts[p];
    uint32_t best = 0;
    int most = 0;
    for (const auto& [color, n] : counts)
        if (n > most) best = color, most = n;
    return best;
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
    const auto waitFor = [&](const std::function<bool()>& done, const char* what) { return world.WaitFor(done, what); };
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
    // Its word is read while the button shows its plain face (the mouse away), in both looks alike.
    const RECT setButton = EquipRect("NUI_EQUIP_MAN", 39);
    const auto plainSetButton = [&]
    { return kvtest::ColorNear(program.Pixel(FacePoint(setButton)), datakit::kClientButtonFace, 3); };
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor(plainSetButton, "the weapon-set button shows no plain face"));
    const std::vector<uint32_t> setOne = Pixels(program, setButton);
    ASSERT_TRUE(program.ClickFace(FacePoint(setButton), datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor([&] { return RequestsWith(program, 4351, 2) == 1; }, "no switch to weapon set 2"));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return plainSetButton() && Pixels(program, setButton) != setOne; },
                        "the window shows no weapon set 2"));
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
    // Its tooltip's own box: the window's ground under the box's dark fill, which leaves a quarter of it.
    ASSERT_TRUE(program.Park());
    const RECT window = EquipRect("NUI_EQUIP_MAN", 5);
    const uint32_t boxed = 0xFF000000u | ((datakit::kClientDialogColor >> 2) & 0x003F3F3Fu);
    const int before = program.ColorPixels(boxed, window);
    ASSERT_TRUE(program.HoverAt(RectMiddle(slot5), [&] { return program.ColorPixels(boxed, window) > before + 400; }))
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

// The server's gift shows as a message ball whose click asks whether to take it; OK takes it, and the server puts it
// (two soul essences) into the extended bag, which the bag's MORE button opens with the server's soldier soul. The
// command bar's FORGE button opens the forge group on its decompose page: the soul taken from the extended bag into
// its first cell and the page's button break it into soul essence in its second cell, which goes back into the
// extended bag; with the first cell empty the button asks nothing of the server. The page's close button and the
// FORGE button again close the group, and Esc the bags.
TEST(ProgramEquipTest, TheGiftTheExtendedBagAndTheDecomposePage)
{
    REQUIRE_X_INPUT_TOOLS();
    SEquipWorld world;
    ProgramSession& program = world.program;
    ASSERT_TRUE(world.entered) << program.Output();
    const auto waitFor = [&](const std::function<bool()>& done, const char* what) { return world.WaitFor(done, what); };

    // B and the bag's MORE button: the extended bag left of the bag, with the soldier soul in its first cell.
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag"));
    const datakit::SKitPlace more = clienttest::KitPlace("NUI_ITEM", 29);
    const POINT moreFace{410 + more.x + 3, 222 + more.y + 3};
    ASSERT_TRUE(waitFor([&] { return kvtest::ColorNear(program.Pixel(moreFace), datakit::kClientButtonFace, 3); },
                        "the bag shows no MORE button"));
    ASSERT_TRUE(program.ClickFace(moreFace, datakit::kClientButtonFace));
    const RECT soulCell = CellRect(BagExCell(0, 0)), giftCell = CellRect(BagExCell(1, 0));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SoulIcon(), soulCell); },
                        "MORE showed no extended bag with the soul"));

    // The gift's ball at the left, left of the monster's figure; a click on it asks, OK takes the gift.
    const std::string gift = clienttest::TakeTheGift(program);
    ASSERT_TRUE(gift.empty()) << gift << "\n" << program.Output();
    EXPECT_EQ(program.Packs(4540).size(), 1u) << "the client asks the gift's name once";
    ASSERT_TRUE(
        waitFor([&] { return program.Packs(4511).size() == 1 && IconIn(program, clienttest::EssenceIcon(), giftCell); },
                "the taken gift is not in the extended bag"));

    // FORGE: the decompose page first.
    const POINT forgeButton = CommandBarControl(13);
    // The command bar is open from the start (its toggle opens it otherwise).
    if (!kvtest::ColorNear(program.Pixel(forgeButton), datakit::kClientButtonFace, 3))
    {
        ASSERT_TRUE(program.ClickFace(ProgramSession::CommandBarButton(), datakit::kClientButtonFace));
    }
    ASSERT_TRUE(program.ClickFace(forgeButton, datakit::kClientButtonFace));
    const std::string page = "NUI_EQUIP_DECOMPOSE";
    const POINT forgeClose = FacePoint(BesideBagExRect(page, 1));
    const auto forgeShown = [&] { return kvtest::ColorNear(program.Pixel(forgeClose), datakit::kClientCancelFace, 3); };
    ASSERT_TRUE(waitFor(forgeShown, "FORGE showed no forge page"));
    // The soul from the extended bag into the first cell; the page's button breaks it into essence.
    const RECT piece = BesideBagExRect(page, 78), output = BesideBagExRect(page, 79);
    ASSERT_TRUE(ClickOn(program, RectMiddle(soulCell)));
    ASSERT_TRUE(ClickOn(program, RectMiddle(piece)));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor(
        [&] {
            return IconIn(program, clienttest::SoulIcon(), piece) && !IconIn(program, clienttest::SoulIcon(), soulCell);
        },
        "the soul is not in the decompose page's first cell"));
    ASSERT_TRUE(program.ClickFace(FacePoint(BesideBagExRect(page, 5)), datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor(
        [&]
        {
            return program.Packs(4568).size() == 1 && IconIn(program, clienttest::EssenceIcon(), output) &&
                   !IconIn(program, clienttest::SoulIcon(), piece);
        },
        "the soul did not break into essence"));
    // The page counts the three pieces beside them, and keeps counting them with the sword in its first cell.
    const RECT count = BesideBagExRect(page, 82);
    const auto counted = [&] { return clienttest::WordsIn(program.Shot(), count, u"3"); };
    ASSERT_TRUE(waitFor(counted, "the page does not count the essence it gave"));
    const RECT swordCell = CellRect(BagExCell(0, 3));
    ASSERT_TRUE(ClickOn(program, RectMiddle(swordCell)));
    ASSERT_TRUE(DropOn(program, RectMiddle(piece)));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SwordIcon(), piece); },
                        "the sword is not in the decompose page's first cell"));
    KeepShot(program, "decompose_count");
    EXPECT_TRUE(waitFor(counted, "the sword in the first cell hid the count of the essence beside it"));
    ASSERT_TRUE(ClickOn(program, RectMiddle(piece)));
    ASSERT_TRUE(DropOn(program, RectMiddle(swordCell)));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SwordIcon(), swordCell) && counted(); },
                        "the sword did not go back into the extended bag"));
    // The essence back into the extended bag, below the soul's old cell.
    const RECT essenceCell = CellRect(BagExCell(0, 1));
    ASSERT_TRUE(ClickOn(program, RectMiddle(output)));
    ASSERT_TRUE(ClickOn(program, RectMiddle(essenceCell)));
    // Over the cell again with empty hands: the grid drops the shade of the carried item, which a quick move away
    // from a loaded program may leave behind.
    ASSERT_TRUE(program.HoverAt(RectMiddle(essenceCell), [] { return true; }));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor(
        [&]
        {
            return IconIn(program, clienttest::EssenceIcon(), essenceCell) &&
                   !IconIn(program, clienttest::EssenceIcon(), output);
        },
        "the essence did not go into the extended bag"));
    EXPECT_TRUE(waitFor([&] { return !counted(); }, "the count stayed when the essence went"));
    // With the first cell empty the button refuses by itself.
    ASSERT_TRUE(program.ClickFace(FacePoint(BesideBagExRect(page, 5)), datakit::kClientButtonFace));

    // The close button closes the group; FORGE shows it again and hides it.
    ASSERT_TRUE(program.ClickFace(forgeClose, datakit::kClientCancelFace));
    ASSERT_TRUE(waitFor([&] { return !forgeShown(); }, "the forge's close button did not close it"));
    ASSERT_TRUE(program.ClickFace(forgeButton, datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor(forgeShown, "FORGE did not show the forge again"));
    ASSERT_TRUE(program.ClickFace(forgeButton, datakit::kClientButtonFace));
    ASSERT_TRUE(waitFor([&] { return !forgeShown(); }, "FORGE again did not hide the forge"));
    EXPECT_EQ(program.Packs(4568).size(), 1u) << "the empty page asked the server";

    // Esc closes the bags; B opens the bag again, with the sword and the cape where they were.
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(waitFor([&] { return !program.BagShown() && !IconIn(program, clienttest::EssenceIcon(), essenceCell); },
                        "Esc did not close the bags"));
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(waitFor([&]
                        { return IconIn(program, clienttest::SwordIcon(), CellRect(ProgramSession::BagCell(0, 0))); },
                        "B showed no bag with its sword"));
}

// The bags open with the server's forge goods in the extended bag, and FORGE the forge group over them. Its refine
// tab: the extended bag's sword into the equipment cell, the ruby into the first stone cell, the page's button and
// the box's OK refine it (4567): the ruby is used up and the sword stays; with no stone the button asks nothing. The
// combine tab: the three jade swords into its three cells, the button and OK merge them (4569) into a fine sword in
// the bag, which shows once the group is closed. TROOPS shows the soldier-soul enhancement: the soul and the five
// essences into its cells, its button (4788) feeds all of them to the soul, which stays; with no essence left the
// button asks nothing.
TEST(ProgramEquipTest, TheRefineAndCombinePagesAndTheSoulEnhancement)
{
    REQUIRE_X_INPUT_TOOLS();
    SEquipWorld world;
    ProgramSession& program = world.program;
    ASSERT_TRUE(world.entered) << program.Output();
    const auto waitFor = [&](const std::function<bool()>& done, const char* what)
    {
        if (world.WaitFor(done, what)) return true;
        KeepShot(program, "forge_failed");
        return false;
    };
    // An item (its icon's ground) from one window's cell into another's, as a person gives two clicks: the item is
    // in the hand once its icon left its cell.
    const auto put = [&](uint32_t icon, RECT from, RECT to)
    {
        return ClickOn(program, RectMiddle(from)) &&
               program.WaitFor([&] { return !IconIn(program, icon, from); }, kInputStepBound) &&
               DropOn(program, RectMiddle(to)) && program.Park();
    };
    const auto okTheBox = [&]
    {
        POINT ok{-1, -1};
        return program.WaitFor([&] { return (ok = program.FaceMiddle(datakit::kClientOkFace)).x >= 0; },
                               kInputStepBound) &&
               program.ClickFace(ok, datakit::kClientOkFace) && program.Park();
    };

    // B and MORE: the extended bag with the jade swords, the sword, the ruby and the essence.
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag"));
    const datakit::SKitPlace more = clienttest::KitPlace("NUI_ITEM", 29);
    ASSERT_TRUE(program.ClickFace(POINT{410 + more.x + 3, 222 + more.y + 3}, datakit::kClientButtonFace));
    const RECT soulCell = CellRect(BagExCell(0, 0)), swordCell = CellRect(BagExCell(0, 3)),
               rubyCell = CellRect(BagExCell(1, 3)), essenceCell = CellRect(BagExCell(2, 3));
    const RECT jadeCells[3] = {CellRect(BagExCell(0, 2)), CellRect(BagExCell(1, 2)), CellRect(BagExCell(2, 2))};
    ASSERT_TRUE(waitFor(
        [&]
        {
            return IconIn(program, clienttest::SwordIcon(), swordCell) &&
                   IconIn(program, datakit::kClientRubyIconBack, rubyCell) &&
                   IconIn(program, datakit::kClientJadeSwordIconBack, jadeCells[2]) &&
                   IconIn(program, clienttest::EssenceIcon(), essenceCell);
        },
        "the extended bag shows no forge goods"));

    // FORGE, and the refine tab of its decompose page.
    const POINT forgeButton = CommandBarControl(13);
    if (!kvtest::ColorNear(program.Pixel(forgeButton), datakit::kClientButtonFace, 3))
    {
        ASSERT_TRUE(program.ClickFace(ProgramSession::CommandBarButton(), datakit::kClientButtonFace));
    }
    ASSERT_TRUE(program.ClickFace(forgeButton, datakit::kClientButtonFace));
    const POINT forgeClose = FacePoint(BesideBagExRect("NUI_EQUIP_DECOMPOSE", 1));
    const auto forgeShown = [&] { return kvtest::ColorNear(program.Pixel(forgeClose), datakit::kClientCancelFace, 3); };
    ASSERT_TRUE(waitFor(forgeShown, "FORGE showed no forge page"));
    ASSERT_TRUE(ClickOn(program, RectMiddle(BesideBagExRect("NUI_EQUIP_DECOMPOSE", 16))));
    KeepShot(program, "forge_refine_tab");
    const std::string refine = "NUI_EQUIP_REFINE";
    const RECT equipCell = BesideBagExRect(refine, 102), stoneCell = BesideBagExRect(refine, 103);
    ASSERT_TRUE(put(clienttest::SwordIcon(), swordCell, equipCell));
    ASSERT_TRUE(put(datakit::kClientRubyIconBack, rubyCell, stoneCell));
    ASSERT_TRUE(waitFor(
        [&]
        {
            return IconIn(program, clienttest::SwordIcon(), equipCell) &&
                   IconIn(program, datakit::kClientRubyIconBack, stoneCell);
        },
        "the refine page shows no sword and ruby"));
    KeepShot(program, "forge_refine_before");
    ASSERT_TRUE(program.ClickFace(FacePoint(BesideBagExRect(refine, 9)), datakit::kClientButtonFace));
    ASSERT_TRUE(okTheBox()) << "the refine asked nothing\n" << program.Output();
    ASSERT_TRUE(waitFor(
        [&]
        {
            return program.Packs(4567).size() == 1 && !IconIn(program, datakit::kClientRubyIconBack, stoneCell) &&
                   IconIn(program, clienttest::SwordIcon(), equipCell);
        },
        "the refine used no ruby"));
    KeepShot(program, "forge_refine_after");
    // No stone: the page refuses by itself.
    ASSERT_TRUE(program.ClickFace(FacePoint(BesideBagExRect(refine, 9)), datakit::kClientButtonFace));
    // The sword back into the extended bag.
    ASSERT_TRUE(put(clienttest::SwordIcon(), equipCell, swordCell));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, clienttest::SwordIcon(), swordCell); },
                        "the refined sword did not go back into the extended bag"));
    EXPECT_EQ(program.Packs(4567).size(), 1u) << "the page without a stone asked the server";

    // The combine tab: the three jade swords merge.
    ASSERT_TRUE(ClickOn(program, RectMiddle(BesideBagExRect(refine, 37))));
    const std::string combine = "NUI_EQUIP_COMBINE";
    const RECT pieces[3] = {BesideBagExRect(combine, 83), BesideBagExRect(combine, 84), BesideBagExRect(combine, 85)};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(put(datakit::kClientJadeSwordIconBack, jadeCells[i], pieces[i]));
    ASSERT_TRUE(waitFor(
        [&]
        {
            for (const RECT& r : pieces)
                if (!IconIn(program, datakit::kClientJadeSwordIconBack, r)) return false;
            return true;
        },
        "the combine page shows no three jade swords"));
    KeepShot(program, "forge_combine_before");
    ASSERT_TRUE(program.ClickFace(FacePoint(BesideBagExRect(combine, 5)), datakit::kClientButtonFace));
    ASSERT_TRUE(okTheBox()) << "the merge asked nothing\n" << program.Output();
    ASSERT_TRUE(waitFor(
        [&]
        {
            for (const RECT& r : pieces)
                if (IconIn(program, datakit::kClientJadeSwordIconBack, r)) return false;
            return program.Packs(4569).size() == 1;
        },
        "the jade swords did not merge"));
    KeepShot(program, "forge_combine_after");
    ASSERT_TRUE(program.ClickFace(forgeClose, datakit::kClientCancelFace));
    ASSERT_TRUE(waitFor([&] { return !forgeShown(); }, "the forge's close button did not close it"));
    ASSERT_TRUE(waitFor(
        [&] { return IconIn(program, datakit::kClientFineSwordIconBack, CellRect(ProgramSession::BagCell(2, 0))); },
        "the fine sword is not in the bag"));

    // TROOPS: the soul and the essence into the enhancement's cells, and its button.
    ASSERT_TRUE(program.ClickFace(CommandBarControl(17), datakit::kClientButtonFace));
    const std::string boost = "NUI_SOLDIER_INC";
    const RECT soulSlot = BesideBagExRect(boost, 86), essenceSlot = BesideBagExRect(boost, 89);
    const POINT boostClose = FacePoint(BesideBagExRect(boost, 81)), boostFront = RectMiddle(BesideBagExRect(boost, 83));
    ASSERT_TRUE(waitFor([&] { return kvtest::ColorNear(program.Pixel(boostClose), datakit::kClientCancelFace, 3); },
                        "TROOPS showed no soul enhancement"));
    ASSERT_TRUE(put(clienttest::SoulIcon(), soulCell, soulSlot));
    ASSERT_TRUE(put(clienttest::EssenceIcon(), essenceCell, essenceSlot));
    // Off the cells, so that the essence's tooltip goes: out of the window and back onto its middle, below its
    // cells. The program now and then leaves the essence's tooltip drawn over the soul's cell after the mouse left
    // it; a person moves the mouse out and in again, and so does the test, a few times at most.
    ASSERT_TRUE(program.HoverAt(boostFront, [] { return true; }));
    const auto slotsFilled = [&]
    {
        return IconIn(program, clienttest::SoulIcon(), soulSlot) &&
               IconIn(program, clienttest::EssenceIcon(), essenceSlot);
    };
    bool filled = false;
    for (int round = 0; round < 4 && !filled; ++round)
    {
        ASSERT_TRUE(program.Park() && program.MoveTo(POINT{300, 100}) && program.MoveTo(POINT{600, 330}));
        filled = program.WaitFor(slotsFilled, std::chrono::seconds(15));
    }
    ASSERT_TRUE(filled || waitFor(slotsFilled, "the enhancement shows no soul and essence"));
    KeepShot(program, "forge_soul_before");
    const POINT boostButton = FacePoint(BesideBagExRect(boost, 87));
    // The window shows itself again on every frame, so its button may not light up under the mouse.
    ASSERT_TRUE(program.HoverAt(boostButton, [] { return true; }) && program.Click() && program.Park());
    // The success is said in a box.
    ASSERT_TRUE(waitFor([&] { return program.Packs(4788).size() == 1; }, "the boost asked nothing"));
    ASSERT_TRUE(okTheBox()) << "the enhancement said nothing of its success\n" << program.Output();
    ASSERT_TRUE(waitFor(
        [&]
        {
            return !IconIn(program, clienttest::EssenceIcon(), essenceSlot) &&
                   IconIn(program, clienttest::SoulIcon(), soulSlot);
        },
        "the soul took no essence"));
    KeepShot(program, "forge_soul_after");
    ASSERT_TRUE(program.HoverAt(boostButton, [] { return true; }) && program.Click());
    ASSERT_TRUE(program.ClickFace(boostClose, datakit::kClientCancelFace));
    ASSERT_TRUE(waitFor([&] { return !kvtest::ColorNear(program.Pixel(boostClose), datakit::kClientCancelFace, 3); },
                        "the enhancement's close button did not close it"));
    // The boosted soul is back in the extended bag's cell it came from.
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(waitFor([&] { return IconIn(program, clienttest::SoulIcon(), soulCell); },
                        "closing the enhancement kept the soul"));
    EXPECT_EQ(program.Packs(4788).size(), 1u) << "the enhancement without essence asked the server";

    // The forge item, used from the extended bag, shows the compound window; its close button hides it.
    const POINT compoundClose = FacePoint(BesideBagExRect("UICompoundWin", 6));
    const auto compoundShown = [&]
    { return kvtest::ColorNear(program.Pixel(compoundClose), datakit::kClientCancelFace, 3); };
    ASSERT_TRUE(ClickOn(program, BagExCell(0, 4), 2));
    ASSERT_TRUE(waitFor(compoundShown, "the forge item showed no compound window"));
    KeepShot(program, "forge_compound");
    ASSERT_TRUE(program.ClickFace(compoundClose, datakit::kClientCancelFace));
    EXPECT_TRUE(waitFor([&] { return !compoundShown(); }, "the compound window's close button did not close it"));
}

// The compound window keeps the clicks on its buttons: MIX and BACK, the window dragged over the world, walk nobody
// across the map, enabled or not, nor MIX and BACK clicked one after the other with an item in the grid. The forge
// item put into its grid comes back into the bag by the window's close button, and by BACK.
TEST(ProgramEquipTest, TheCompoundWindowKeepsItsClicksAndItsItems)
{
    REQUIRE_X_INPUT_TOOLS();
    SEquipWorld world;
    ProgramSession& program = world.program;
    ASSERT_TRUE(world.entered) << program.Output();
    const auto waitFor = [&](const std::function<bool()>& done, const char* what) { return world.WaitFor(done, what); };
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(waitFor([&] { return program.BagShown(); }, "B showed no bag"));
    const datakit::SKitPlace more = clienttest::KitPlace("NUI_ITEM", 29);
    ASSERT_TRUE(program.ClickFace(POINT{410 + more.x + 3, 222 + more.y + 3}, datakit::kClientButtonFace));
    const RECT forgeCell = CellRect(BagExCell(0, 4));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, datakit::kClientJadeSwordIconBack, CellRect(BagExCell(0, 2))); },
                        "MORE showed no extended bag"));
    // The forge item's icon: the commonest colour of its cell.
    const uint32_t forgeIcon = CommonestColor(Pixels(program, forgeCell));

    // The forge item, used, shows the compound window beside the extended bag; dragged by its top edge, it lies over
    // the world above the bag.
    constexpr LONG kDragUp = 190;
    const auto place = [&](int id, LONG up)
    {
        RECT r = BesideBagExRect("UICompoundWin", id);
        r.top -= up;
        r.bottom -= up;
        return r;
    };
    const auto compoundShown = [&](LONG up)
    { return kvtest::ColorNear(program.Pixel(FacePoint(place(6, up))), datakit::kClientCancelFace, 3); };
    const auto open = [&]
    {
        const RECT whole = BesideBagExRect("UICompoundWin", 7);
        const POINT edge{whole.left + 60, BesideBagExRect("UICompoundWin", 6).top + 4};
        // Shown again, it keeps the place it was dragged to.
        if (!ClickOn(program, BagExCell(0, 4), 2) ||
            !program.WaitFor([&] { return compoundShown(0) || compoundShown(kDragUp); }, kInputStepBound))
            return false;
        return compoundShown(kDragUp) || (program.Drag(edge, POINT{edge.x, edge.y - kDragUp}) && program.Park() &&
                                          program.WaitFor([&] { return compoundShown(kDragUp); }, kInputStepBound));
    };
    ASSERT_TRUE(open()) << "the forge item showed no compound window to drag\n" << program.Output();
    KeepShot(program, "compound_over_world");
    const auto walks = [&]
    {
        size_t n = 0;
        for (const std::vector<uint8_t>& pack : program.Packs(18107))
            if (pack.size() >= 14 && (pack[10] | pack[11] << 8) == 112) ++n;
        return n;
    };
    const auto clickButtons = [&]
    {
        for (const int button : {4, 5})
            for (const POINT p : {RectMiddle(place(button, kDragUp)), FacePoint(place(button, kDragUp))})
                if (!ClickOn(program, p)) return false;
        return static_cast<bool>(compoundShown(kDragUp));
    };
    ASSERT_TRUE(clickButtons()) << "a click on MIX or BACK closed the window";

    // Into the grid, and the window's close button: the bag holds it again, in its first free cell.
    const RECT grid = place(7, kDragUp);
    const RECT gridCell{grid.left + 1, grid.top + 1, grid.left + 24, grid.top + 24};
    const auto move = [&](RECT from, RECT to)
    {
        return ClickOn(program, RectMiddle(from)) &&
               program.WaitFor([&] { return !IconIn(program, forgeIcon, from); }, kInputStepBound) &&
               DropOn(program, RectMiddle(to)) && program.Park() &&
               program.WaitFor([&] { return IconIn(program, forgeIcon, to); }, kInputStepBound);
    };
    const RECT bagCell = CellRect(ProgramSession::BagCell(2, 0));
    ASSERT_TRUE(move(forgeCell, gridCell)) << "the forge item is not in the compound grid\n" << program.Output();
    KeepShot(program, "compound_filled");
    ASSERT_TRUE(program.ClickFace(FacePoint(place(6, kDragUp)), datakit::kClientCancelFace));
    ASSERT_TRUE(waitFor([&] { return !compoundShown(kDragUp) && program.Packs(4324).size() == 1; },
                        "closing the compound window asked for nothing back"));
    ASSERT_TRUE(waitFor([&] { return IconIn(program, forgeIcon, bagCell); },
                        "closing the compound window kept the forge item"));

    // Back into the extended bag, into the grid again, and BACK.
    ASSERT_TRUE(move(bagCell, forgeCell)) << "the forge item did not go back into the extended bag\n"
                                          << program.Output();
    ASSERT_TRUE(open()) << "the forge item showed no compound window to drag\n" << program.Output();
    ASSERT_TRUE(move(forgeCell, gridCell)) << "the forge item is not in the compound grid\n" << program.Output();
    // MIX, then BACK at once after it, as a person tries MIX and takes the item back: BACK hands it back and the unit
    // stays.
    const size_t walked = walks();
    ASSERT_TRUE(program.HoverAt(RectMiddle(place(4, kDragUp)), [] { return true; }) && program.Click(1, 1, false));
    ASSERT_TRUE(program.HoverAt(RectMiddle(place(5, kDragUp)), [] { return true; }) && program.Click(1, 1, false));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(waitFor([&] { return program.Packs(4324).size() == 2 && IconIn(program, forgeIcon, bagCell); },
                        "BACK kept the forge item"));
    KeepShot(program, "compound_mix_back");
    EXPECT_EQ(walks(), walked) << "MIX and BACK walked";
    ASSERT_TRUE(clickButtons()) << "a click on MIX or BACK closed the window";
    ASSERT_TRUE(program.ClickFace(FacePoint(place(6, kDragUp)), datakit::kClientCancelFace));
    ASSERT_TRUE(
        waitFor([&] { return !compoundShown(kDragUp); }, "the compound window's close button did not close it"));
    EXPECT_EQ(program.Packs(4324).size(), 2u) << "an empty grid asked for its items back";
    EXPECT_EQ(walks(), 0u) << "a click on the compound window walked";
}
