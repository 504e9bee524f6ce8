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

// Binds both guards to a device for a scope.
class GuardDeviceScope
{
public:
    explicit GuardDeviceScope(IDirect3DDevice8* dev)
    {
        EXPECT_EQ(CRenderStateMng::SetDevice(dev), dev ? 1 : 0);
        EXPECT_EQ(CTextureStageStateMng::SetDevice(dev), dev ? 1 : 0);
    }
    ~GuardDeviceScope()
    {
        CRenderStateMng::SetDevice(nullptr);
        CTextureStageStateMng::SetDevice(nullptr);
    }
    GuardDeviceScope(const GuardDeviceScope&) = delete;
    GuardDeviceScope& operator=(const GuardDeviceScope&) = delete;
};

TEST(RenderStateMng, GuardsSetForTheirScopeAndRestoreWhatTheyRead)
{
    kvtest::PixelDevice dev(4, 4);
    IDirect3DDevice8* d = dev.Device();
    d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    {
        GuardDeviceScope none(nullptr);
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CTextureStageStateMng op(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        EXPECT_EQ(fog.GetState(), CRenderStateMng::kInactive);
        EXPECT_EQ(op.GetStage(), CTextureStageStateMng::kInactive);
        EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(TRUE));
        EXPECT_EQ(StageStateOf(d, 1, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
    }

    GuardDeviceScope bound(d);
    {
        // Nested guards of one state unwind to the value before the outer one.
        CRenderStateMng outer(D3DRS_FOGENABLE, FALSE);
        CTextureStageStateMng op(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        {
            CRenderStateMng inner(D3DRS_FOGENABLE, 7);
            CTextureStageStateMng innerOp(1, D3DTSS_COLOROP, D3DTOP_ADD);
            EXPECT_EQ(inner.GetRecordedValue(), DWORD(FALSE));
            EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), 7u);
            EXPECT_EQ(StageStateOf(d, 1, D3DTSS_COLOROP), DWORD(D3DTOP_ADD));
            EXPECT_EQ(StageStateOf(d, 0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));  // other stage
        }
        EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(FALSE));
        EXPECT_EQ(StageStateOf(d, 1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
    }
    EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(StageStateOf(d, 1, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));

    {
        // Wanted equals current: nothing to set, but a change made meanwhile is undone.
        CRenderStateMng same(D3DRS_FOGENABLE, TRUE);
        CTextureStageStateMng sameOp(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        EXPECT_EQ(same.GetState(), DWORD(D3DRS_FOGENABLE));
        d->SetRenderState(D3DRS_FOGENABLE, FALSE);
        d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(StageStateOf(d, 1, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));

    {
        // A copy restores the same value a second time.
        CRenderStateMng first(D3DRS_FOGENABLE, FALSE);
        {
            CRenderStateMng copy = first;
        }
        EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(TRUE));
        d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    }
    EXPECT_EQ(RenderStateOf(d, D3DRS_FOGENABLE), DWORD(TRUE));
}

TEST(RenderStateMng, RefusedReadsLeaveTheGuardInactive)
{
    kvtest::PixelDevice dev(4, 4);
    GuardDeviceScope bound(dev.Device());
    const DWORD before = StageStateOf(dev.Device(), 0, D3DTSS_COLOROP);
    {
        CRenderStateMng state(static_cast<D3DRENDERSTATETYPE>(100000), 1);
        CTextureStageStateMng stage(99, D3DTSS_COLOROP, D3DTOP_DISABLE);
        CTextureStageStateMng type(0, static_cast<D3DTEXTURESTAGESTATETYPE>(0), 5);
        EXPECT_EQ(state.GetState(), CRenderStateMng::kInactive);
        EXPECT_EQ(stage.GetStage(), CTextureStageStateMng::kInactive);
        EXPECT_EQ(type.GetStage(), CTextureStageStateMng::kInactive);
    }
    EXPECT_EQ(StageStateOf(dev.Device(), 0, D3DTSS_COLOROP), before);
}
}  // namespace
