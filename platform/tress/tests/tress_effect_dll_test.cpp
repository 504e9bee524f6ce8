#include <gtest/gtest.h>

#include "d3d8/D3DXMath.h"
#include "testing/temp_dir.h"
#include "tress/TrailResLib.h"
#include "tress/TressEffectDll.h"
#include "tress/TressEffectLib.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"

namespace
{
constexpr DWORD kHeldEffectID = 5;
constexpr DWORD kHeldBrokenID = 6;
constexpr DWORD kTrailResID = 9;
constexpr DWORD kEmptyTrailResID = 10;

class TressEffectDllTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vfix::Bytes broken = vfix::FixtureEffectBytes();
        broken.resize(broken.size() / 2);
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "TressEffect.idx",
                                           vfix::IndexLibFile({{kHeldEffectID, "a.fx", vfix::FixtureEffectBytes()},
                                                               {kHeldBrokenID, "b.fx", broken}})));
        ASSERT_TRUE(vfix::WriteFixtureFile(
            dir.Path(), "Trail.idx",
            vfix::IndexLibFile({{kTrailResID, "t.trl", {1, 2, 3}}, {kEmptyTrailResID, "e.trl", {}}})));
        ASSERT_EQ(effects.Load(dir.File("TressEffect.idx").c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_EQ(trails.Load(dir.File("Trail.idx").c_str(), 1, 1, 1, 1), S_OK);
    }
    void TearDown() override { UnInitTressEffectDll(); }

    STressEffectInit Block()
    {
        STressEffectInit init;
        init.pMatFaceMe = &faceMe;
        init.pMatVertical = &vertical;
        init.pMeshMng = &meshes;
        init.pEffectLib = &effects;
        init.pTrailLib = &trails;
        init.pTextureMng = &textures;
        return init;
    }

    kvtest::TempDir dir;
    CTressEffectLib effects;
    CTrailResLib trails;
    CMeshAniMng meshes;
    CTextureMng textures;
    D3DXMATRIX faceMe{};
    D3DXMATRIX vertical{};
};

TEST_F(TressEffectDllTest, TheStartKeepsItsBlockAndHandsTheManagersToTheEffects)
{
    EXPECT_EQ(TressEffect_GetInit(), nullptr);
    EXPECT_EQ(InitTressEffectDll(nullptr), E_INVALIDARG);
    STressEffectInit noLib = Block();
    noLib.pEffectLib = nullptr;
    EXPECT_EQ(InitTressEffectDll(&noLib), E_INVALIDARG);
    EXPECT_EQ(TressEffect_GetInit(), nullptr);

    const STressEffectInit init = Block();
    ASSERT_EQ(InitTressEffectDll(&init), S_OK);
    const STressEffectInit* kept = TressEffect_GetInit();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->dwReserved, 0u);
    EXPECT_EQ(kept->pMatFaceMe, &faceMe);
    EXPECT_EQ(kept->pMatVertical, &vertical);
    EXPECT_EQ(kept->pTrailLib, &trails);
    EXPECT_EQ(effects.GetMeshMng(), &meshes);
    EXPECT_EQ(effects.GetTextureMng(), &textures);
}

TEST_F(TressEffectDllTest, EffectsAreHeldByIdAndReleasedWithTheirLastHolder)
{
    EXPECT_EQ(TressEffect_QueryEffect3dResByID(kHeldEffectID), E_FAIL);  // not started
    const STressEffectInit init = Block();
    ASSERT_EQ(InitTressEffectDll(&init), S_OK);
    EXPECT_EQ(TressEffect_QueryEffect3dResByID(99), E_FAIL);
    EXPECT_EQ(TressEffect_QueryEffect3dResByID(kHeldBrokenID), E_FAIL);
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kHeldBrokenID), 0u);

    ASSERT_EQ(TressEffect_QueryEffect3dResByID(kHeldEffectID), S_OK);
    ASSERT_EQ(TressEffect_QueryEffect3dResByID(kHeldEffectID), S_OK);
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kHeldEffectID), 2u);
    EXPECT_TRUE(effects.IsItemFileLoaded(kHeldEffectID));
    EXPECT_EQ(TressEffect_ReleaseEffect3dResByID(kHeldEffectID), S_OK);
    EXPECT_TRUE(effects.IsItemFileLoaded(kHeldEffectID));
    EXPECT_EQ(TressEffect_ReleaseEffect3dResByID(kHeldEffectID), S_OK);
    EXPECT_FALSE(effects.IsItemFileLoaded(kHeldEffectID));
    EXPECT_EQ(TressEffect_ReleaseEffect3dResByID(kHeldEffectID), S_FALSE);

    // Stopping gives back what is still held.
    ASSERT_EQ(TressEffect_QueryEffect3dResByID(kHeldEffectID), S_OK);
    UnInitTressEffectDll();
    EXPECT_FALSE(effects.IsItemFileLoaded(kHeldEffectID));
    EXPECT_EQ(TressEffect_GetEffect3dResRefCount(kHeldEffectID), 0u);
    EXPECT_EQ(TressEffect_GetInit(), nullptr);
}

TEST(TrailResLib, ItemsKeepTheirBytesAndEmptyOnesGiveNone)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteFixtureFile(
        dir.Path(), "Trail.idx",
        vfix::IndexLibFile({{kTrailResID, "t.trl", {1, 2, 3}}, {kEmptyTrailResID, "e.trl", {}}})));
    CTrailResLib trails;
    ASSERT_EQ(trails.Load(dir.File("Trail.idx").c_str(), 1, 1, 1, 1), S_OK);
    DWORD size = 7;
    const BYTE* data = trails.QueryTrailData(kTrailResID, &size);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[2], 3);
    EXPECT_EQ(trails.QueryTrailData(kEmptyTrailResID, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(trails.QueryTrailData(99, &size), nullptr);
}
}  // namespace
