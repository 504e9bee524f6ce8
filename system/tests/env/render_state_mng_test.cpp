#include "system/env/RenderStateMng.h"

#include <gtest/gtest.h>

#include "system/env/TextureStageStateMng.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
DWORD RenderStateOf(IDirect3DDevice8* dev, D3DRENDERSTATETYPE s)
{
    DWORD v = 0;
    dev->GetRenderState(s, &v);
    return v;
}

DWORD StageStateOf(IDirect3DDevice8* dev, DWORD stage, D3DTEXTURESTAGESTATETYPE s)
{
    DWORD v = 0;
    dev->GetTextureStageState(stage, s, &v);
    return v;
}

TEST(RenderStateMng, SetsForItsScopeAndRestores)
{
    kvtest::PixelDevice dev(4, 4);
    dev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    {
        // Without a device the setters do nothing.
        CRenderStateMng none(D3DRS_FOGENABLE, FALSE);
        EXPECT_EQ(RenderStateOf(dev.Device(), D3DRS_FOGENABLE), DWORD(TRUE));
    }
    CRenderStateMng::m_pd3dDevice = dev.Device();
    CTextureStageStateMng::m_pd3dDevice = dev.Device();
    {
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CRenderStateMng same(D3DRS_FOGENABLE, FALSE);  // already so: nothing to give back
        CTextureStageStateMng op(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        EXPECT_EQ(RenderStateOf(dev.Device(), D3DRS_FOGENABLE), DWORD(FALSE));
        EXPECT_EQ(StageStateOf(dev.Device(), 1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
        EXPECT_EQ(StageStateOf(dev.Device(), 0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));  // other stage
    }
    EXPECT_EQ(RenderStateOf(dev.Device(), D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(StageStateOf(dev.Device(), 1, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
    CRenderStateMng::m_pd3dDevice = nullptr;
    CTextureStageStateMng::m_pd3dDevice = nullptr;
}
}  // namespace
