#include <gtest/gtest.h>

#include <cstdint>

#include "tress/SkeletonAniSkin.h"
#include "vantor/MeshDataMng.h"

TEST(SkeletonAniSkin, CallbackNotesTheDrawnMeshWithTheRecordsAnimationAndKind)
{
    SSkeletonAniSkin* record = GetSkeletonAniSkin();
    ASSERT_EQ(record, GetSkeletonAniSkin());
    *record = SSkeletonAniSkin();
    auto* ani = reinterpret_cast<Vantor::CSkeletonAni*>(record + 1);  // any address: never used
    record->m_pAni = ani;
    record->m_nKind = 3;
    const int mesh = 0;
    const auto meshWord = reinterpret_cast<uintptr_t>(&mesh);

    // Registered with a mesh-data manager as the skeleton manager does.
    Vantor::CMeshDataMng mng;
    ASSERT_EQ(mng.RegisterRenderCallBack("test", TressEffectCallBackRender, reinterpret_cast<uintptr_t>(record)), S_OK);
    mng.OnRender(0x1000, meshWord, nullptr);
    EXPECT_EQ(record->m_dwDrawCount, 0u);
    EXPECT_EQ(TressEffectCallBackRender(0, Vantor::MESH_RENDER_EVENT_SUBSET, meshWord, 0), 0);
    mng.OnRender(Vantor::MESH_RENDER_EVENT_SUBSET, meshWord, nullptr);
    EXPECT_EQ(record->m_dwDrawCount, 1u);
    EXPECT_EQ(record->m_pLastMesh, &mesh);
    EXPECT_EQ(record->m_pLastAni, ani);
    EXPECT_EQ(record->m_nLastKind, 3);
    *record = SSkeletonAniSkin();
}
