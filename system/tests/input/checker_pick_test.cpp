#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system/camera/GameEye.h"
#include "system/env/RenderStateMng.h"
#include "system/input/CheckerPickTarget.h"
#include "system/scene/ClientSceneMng.h"
#include "system/tests/camera/camera_world.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Frustum.h"
#include "vantor/SkeletonAni.h"

namespace
{
using camtest::BoxObj;
using camtest::UIConfigScope;
using camtest::World;

// The checker's picking opened for the tests.
class PickChecker : public systest::TestChecker
{
public:
    using CChecker::GetMouseClickPoint;
    using CChecker::PassOcclusion;
    using CChecker::SelectColumnObj;
    using CChecker::SelectColumnObjByRenderVector;
    using CChecker::SelectItemObj;
};

// A world seen from (16, 1, 2) looking north, with the mouse in the middle of the screen.
class Picking : public testing::Test
{
protected:
    Picking()
    {
        world.checker.SetCurrentPlayerCRID(CChecker::kNone);
        const D3DXVECTOR3 pos(16, 1, 2), north(0, 0, 1);
        eye.SetPos(&pos, 0);
        eye.SetDirection(&north, nullptr, 1);
        CGameEye::GetScreenSize(w, h);
        checker.SetMousePos(static_cast<int>(w) / 2, static_cast<int>(h) / 2);
    }
    ~Picking() override
    {
        for (BoxObj* o : placed) o->OutFromMap(&world.map);
    }
    // A unit or item standing in a box, put on the map (and its search tree).
    BoxObj& Put(int16_t type, D3DXVECTOR3 lo, D3DXVECTOR3 hi)
    {
        BoxObj& obj = world.Box(type, lo, hi, 0, {});
        SBoundBox box;
        box.AddPoint(lo);
        box.AddPoint(hi);
        obj.SetBoundBoxForTest(box);
        obj.GetAttrib()->SetFlag(ACTOR_FLAG_SELECTABLE | ACTOR_FLAG_HIGHLIGHT, 1);
        obj.SetScene(&world.scene);
        EXPECT_EQ(obj.PutToMap(&world.map, static_cast<ECurrentState>(2)), S_OK);
        obj.SetVisibled(1);
        placed.push_back(&obj);
        return obj;
    }
    CSceneObj* FrustumPick()
    {
        CFrustum f;
        CChecker::BuildPickFrustum(&f, &eye, w / 2 - 100, w / 2 + 100, h / 2 - 100, h / 2 + 100);
        return checker.SelectColumnObj(&f);
    }

