#include <gtest/gtest.h>

#include "tress/SkeletonAniSkin.h"

TEST(SkeletonAniSkin, CallbackNotesTheDrawnMeshWithTheRecordsAnimationAndKind)
{
    SSkeletonAniSkin* record = GetSkeletonAniSkin();
    ASSERT_EQ(record, GetSkeletonAniSkin());
    *record = SSkeletonAniSkin();
    auto* ani = reinterpret_cast<Vantor::CSkeletonAni*>(record + 1);  // any address: never used
    record->m_pAni = ani;
    record->m_nKind = 3;
    const int mesh = 0;
    const auto context = reinterpret_cast<uintptr_t>(record), meshWord = reinterpret_cast<uintptr_t>(&mesh);

    EXPECT_EQ(TressEffectCallBackRender(context, 0x1000, meshWord, 0), 0);
    EXPECT_EQ(record->m_dwDrawCount, 0u);
    EXPECT_EQ(TressEffectCallBackRender(0, TRESS_RENDER_EVENT_DRAW, meshWord, 0), 0);
    EXPECT_EQ(TressEffectCallBackRender(context, TRESS_RENDER_EVENT_DRAW, meshWord, 0), 0);
    EXPECT_EQ(record->m_dwDrawCount, 1u);
    EXPECT_EQ(record->m_pLastMesh, &mesh);
    EXPECT_EQ(record->m_pLastAni, ani);
    EXPECT_EQ(record->m_nLastKind, 3);
    *record = SSkeletonAniSkin();
}
