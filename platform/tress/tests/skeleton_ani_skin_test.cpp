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

    EXPECT_EQ(TressEffectCallBackRender(record, 0x1000, &mesh, nullptr), 0);
    EXPECT_EQ(record->m_dwDrawCount, 0u);
    EXPECT_EQ(TressEffectCallBackRender(nullptr, TRESS_RENDER_EVENT_DRAW, &mesh, nullptr), 0);
    EXPECT_EQ(TressEffectCallBackRender(record, TRESS_RENDER_EVENT_DRAW, &mesh, nullptr), 0);
    EXPECT_EQ(record->m_dwDrawCount, 1u);
    EXPECT_EQ(record->m_pLastMesh, &mesh);
    EXPECT_EQ(record->m_pLastAni, ani);
    EXPECT_EQ(record->m_nLastKind, 3);
    *record = SSkeletonAniSkin();
}