    UIConfigScope cfg;
    World world;
    PickChecker checker;
    CGameEye eye;
    float w = 0, h = 0;
    std::vector<BoxObj*> placed;
};

TEST_F(Picking, TheClickPointFallsBackToThePlaneAtThePlayersHeight)
{
    D3DXVECTOR3 point(-1, -1, -1), ray;
    EXPECT_EQ(checker.GetMouseClickPoint(0, 0, &point, &ray), 0);  // no player
    BoxObj& player = Put(1100, D3DXVECTOR3(15.8f, 0, 15.8f), D3DXVECTOR3(16.2f, 1.8f, 16.2f));
    checker.SetCurrentPlayerCRID(player.GetCRID());
    player.SetPos(16, 0, 16, 0);
    // Looking down at 45 degrees from (16, 5, 2): the plane y = 0 lies 5 ahead.
    const D3DXVECTOR3 pos(16, 5, 2), down(0, -1, 1);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&down, nullptr, 1);
    ASSERT_EQ(checker.GetMouseClickPoint(static_cast<int>(w) / 2, static_cast<int>(h) / 2, &point, &ray), 1);
    EXPECT_NEAR(point.x, 16.0f, 1e-3f);
    EXPECT_NEAR(point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(point.z, 7.0f, 1e-3f);
    EXPECT_NEAR(D3DXVec3Length(&ray), 1000.0f, 1e-2f);
    // Looking up from the ground's height (0): the map's default plane at 100.0.
    const D3DXVECTOR3 up(0, 1, 1);
    eye.SetDirection(&up, nullptr, 1);
    ASSERT_EQ(checker.GetMouseClickPoint(static_cast<int>(w) / 2, static_cast<int>(h) / 2, &point, &ray), 1);
    EXPECT_NEAR(point.y, 100.0f, 1e-3f);
    EXPECT_NEAR(point.z, 97.0f, 1e-2f);
}

TEST_F(Picking, TheFrustumPickTakesTheNearestHitUnitNotHiddenByABuilding)
{
    BoxObj& player = Put(1100, D3DXVECTOR3(15.8f, 0, 30.0f), D3DXVECTOR3(16.2f, 1.8f, 30.4f));
    checker.SetCurrentPlayerCRID(player.GetCRID());
    BoxObj& farUnit = Put(1100, D3DXVECTOR3(15.5f, 0, 20), D3DXVECTOR3(16.5f, 2, 21));
    BoxObj& nearUnit = Put(1100, D3DXVECTOR3(15.5f, 0, 10), D3DXVECTOR3(16.5f, 2, 11));
    Put(1100, D3DXVECTOR3(15.5f, 0, 4), D3DXVECTOR3(16.5f, 2, 4.5f));  // within 3 units of the eye
    Put(1158, D3DXVECTOR3(15.5f, 0, 7), D3DXVECTOR3(16.5f, 2, 8));     // a hireling
    Put(1100, D3DXVECTOR3(18.5f, 0, 12), D3DXVECTOR3(19.5f, 2, 13));   // beside the ray
    EXPECT_EQ(FrustumPick(), &nearUnit);
    nearUnit.SetVisibled(0);
    EXPECT_EQ(FrustumPick(), &farUnit);
    nearUnit.SetVisibled(1);

    // A building between the eye and the unit hides it, unless drawn see-through.
    BoxObj& wall = world.Box(500, D3DXVECTOR3(14, 0, 8.5f), D3DXVECTOR3(18, 6, 9), 0, {D3DXVECTOR3(16, 0, 8.7f)});
    EXPECT_EQ(checker.PassOcclusion(&nearUnit), nullptr);
    EXPECT_EQ(FrustumPick(), nullptr);
    wall.SetAlphaRender(1);
    EXPECT_EQ(checker.PassOcclusion(&nearUnit), &nearUnit);
    wall.SetAlphaRender(0);
    // The first building of the block the camera stands in is the camera's own.
    world.map.GetSafeBlock(16, 2)->GetObjChain().push_front(&wall);
    EXPECT_EQ(checker.PassOcclusion(&nearUnit), &nearUnit);
}

TEST_F(Picking, TheRenderVectorPickTakesTheNearestDrawnUnitOnTheRay)
{
    BoxObj& player = Put(1100, D3DXVECTOR3(15.8f, 0, 30.0f), D3DXVECTOR3(16.2f, 1.8f, 30.4f));
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), nullptr);  // no player
    checker.SetCurrentPlayerCRID(player.GetCRID());
    world.checker.SetCurrentPlayerCRID(player.GetCRID());
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), nullptr);  // no scene manager
    // The world's units keep the bound-tree pools they were put with.
    CBoundTreeNodePool* nodes = GetGlb_BoundTreeNodePool();
    CBoundTreeLeafPool* leaves = GetGlb_BoundTreeLeafPool();
    CClientSceneMng scenes;
    InitGlb_BoundTreePool(nodes, leaves);
    CRenderableObjManager& drawn = scenes.GetRenderableObjMgr();
    ASSERT_EQ(drawn.Init(31), 1);
    BoxObj& farUnit = Put(1100, D3DXVECTOR3(15.5f, 0, 20), D3DXVECTOR3(16.5f, 2, 21));
    BoxObj& nearUnit = Put(1100, D3DXVECTOR3(15.5f, 0, 10), D3DXVECTOR3(16.5f, 2, 11));
    BoxObj& close = Put(1100, D3DXVECTOR3(15.5f, 0, 4), D3DXVECTOR3(16.5f, 2, 4.5f));  // within 3 units
    BoxObj& aside = Put(1100, D3DXVECTOR3(18.5f, 0, 12), D3DXVECTOR3(19.5f, 2, 13));   // off the ray
    for (BoxObj* o : {&farUnit, &close, &aside, &nearUnit, &player}) ASSERT_EQ(drawn.AddRenderableObj(o), 1);
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), &nearUnit);
    nearUnit.SetVisibled(0);
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), &farUnit);
    nearUnit.SetVisibled(1);
    nearUnit.GetAttrib()->SetFlag(ACTOR_FLAG_HIGHLIGHT, 0);
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), &farUnit);
    nearUnit.GetAttrib()->SetFlag(ACTOR_FLAG_HIGHLIGHT, 1);
    // A building in between hides the result.
    world.Box(500, D3DXVECTOR3(14, 0, 8.5f), D3DXVECTOR3(18, 6, 9), 0, {D3DXVECTOR3(16, 0, 8.7f)});
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), nullptr);
    drawn.RemoveAll();
    EXPECT_EQ(checker.SelectColumnObjByRenderVector(), nullptr);
}

