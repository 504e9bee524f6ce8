#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game_obj_test_env.h"
#include "system/config/SystemConfig.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"

namespace
{
using objtest::World;

// The movement debug lines seen from above: world x 0-16 across the 640-pixel screen, world
// z 0-12 up its 480 rows (40 pixels a unit).
class DebugLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d = vantor.Device();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(tools.Build(d), S_OK);
        savedTools = g_SysGobals.pDrawTools;
        g_SysGobals.pDrawTools = &tools;
        savedGraphic = g_CfgMirvane.m_Graphic;
        const D3DXVECTOR3 eye(8.0f, 50.0f, 6.0f), at(8.0f, 0.0f, 6.0f), up(0.0f, 0.0f, 1.0f);
        D3DXMATRIX view, projection, identity;
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&projection, 16.0f, 12.0f, 1.0f, 100.0f);
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &view);
        d->SetTransform(D3DTS_PROJECTION, &projection);
        d->SetTransform(D3DTS_WORLD, &identity);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void TearDown() override
    {
        g_CfgMirvane.m_Graphic = savedGraphic;
        g_SysGobals.pDrawTools = savedTools;
        tools.Release();
    }

    // The frame after `obj.Render` with only the given debug switches on.
    std::vector<uint32_t> Draw(CDynamicObj& obj, BOOL path, BOOL dest, BOOL server)
    {
        g_CfgMirvane.m_Graphic.r_RenderPath = path;
        g_CfgMirvane.m_Graphic.r_LineToWalkDest = dest;
        g_CfgMirvane.m_Graphic.r_RenderServerPos = server;
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        EXPECT_TRUE(SUCCEEDED(obj.Render(d)));
        d->EndScene();
        return kvtest::ReadBackBuffer(d);
    }
    // Some pixel within two of the world point (x, z) has the colour.
    static bool Near(const std::vector<uint32_t>& pixels, float x, float z, uint32_t colour)
    {
        const int px = static_cast<int>(x * 40.0f), py = static_cast<int>((12.0f - z) * 40.0f);
        for (int y = py - 2; y <= py + 2; ++y)
            for (int c = px - 2; c <= px + 2; ++c)
                if (y >= 0 && y < 480 && c >= 0 && c < 640 &&
                    kvtest::ColorNear(pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(c)], colour, 8))
                    return true;
        return false;
    }
    static int Count(const std::vector<uint32_t>& pixels, uint32_t colour)
    {
        int n = 0;
        for (uint32_t p : pixels)
            if (kvtest::ColorNear(p, colour, 8)) ++n;
        return n;
    }

    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* d = nullptr;
    CMirvaneDrawTools tools;
    CMirvaneDrawTools* savedTools = nullptr;
    SConfigGraphic savedGraphic;
};

TEST_F(DebugLinesTest, PathDestinationHeadingAndServerPositionLines)
{
    World world(4);
    objtest::TestDynamicObj obj;
    world.Place(&obj, 2.5f, 4.5f);

    // Nothing is drawn while the object has no path or every switch is off.
    EXPECT_EQ(Count(Draw(obj, TRUE, TRUE, FALSE), 0xFF0000FFu), 0);
    ASSERT_EQ(obj.MoveTo(12.5f, 4.5f, 0.0f, nullptr, nullptr, 1), 0);
    ASSERT_EQ(obj.GetPath()->GetCount(), 2);
    EXPECT_EQ(Count(Draw(obj, FALSE, FALSE, FALSE), 0xFF0000FFu), 0);

    // The path ends at the destination: one blue strip from the start's centre to it.
    std::vector<uint32_t> frame = Draw(obj, TRUE, FALSE, FALSE);
    EXPECT_TRUE(Near(frame, 3.0f, 4.5f, 0xFF0000FFu));
    EXPECT_TRUE(Near(frame, 7.5f, 4.5f, 0xFF0000FFu));
    EXPECT_TRUE(Near(frame, 12.0f, 4.5f, 0xFF0000FFu));
    EXPECT_FALSE(Near(frame, 13.5f, 4.5f, 0xFF0000FFu));
    EXPECT_FALSE(Near(frame, 7.5f, 6.5f, 0xFF0000FFu));

    // The destination line back to the object, and the two-unit arrival heading (0: along +z).
    frame = Draw(obj, FALSE, TRUE, FALSE);
    EXPECT_EQ(Count(frame, 0xFF0000FFu), 0);
    EXPECT_TRUE(Near(frame, 7.5f, 4.5f, 0xFF004FFFu));
    EXPECT_TRUE(Near(frame, 12.5f, 5.5f, 0xFFFFFF00u));
    EXPECT_TRUE(Near(frame, 12.5f, 6.3f, 0xFFFFFF00u));
    EXPECT_FALSE(Near(frame, 12.5f, 7.5f, 0xFFFFFF00u));

    // The server's last position joined to the object.
    obj.SetLastServerPos(2.5f, 0.0f, 10.5f);
    frame = Draw(obj, FALSE, FALSE, TRUE);
    EXPECT_TRUE(Near(frame, 2.5f, 7.5f, 0xFF004FFFu));
    EXPECT_FALSE(Near(frame, 7.5f, 4.5f, 0xFF004FFFu));
    EXPECT_FLOAT_EQ(obj.GetLastServerPos().y, 0.0f);  // lifted to the ground of the map
    DWORD factor = 0;
    d->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0xFFFFFFFFu);
}
}  // namespace
