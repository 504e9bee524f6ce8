#include "system/scene/RenderableObjManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player_at_origin_fixture.h"

namespace
{
using RenderableObjs = scenetest::PlayerAtOrigin;

TEST_F(RenderableObjs, PlayersBeyondTheRenderRangeAreCulledOnlyWhenItIsWithinTheUpdateRange)
{
    CRenderableObjManager mng;
    EXPECT_EQ(mng.Init(30), 0);
    EXPECT_EQ(mng.Init(1001), 0);
    EXPECT_EQ(mng.GetKeptCapacity(), 0u);
    ASSERT_EQ(mng.Init(31), 1);
    EXPECT_EQ(mng.AddRenderableObj(nullptr), 0);

    gFormulaParaSet.UpdateChaRange = 100.0f;
    g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ = 400.0f;
    auto inside = At(19.0f, 0.0f, true);
    auto outside = At(0.0f, 21.0f, true);
    auto farNpc = At(50.0f, 50.0f, false);
    for (auto* obj : {inside.get(), outside.get(), farNpc.get()}) EXPECT_EQ(mng.AddRenderableObj(obj), 1);
    ASSERT_EQ(mng.GetNumKept(), 2u);
    EXPECT_EQ(mng.GetKept(0).m_pObj, inside.get());
    EXPECT_FLOAT_EQ(mng.GetKept(0).m_fDistSq, 361.0f);
    EXPECT_EQ(mng.GetKept(1).m_pObj, farNpc.get());
    ASSERT_EQ(mng.GetNumCulled(), 1u);
    EXPECT_EQ(mng.GetCulled(0).m_pObj, outside.get());

    // A render range past the update range keeps everything, undistanced.
    mng.RemoveAll();
    g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ = 20000.0f;
    for (auto* obj : {inside.get(), outside.get(), farNpc.get()}) mng.AddRenderableObj(obj);
    EXPECT_EQ(mng.GetNumKept(), 3u);
    EXPECT_EQ(mng.GetNumCulled(), 0u);
    EXPECT_EQ(mng.GetKept(1).m_fDistSq, 0.0f);

    // More than the lists hold: they grow 50 at a time.
    mng.RemoveAll();
    for (int i = 0; i < 40; ++i) mng.AddRenderableObj(farNpc.get());
    EXPECT_EQ(mng.GetKeptCapacity(), 81u);
    EXPECT_EQ(mng.GetNumKept(), 40u);
    mng.SetMinNum(0);
    EXPECT_EQ(mng.GetMinNum(), 8.0f);
    mng.SetMinNum(200);
    EXPECT_EQ(mng.GetMinNum(), 200.0f);
}

}  // namespace