TEST_F(Picking, ItemsWithinOneStepOfThePoint)
{
    BoxObj& player = Put(1100, D3DXVECTOR3(15.8f, 0, 30.0f), D3DXVECTOR3(16.2f, 1.8f, 30.4f));
    EXPECT_EQ(checker.SelectItemObj(16, 16), nullptr);  // no player
    checker.SetCurrentPlayerCRID(player.GetCRID());
    BoxObj& close = Put(2012, D3DXVECTOR3(16.3f, 0, 16.2f), D3DXVECTOR3(16.5f, 0.2f, 16.4f));
    Put(2012, D3DXVECTOR3(16.8f, 0, 16.8f), D3DXVECTOR3(17.0f, 0.2f, 17.0f));
    Put(1100, D3DXVECTOR3(15.9f, 0, 15.9f), D3DXVECTOR3(16.1f, 2, 16.1f));  // a unit is no item
    EXPECT_EQ(checker.SelectItemObj(16, 16), &close);
    close.SetVisibled(0);
    EXPECT_EQ(checker.SelectItemObj(16, 16), nullptr);  // the other lies 1.8 away
}
}  // namespace

namespace
{
TEST(CheckerPickTarget, VideoMemoryAndFormatsDecideAndTheSurfacesTakeHalfTheViewport)
{
    IDirect3D8* d3d = Direct3DCreate8(220);
    ASSERT_NE(d3d, nullptr);
    const struct
    {
        DWORD bytes;
        int supported;
    } cases[] = {{112u << 20, 1}, {(112u << 20) - 1, 0}, {64u << 20, 0}, {0, 1}};
    for (const auto& c : cases)
    {
        D3D8Test_SetTotalVideoMemory(c.bytes);
        EXPECT_EQ(IsPickTargetSupported(d3d), c.supported) << c.bytes;
    }
    EXPECT_EQ(IsPickTargetSupported(nullptr), 0);
    d3d->Release();

    kvtest::PixelDevice device(64, 48);
    SCheckerPickTarget target(device.Device());
    ASSERT_EQ(target.CreateSurfaces(), D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(target.pRenderTarget->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(desc.Height, 24u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    ASSERT_EQ(target.pDepthStencil->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_D24S8);
    // Drawn into and read back through a lock.
    IDirect3DSurface8 *oldTarget = nullptr, *oldDepth = nullptr;
    device->GetRenderTarget(&oldTarget);
    device->GetDepthStencilSurface(&oldDepth);
    ASSERT_EQ(device->SetRenderTarget(target.pRenderTarget, target.pDepthStencil), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF030000u, 1.0f, 0), D3D_OK);
    device->SetRenderTarget(oldTarget, oldDepth);
    if (oldTarget) oldTarget->Release();
    if (oldDepth) oldDepth->Release();
    D3DLOCKED_RECT locked{};
    const RECT one{5, 5, 6, 6};
    ASSERT_EQ(target.pRenderTarget->LockRect(&locked, &one, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ((static_cast<const uint32_t*>(locked.pBits)[0] >> 16) & 0xFF, 3u);
    target.pRenderTarget->UnlockRect();
}
}  // namespace

namespace
{
// A skinned test body: a screen rectangle of pick-target pixels whose middle and depth come
// from the world matrix it is given (x, y, depth in the translation), drawn in whatever the
// device's texture stages make of it.
class RectSkeleton : public Vantor::CSkeletonAni
{
public:
    explicit RectSkeleton(float halfSize) : m_fHalf(halfSize) {}
    HRESULT Render(IDirect3DDevice8* device) override
    {
        const D3DXMATRIX& w = *GetWorldMatrix();
        const float x0 = w._41 - m_fHalf, x1 = w._41 + m_fHalf, y0 = w._42 - m_fHalf, y1 = w._42 + m_fHalf;
        const kvtest::ScreenVertex v[4] = {{x0, y0, w._43, 1, 0xFF00FF00u, 0, 0},
                                           {x1, y0, w._43, 1, 0xFF00FF00u, 1, 0},
                                           {x1, y1, w._43, 1, 0xFF00FF00u, 1, 1},
                                           {x0, y1, w._43, 1, 0xFF00FF00u, 0, 1}};
        device->SetVertexShader(kvtest::kScreenVertexFvf);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(v[0]));
    }

private:
    float m_fHalf;
};

class SkinnedObj : public systest::TestSceneObj
{
public:
    SkinnedObj(float x, float y, float depth, float half) : m_Ani(half)
    {
        D3DXMatrixTranslation(&m_matRoot, x, y, depth);
        m_pSkeletonAni = &m_Ani;
    }
    ~SkinnedObj() override { m_pSkeletonAni = nullptr; }
    SkinnedObj(const SkinnedObj&) = delete;
    SkinnedObj& operator=(const SkinnedObj&) = delete;

private:
    RectSkeleton m_Ani;
};

TEST(CheckerPickTarget, TheColourPickReadsTheObjectUnderTheMouse)
{
    kvtest::PixelDevice device(64, 48);
    SCheckerPickTarget target(device.Device());
    ASSERT_EQ(target.CreateSurfaces(), D3D_OK);
    // On the 32 x 24 pick target: the near body covers 4-12, the far one 8-20 behind it.
    SkinnedObj nearObj(8, 8, 0.3f, 4), farObj(14, 8, 0.7f, 6);
    systest::TestSceneObj bare;  // no skeleton: never drawn
    CSceneObj* objs[] = {&bare, &nearObj, &farObj};
    IDirect3DSurface8 *before = nullptr, *after = nullptr;
    ASSERT_EQ(device->GetRenderTarget(&before), D3D_OK);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    D3DVIEWPORT8 vp{};
    device->GetViewport(&vp);

    const struct
    {
        int x, y;  // mouse, in device pixels
        CSceneObj* want;
    } cases[] = {
        {36, 16, &farObj},   // only the far body there
        {20, 16, &nearObj},  // both: the near one wins the depth test
        {4, 4, nullptr},     // background
        {-2, 4, nullptr},    // off the target
        {200, 16, nullptr},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(target.PickByColour(c.x, c.y, objs, 3), c.want) << c.x << ',' << c.y;
        device->EndScene();
    }
    EXPECT_EQ(target.PickByColour(36, 16, objs, 0), nullptr);

    // Every state is as it was.
    ASSERT_EQ(device->GetRenderTarget(&after), D3D_OK);
    EXPECT_EQ(after, before);
    after->Release();
    before->Release();
    DWORD value = 0;
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &value);
    EXPECT_EQ(value, 0x12345678u);
    device->GetRenderState(D3DRS_ZFUNC, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCMP_ALWAYS));
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
    D3DVIEWPORT8 now{};
    device->GetViewport(&now);
    EXPECT_EQ(now.Width, vp.Width);
    EXPECT_EQ(now.Height, vp.Height);
}

TEST(CheckerPickTarget, TheColourPickTellsAtMost254ObjectsApart)
{
    kvtest::PixelDevice device(64, 48);
    SCheckerPickTarget target(device.Device());
    ASSERT_EQ(target.CreateSurfaces(), D3D_OK);
    systest::TestSceneObj bare;
    SkinnedObj last(8, 8, 0.5f, 4), beyond(24, 8, 0.5f, 4);
    std::vector<CSceneObj*> objs(300, &bare);
    objs[253] = &last;    // red 254
    objs[254] = &beyond;  // would be red 255
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(target.PickByColour(16, 16, objs.data(), 300), &last);
    EXPECT_EQ(target.PickByColour(48, 16, objs.data(), 300), nullptr);
    device->EndScene();
}
}  // namespace
