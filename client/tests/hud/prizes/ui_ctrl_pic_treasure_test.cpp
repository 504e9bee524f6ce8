#include <gtest/gtest.h>

#include <new>

#include "client/common/UIEffectMng.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "objects/playerdata/PDItem.h"

namespace
{
// Icons wider than high and wider than the slot take its width, higher ones higher than the
// slot its height; others keep their size. All are centred.
TEST(UICtrlPicTreasure, FitsTheIconIntoTheSlot)
{
    struct Case
    {
        int picW, picH, ctrlW, ctrlH;
        STreasurePicFit want;
    };
    const Case cases[] = {
        {64, 32, 32, 32, {0, 8, 32, 16}},  {16, 64, 32, 32, {12, 0, 8, 32}}, {20, 20, 32, 32, {6, 6, 20, 20}},
        {40, 30, 32, 32, {0, 4, 32, 24}},  {30, 40, 32, 32, {4, 0, 24, 32}}, {48, 48, 32, 32, {0, 0, 32, 32}},
        {50, 40, 60, 32, {5, -4, 50, 40}},  // wider than high, higher than the slot: kept
    };
    for (const Case& c : cases)
    {
        const STreasurePicFit fit = FitTreasurePic(c.picW, c.picH, c.ctrlW, c.ctrlH);
        EXPECT_EQ(fit.x, c.want.x) << c.picW << "x" << c.picH;
        EXPECT_EQ(fit.y, c.want.y) << c.picW << "x" << c.picH;
        EXPECT_EQ(fit.width, c.want.width) << c.picW << "x" << c.picH;
        EXPECT_EQ(fit.height, c.want.height) << c.picW << "x" << c.picH;
    }
}

// A null item changes nothing; an item without an icon is kept but reports 0; Clear drops
// item, effects and flags, and the effects go back to the manager.
TEST(UICtrlPicTreasure, ItemsEffectsAndClear)
{
    CUIEffectMng effects;
    CUICtrlPicTreasure pic;
    EXPECT_EQ(pic.SetItem(nullptr, 1), 0);
    EXPECT_EQ(pic.GetItem(), nullptr);
    SPDItem item;
    item.m_dwExcelID = 123456;
    EXPECT_EQ(pic.SetItem(&item, 1), 0);  // no icon library
    EXPECT_EQ(pic.GetItem(), &item);
    EXPECT_EQ(pic.GetPic(), 0u);

    pic.StartPrizeEffect();
    const DWORD prize = pic.GetPrizeHandle();
    ASSERT_NE(prize, 0u);
    EXPECT_EQ(effects.GetSlot(prize)->dwEffectID, CUICtrlPicTreasure::kPrizeEffect);
    pic.StartPrizeEffect();  // restarts in place of the old one
    EXPECT_EQ(effects.IsValid(&pic, prize), pic.GetPrizeHandle() == prize ? 1 : 0);
    pic.m_bGlow = pic.m_bFlare = pic.m_bPathLight = 1;
    const DWORD again = pic.GetPrizeHandle();
    pic.Clear();
    EXPECT_EQ(pic.GetPrizeHandle(), 0u);
    EXPECT_EQ(effects.IsValid(&pic, again), 0);
    EXPECT_EQ(pic.m_bGlow + pic.m_bFlare + pic.m_bPathLight, 0u);
    EXPECT_EQ(pic.GetItem(), nullptr);

    // An owner destroyed in storage that outlives it: the address it had is asked about after.
    alignas(CUICtrlPicTreasure) unsigned char storage[sizeof(CUICtrlPicTreasure)];
    auto* gone = new (storage) CUICtrlPicTreasure;
    gone->StartPrizeEffect();
    const DWORD handle = gone->GetPrizeHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(effects.IsValid(storage, handle), 1);
    gone->~CUICtrlPicTreasure();
    EXPECT_EQ(effects.IsValid(storage, handle), 0);  // the destructor stopped it
}

// The path light: made on first use; an unknown path gives no trail, an unknown picture
// (0 or past 4200) no offsets.
TEST(UICtrlPicTreasure, PathLightRecord)
{
    CUICtrlPicTreasure pic;
    EXPECT_EQ(pic.GetPathLight(), nullptr);
    EXPECT_EQ(pic.SetPathLight(4, 5000, 90, 0.74f), 1);
    const UIGfxPathInstance* light = pic.GetPathLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->dwPathID, 4u);
    EXPECT_EQ(light->dwPic, 5000u);
    EXPECT_EQ(light->dwSpeed, 90u);
    EXPECT_EQ(light->dwTrailLength, 0u);
    EXPECT_EQ(light->nOffsetX, 0);
    EXPECT_EQ(light->nOffsetY, 0);
    EXPECT_EQ(light->dwCurPoint, 0u);
    pic.SetPathLight(5, 0, 80, 1.0f);
    EXPECT_EQ(pic.GetPathLight(), light);  // the same record
}
}  // namespace
