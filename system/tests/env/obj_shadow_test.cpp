#include "system/env/ObjShadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "system/config/SystemConfig.h"
#include "system/tests/env/shadow_level_scope.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Texture.h"

namespace
{
using systest::ShadowLevelScope;
using systest::TestSceneObj;

// 's' static, 'd' rigid projected, 'k' skeleton, '-' none.
char ShadowKind(const CObjShadow* s)
{
    if (!s) return '-';
    if (dynamic_cast<const CObjShadowStatic*>(s)) return 's';
    if (dynamic_cast<const CObjSkeletonShadow*>(s)) return 'k';
    if (dynamic_cast<const CObjShadowDynamic*>(s)) return 'd';
    return '?';
}

SBoundBox Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return SBoundBox(D3DXVECTOR3(x0, y0, z0), D3DXVECTOR3(x1, y1, z1));
}

TEST(ObjShadow, TheFactoryPicksTheKindByLevelAndType)
{
    struct Case
    {
        int16_t type;
        char level0, level1, level2;
    };
    const Case cases[] = {
        {200, '-', 's', 'd'},  {299, '-', 's', 'd'},  {300, '-', '-', '-'},  {1100, '-', 's', 'k'},
        {1399, '-', 's', 'k'}, {1400, '-', 's', 'd'}, {1401, '-', '-', '-'}, {2005, '-', 's', 'd'},
        {2006, '-', 's', 'd'}, {2101, '-', 's', 'd'}, {2102, '-', 's', 's'}, {2103, '-', '-', '-'},
        {0, '-', '-', '-'},
    };
    for (const Case& c : cases)
    {
        const char want[3] = {c.level0, c.level1, c.level2};
        for (int level = 0; level < 3; ++level)
        {
            ShadowLevelScope scope(level);
            TestSceneObj obj(c.type);
            std::unique_ptr<CObjShadow> s(CObjShadow::CreateObjShadow(nullptr, &obj, nullptr));
            EXPECT_EQ(ShadowKind(s.get()), want[level]) << "type " << c.type << " level " << level;
        }
    }
}

TEST(ObjShadow, ShadowSizesFollowTheBoxAndTheSunSlope)
{
    struct Case
    {
        SBoundBox box;
        float k;
        HRESULT hr;
        float width, height;
    };
    const Case cases[] = {
        {Box(0, 0, 0, 10, 3, 2), 1.0f, S_OK, 10.0f, 5.0f},    {Box(0, 0, 0, 10, 3, 2), 0.5f, S_OK, 10.0f, 3.5f},
        {Box(0, 0, 0, 30, 3, 40), 1.0f, S_OK, 24.0f, 24.0f},  {Box(0, 0, 0, 0.05f, 3, 2), 1.0f, E_FAIL, 0, 0},
        {Box(0, 0, 0, 10, 0.05f, 0.05f), 0.0f, E_FAIL, 0, 0}, {SBoundBox(), 1.0f, E_FAIL, 0, 0},
    };
    for (const Case& c : cases)
    {
        TestSceneObj obj(200);
        obj.SetBoundBoxForTest(c.box);
        CObjShadowDynamic shadow;
        ASSERT_EQ(shadow.Create(nullptr, &obj), S_OK);
        float w = -1.0f, h = -1.0f;
        ASSERT_EQ(shadow.CalcShadowSize(w, h, c.k), c.hr);
        if (c.hr != S_OK) continue;
        EXPECT_FLOAT_EQ(w, c.width);
        EXPECT_FLOAT_EQ(h, c.height);
    }
    // Actors: five times the reach from their position.
    TestSceneObj actor(1100);
    actor.SetBoundBoxForTest(Box(-1, 0, -0.5f, 2, 2, 1));
    CObjSkeletonShadow skeleton;
    ASSERT_EQ(skeleton.Create(nullptr, &actor), S_OK);
    float w = 0, h = 0;
    ASSERT_EQ(skeleton.CalcShadowSize(w, h, 0.25f), S_OK);
    EXPECT_FLOAT_EQ(w, 10.0f);        // 5 × max(2 − 0, 0 − (−1))
    EXPECT_FLOAT_EQ(h, 5.0f * 1.5f);  // 5 × max(2 × 0.25 + 1 − 0, 0 − (−0.5))
}

