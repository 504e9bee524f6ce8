#include "client/common/UIEffectMng.h"

#include <gtest/gtest.h>

TEST(UIEffectMng, HandlesComeFromTheTopOfAGrowingTable)
{
    CUIEffectMng mng;
    const int owner = 0, other = 0;
    EXPECT_EQ(mng.AddEffect(&owner, 0xFFFFFFFFu), 0u);
    EXPECT_EQ(mng.GetNumSlots(), 0u);
    DWORD first = mng.AddEffect(&owner, 5);
    EXPECT_EQ(first, 64u);
    EXPECT_EQ(mng.GetNumSlots(), 64u);
    EXPECT_EQ(mng.AddEffect(&owner, 5), 63u);
    for (int i = 0; i < 62; ++i) mng.AddEffect(&owner, 5);
    EXPECT_EQ(mng.AddEffect(&owner, 5), 96u);  // 65th: 64 x 3 / 2
    EXPECT_EQ(mng.GetNumSlots(), 96u);

    // Validity is by owner; a foreign owner's stop only clears its own handle variable.
    EXPECT_EQ(mng.IsValid(&owner, first), 1);
    EXPECT_EQ(mng.IsValid(&other, first), 0);
    EXPECT_EQ(mng.IsValid(&owner, 0), 0);
    EXPECT_EQ(mng.IsValid(&owner, 97), 0);
    DWORD foreign = first;
    mng.StopEffect(&other, foreign);
    EXPECT_EQ(foreign, 0u);
    EXPECT_EQ(mng.IsValid(&owner, first), 1);
    mng.RenderEffect(&other, first, 0, 0, 10, 10, 1.0f, 1.0f);
    EXPECT_EQ(first, 64u);

    mng.StopEffect(&owner, first);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(mng.IsValid(&owner, 64), 0);
    EXPECT_EQ(mng.AddEffect(&owner, 6), 64u);  // the freed handle comes back first
    for (DWORD h = 1; h <= mng.GetNumSlots(); ++h)
    {
        DWORD handle = h;
        mng.StopEffect(&owner, handle);
    }
}

TEST(UIEffectMng, AFinishedEffectIsFreedAfterItsLastFrame)
{
    CUIEffectMng mng;
    const int owner = 0;
    // No effect library: the player never plays, so the first frame is its last.
    DWORD handle = mng.AddEffect(&owner, 77);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(mng.IsPlaying(&owner, handle), 0);
    mng.RenderEffect(&owner, handle, 100, 100, 64, 64, 1.0f, 1.0f);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(mng.GetSlot(64)->dwEffectID, 0xFFFFFFFFu);
}

TEST(UIEffectMng, PlacementScalesTheInterfaceSpace)
{
    // On 1024 x 768 the area keeps its size; on 2048 x 1536 it doubles.
    SUIEffectPlacement p = PlaceUIEffect(1024, 768, 100, 50, 64, 32);
    EXPECT_EQ(p.nWidth, 64);
    EXPECT_EQ(p.nHeight, 32);
    // ox = 32 + 512 - 100 = 444, oy = 16 + 384 - 50 = 350.
    EXPECT_FLOAT_EQ(p.fTx, 444.0f * 64 / 1024);
    EXPECT_FLOAT_EQ(p.fTy, 350.0f * 32 / 768);
    p = PlaceUIEffect(2048, 1536, 100, 50, 64, 32);
    EXPECT_EQ(p.nWidth, 128);
    EXPECT_EQ(p.nHeight, 64);
    // ox = (32 x 1024) / 2048 + 1024 - 100 = 940; oy = (16 x 768) / 1536 + 768 - 50 = 726.
    EXPECT_FLOAT_EQ(p.fTx, 940.0f * 128 / 2048);
    EXPECT_FLOAT_EQ(p.fTy, 726.0f * 64 / 1536);
    // Integer divisions truncate: 800 x 33 / 1024 = 25.
    EXPECT_EQ(PlaceUIEffect(800, 600, 0, 0, 33, 33).nWidth, 25);
    EXPECT_EQ(PlaceUIEffect(0, 600, 0, 0, 33, 33).nWidth, 0);
}

TEST(UIEffectMng, TheCurrentManagerIsTheLastOneAndIsForgottenWhenItGoes)
{
    auto* first = new CUIEffectMng;
    EXPECT_EQ(CUIEffectMng::GetCurrent(), first);
    {
        CUIEffectMng second;
        EXPECT_EQ(CUIEffectMng::GetCurrent(), &second);
    }
    EXPECT_EQ(CUIEffectMng::GetCurrent(), nullptr);
    delete first;
    EXPECT_EQ(CUIEffectMng::GetCurrent(), nullptr);
}
