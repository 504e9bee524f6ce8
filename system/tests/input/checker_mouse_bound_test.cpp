#include <gtest/gtest.h>

#include <cstring>

#include "system/input/Checker.h"
#include "system/input/CheckerMouseBound.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "test_checker.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
bool SameVertex(const SCheckerMouseBoundVertex& a, const SCheckerMouseBoundVertex& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST(CheckerMouseBound, TheDiscIsMadeOnlyOnceBuilt)
{
    CCheckerMouseBound ring;
    SCheckerMouseBoundInit init;
    init.fRadius = 3.0f;
    EXPECT_EQ(ring.Init(init), S_OK);
    EXPECT_FLOAT_EQ(ring.GetRadius(), 3.0f);
    EXPECT_TRUE(SameVertex(ring.GetVertex(1), SCheckerMouseBoundVertex{}));

    ring.Build();
    ring.SetRadius(-2.0f);
    const struct
    {
        int i;
        SCheckerMouseBoundVertex v;
    } cases[] = {
        {0, {0.0f, 100.0f, 0.0f, 0.5f, 0.5f}},   {1, {1.0f, 100.0f, 0.0f, 1.0f, 0.5f}},
        {10, {0.0f, 100.0f, -1.0f, 0.5f, 1.0f}}, {19, {-1.0f, 100.0f, 0.0f, 0.0f, 0.5f}},
        {28, {0.0f, 100.0f, 1.0f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) EXPECT_TRUE(SameVertex(ring.GetVertex(c.i), c.v)) << c.i;
    EXPECT_TRUE(SameVertex(ring.GetVertex(37), ring.GetVertex(1)));
    EXPECT_NEAR(ring.GetVertex(4).x, 0.8660254f, 1e-6f);  // -30 degrees
    EXPECT_NEAR(ring.GetVertex(4).z, -0.5f, 1e-6f);

    ring.SetRadius(0.0f);
    EXPECT_FLOAT_EQ(ring.GetVertex(1).x, 1.0f);
    ring.SetRadius(2.5f);
    EXPECT_FLOAT_EQ(ring.GetVertex(19).x, -2.5f);
    ring.Release();
    ring.SetRadius(9.0f);
    EXPECT_FLOAT_EQ(ring.GetVertex(19).x, -2.5f);
}

TEST(CheckerMouseBound, FollowsTheGroundInsideTheCurrentMap)
{
    CSceneMng scenes;
    CScene scene;
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(4, &scene), S_OK);  // 16 x 16 units
    scene.SetIdentity(1, &map);
    ASSERT_EQ(scenes.Build(1), S_OK);

    CCheckerMouseBound ring;
    ring.Build();
    ring.SetRadius(2.0f);
    ring.Enable(1);
    ring.Update(8.0f, 8.0f);  // no current scene yet
    EXPECT_FLOAT_EQ(ring.GetMatrix()._41, 0.0f);

    ASSERT_EQ(scenes.SetScene(0, &scene), S_OK);
    scenes.SetCurrentSceneIndex(0);
    ring.Update(-5.0f, 40.0f);
    EXPECT_FLOAT_EQ(ring.GetMatrix()._41, 1.0f);
    EXPECT_FLOAT_EQ(ring.GetMatrix()._43, 15.0f);
    EXPECT_FLOAT_EQ(ring.GetMatrix()._42, 0.0f);
    EXPECT_FLOAT_EQ(ring.GetVertex(0).y, map.GetAltitude(1.0f, 15.0f, 1) + 1.0f);
    EXPECT_FLOAT_EQ(ring.GetVertex(1).y, map.GetAltitude(3.0f, 15.0f, 1) + 1.0f);
    EXPECT_FLOAT_EQ(ring.GetVertex(1).x, 2.0f);

    ring.Enable(0);
    ring.Update(8.0f, 8.0f);
    EXPECT_FLOAT_EQ(ring.GetMatrix()._41, 1.0f);
    scenes.SetCurrentSceneIndex(CSceneMng::kNoScene);
    scenes.SetScene(0, nullptr);
}

TEST(CheckerMouseBound, DrawsWithTheTextureOfItsKindOnlyWhenEnabled)
{
    kvtest::PixelDevice dev(16, 16);
    IDirect3DTexture8* first = dev.SolidTexture(4, 0xFFFF0000u);
    IDirect3DTexture8* second = dev.SolidTexture(4, 0xFF00FF00u);
    CCheckerMouseBound ring;
    ring.SetTextures(first, second);
    ring.Build();
    ring.SetRadius(1.0f);
    auto stage0 = [&]
    {
        IDirect3DBaseTexture8* t = nullptr;
        dev->GetTexture(0, &t);
        if (t) t->Release();
        return t;
    };
    EXPECT_EQ(ring.Render(dev.Device(), 1), S_OK);  // not enabled
    EXPECT_EQ(stage0(), nullptr);
    ring.Enable(1);
    for (int kind : {1, 0})
    {
        ASSERT_EQ(ring.Render(dev.Device(), kind), S_OK);
        EXPECT_EQ(stage0(), kind == 0 ? static_cast<IDirect3DBaseTexture8*>(first) : second) << kind;
    }
    DWORD value = 0;
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 1u);
    dev->GetRenderState(D3DRS_DESTBLEND, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    dev->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_DISABLE));
    D3DXMATRIX world;
    dev->GetTransform(D3DTS_WORLD, &world);
    EXPECT_FLOAT_EQ(world._41, 0.0f);
    EXPECT_EQ(ring.RenderFast(dev.Device(), second), S_OK);
    EXPECT_EQ(stage0(), second);
    first->Release();
    second->Release();
}

TEST(CheckerMouseBound, TheCheckerMakesItAndLetsItGo)
{
    TestChecker checker;
    EXPECT_EQ(checker.GetMouseBound(), nullptr);
    ASSERT_EQ(checker.Build(), S_OK);
    ASSERT_NE(checker.GetMouseBound(), nullptr);
    EXPECT_TRUE(checker.GetMouseBound()->IsBuilt());
    checker.Release();
    EXPECT_EQ(checker.GetMouseBound(), nullptr);
}
}  // namespace