TEST(ObjShadow, AnUpdateClearsTheTargetWhiteAndLaysTheRectangle)
{
    ShadowLevelScope scope(2);
    kvtest::PixelDevice dev(8, 8);
    TestSceneObj obj(200);
    obj.SetBoundBoxForTest(Box(-2.5f, 0, -1.5f, 4.5f, 3, 0.5f));
    CObjShadowDynamic shadow;
    ASSERT_EQ(shadow.Create(dev.Device(), &obj), S_OK);
    ASSERT_NE(shadow.GetRenderTarget(), nullptr);
    EXPECT_EQ(shadow.GetRenderTarget()->GetWidth(), 64u);
    EXPECT_EQ(obj.IsNeedUpdateShadow(), 1);
    ASSERT_EQ(shadow.UpdateShadow(dev.Device()), S_OK);
    EXPECT_EQ(obj.IsNeedUpdateShadow(), 0);
    // Without a client scene the slope is 0: 7 × 64/62 wide, 2 × 64/62 high.
    EXPECT_FLOAT_EQ(shadow.GetShadowWidth(), 7.0f * 64.0f / 62.0f);
    EXPECT_FLOAT_EQ(shadow.GetShadowHeight(), 2.0f * 64.0f / 62.0f);
    EXPECT_TRUE(std::isfinite(shadow.GetViewMatrix()._11));
    int rect[4];
    shadow.GetShadowRect(rect);
    // Left and top clamp at 0; the width still counts from −3 and −2.
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], static_cast<int>(std::floor(-2.5f + 7.0f * 64.0f / 62.0f)) + 1 + 3);
    EXPECT_EQ(rect[3], static_cast<int>(std::floor(-1.5f + 2.0f * 64.0f / 62.0f)) + 1 + 2);
    // The target reads back white.
    ASSERT_EQ(shadow.GetRenderTarget()->LockSurface(nullptr, 0, D3DLOCK_READONLY), S_OK);
    const DBUF& buf = shadow.GetRenderTarget()->GetBuf();
    const auto* row = static_cast<const uint32_t*>(buf.pBits);
    EXPECT_EQ(row[0], 0xFFFFFFFFu);
    EXPECT_EQ(row[63], 0xFFFFFFFFu);
    shadow.GetRenderTarget()->UnlockSurface(0);
    // Nothing to do until the flag is set again.
    EXPECT_EQ(shadow.UpdateShadow(dev.Device()), S_OK);
}

TEST(ObjShadow, TheTextureMatrixEndsInTheBias)
{
    CObjShadowDynamic shadow;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // With identity view, projection and camera, x and y −1..1 map to u, v 0..1 (v downwards).
    const D3DXMATRIX m = shadow.CalcTextureMatrix(identity);
    D3DXVECTOR4 out;
    const D3DXVECTOR3 corner(-1.0f, 1.0f, 0.0f);
    D3DXVec3Transform(&out, &corner, &m);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    const D3DXVECTOR3 other(1.0f, -1.0f, 5.0f);
    D3DXVec3Transform(&out, &other, &m);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 1.0f);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
}

TEST(ObjShadow, ThePlanarMatrixFlattensAlongTheLight)
{
    const D3DXMATRIX m =
        CObjShadowProjected::PlanarShadow(D3DXVECTOR4(0.0f, 1.0f, -1.0f, 0.0f), D3DXPLANE(0.0f, 2.0f, 0.0f, -4.0f));
    D3DXVECTOR4 out;
    const D3DXVECTOR3 p(1.0f, 5.0f, 0.0f);
    D3DXVec3Transform(&out, &p, &m);
    // Onto y = 2, moved 3 towards +z.
    EXPECT_FLOAT_EQ(out.y / out.w, 2.0f);
    EXPECT_FLOAT_EQ(out.x / out.w, 1.0f);
    EXPECT_FLOAT_EQ(out.z / out.w, 3.0f);
}
}  // namespace
