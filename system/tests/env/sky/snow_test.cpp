#include "system/env/sky/Snow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "system/camera/GameEye.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
SSnowInit ControllerSnow(IDirect3DDevice8* device, CGameEye* eye)
{
    SSnowInit init;
    init.pDevice = device;
    init.pEye = eye;
    init.vBoxSize = D3DXVECTOR3(60, 40, 60);
    init.nRows = init.nColumns = init.nLayers = 14;
    init.fFallSpeed = 2.0f;
    init.fViewDistance = 35;
    init.vFallDir = D3DXVECTOR3(0.2f, 1.0f, 0.0f);
    return init;
}

TEST(Snow, RecordDefaults)
{
    const SSnowInit init;
    EXPECT_EQ(init.vBoxSize, D3DXVECTOR3(50, 40, 50));
    EXPECT_EQ(init.nRows, 5);
    EXPECT_EQ(init.nLayers, 5);
    EXPECT_EQ(init.fFallSpeed, 60.0f);
    EXPECT_EQ(init.fViewDistance, 30.0f);
    EXPECT_EQ(init.vFallDir, D3DXVECTOR3(0, 1, 0));
}

TEST(Snow, FlakesAreSmallQuadsBelowTheirCorner)
{
    kvtest::PixelDevice dev(4, 4);
    CSnow snow;
    ASSERT_EQ(snow.Build(ControllerSnow(dev.Device(), nullptr)), S_OK);
    D3DVERTEXBUFFER_DESC desc{};
    snow.GetVB()->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 14u * 14 * 120);
    EXPECT_EQ(desc.FVF, 0x102u);
    BYTE* p = nullptr;
    ASSERT_EQ(snow.GetVB()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    const float* v = reinterpret_cast<const float*>(p);
    const float px = v[0], py = v[1], pz = v[2];
    const float expected[6][5] = {{px, py, pz, 0, 0},
                                  {px, py - 0.2f, pz, 0, 1},
                                  {px - 0.2f, py - 0.2f, pz, 1, 1},
                                  {px - 0.2f, py - 0.2f, pz, 1, 1},
                                  {px - 0.2f, py, pz, 1, 0},
                                  {px, py, pz, 0, 0}};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(v[i * 5 + k], expected[i][k], 1e-5f) << i << " " << k;
    // The first flake lies in its cell: column 0 of 14 (x from -7 cells), row 0, layer band.
    const float cell = 60.0f / 14;
    EXPECT_GE(px, (-0.5f - 7) * cell);
    EXPECT_LE(px, (0.5f - 7) * cell);
    EXPECT_LE(std::fabs(py), 0.5f * 40 / 14);
    EXPECT_LE(std::fabs(pz), 0.5f * cell);
    snow.GetVB()->Unlock();
}

TEST(Snow, LayersFallTwoUnitsASecondAndWrapEveryTwentySeconds)
{
    kvtest::PixelDevice dev(4, 4);
    CSnow snow;
    ASSERT_EQ(snow.Build(ControllerSnow(dev.Device(), nullptr)), S_OK);
    for (int i = 0; i < snow.GetNumLayers(); ++i)
    {
        EXPECT_GE(snow.GetLayerDrift(i).x, -0.05f);
        EXPECT_LE(snow.GetLayerDrift(i).x, 0.1f);
        EXPECT_LE(std::fabs(snow.GetLayerDrift(i).z), 0.2f);
    }
    snow.Logic(1.0f);
    const float step = 40.0f / 14;
    for (int i = 0; i < snow.GetNumLayers(); ++i)
        EXPECT_NEAR(snow.GetLayerOffset(i).y, 40 - std::fmod(2.0f + i * step, 40.0f), 1e-3f) << i;
    // Half a second later, layer 0 has fallen a unit and drifted once more.
    const D3DXVECTOR3 before = snow.GetLayerOffset(0);
    snow.Logic(1.5f);
    EXPECT_NEAR(snow.GetLayerOffset(0).y, before.y - 1.0f, 1e-3f);
    EXPECT_NEAR(snow.GetLayerOffset(0).x, before.x + snow.GetLayerDrift(0).x, 1e-5f);
    // Twenty seconds on, every layer is back at its height.
    snow.Logic(21.5f);
    EXPECT_NEAR(snow.GetLayerOffset(0).y, before.y - 1.0f, 1e-3f);
}

TEST(Snow, CameraPitchPlacesTheEyeAndYawTurnsTheFall)
{
    kvtest::PixelDevice dev(4, 4);
    CGameEye eye;
    CSnow snow;
    SSnowInit init = ControllerSnow(dev.Device(), &eye);
    init.vFallDir = D3DXVECTOR3(0, 1, 0);
    ASSERT_EQ(snow.Build(init), S_OK);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    for (const D3DXVECTOR3& dir : {D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(1, 0, 1), D3DXVECTOR3(-1, 0, -0.2f)})
    {
        eye.SetDirection(&dir, nullptr, 0);
        snow.NotifyCameraMove();
        for (int k = 0; k < 16; ++k) EXPECT_NEAR((&snow.GetOrientation()._11)[k], (&identity._11)[k], 1e-6f);
    }
    // Pitch 0: the box centre is 35 straight ahead of the virtual eye.
    D3DXVECTOR3 seen;
    D3DXVec3TransformCoord(&seen, &snow.GetBoxCentre(), &snow.GetViewMatrix());
    EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.z, 35.0f, 1e-4f);

    // A yaw of a quarter turn tilts the fall (0.2, 1, 0) toward z.
    CSnow tilted;
    ASSERT_EQ(tilted.Build(ControllerSnow(dev.Device(), &eye)), S_OK);
    const D3DXVECTOR3 east(1, 0, 0);
    eye.SetDirection(&east, nullptr, 0);
    tilted.NotifyCameraMove();
    const float n = std::sqrt(1.04f);
    EXPECT_NEAR(tilted.GetOrientation()._21, 0.0f, 1e-5f);
    EXPECT_NEAR(tilted.GetOrientation()._22, 1.0f / n, 1e-5f);
    EXPECT_NEAR(std::fabs(tilted.GetOrientation()._23), 0.2f / n, 1e-5f);
}

TEST(Snow, WithoutItsBufferNothingIsDrawn)
{
    kvtest::PixelDevice dev(4, 4);
    CSnow snow;
    EXPECT_EQ(snow.Build(ControllerSnow(nullptr, nullptr)), E_FAIL);
    EXPECT_EQ(snow.GetNumLayers(), 14);  // the layers are there
    EXPECT_EQ(snow.GetVB(), nullptr);
    snow.Logic(1.0f);
    const uint64_t before = D3D8Test_GlCallCount(dev.Device());
    EXPECT_EQ(snow.Render(dev.Device()), 0);
    EXPECT_EQ(D3D8Test_GlCallCount(dev.Device()), before);

    ASSERT_EQ(snow.Build(ControllerSnow(dev.Device(), nullptr)), S_OK);
    snow.Logic(1.0f);
    snow.NotifyCameraMove();
    EXPECT_EQ(snow.Render(dev.Device()), S_OK);
    EXPECT_GT(D3D8Test_GlCallCount(dev.Device()), before);
    DWORD cull = 0;
    dev->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, DWORD(D3DCULL_CCW));
}
}  // namespace
