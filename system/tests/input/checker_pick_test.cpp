#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system/camera/GameEye.h"
#include "system/input/CheckerPickTarget.h"
#include "system/tests/camera/camera_world.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Frustum.h"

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
