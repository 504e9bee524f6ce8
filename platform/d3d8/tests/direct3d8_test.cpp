#include <gtest/gtest.h>

#include "d3d8/D3D8.h"

namespace
{
TEST(Direct3D8, DepthStencilMatchAndTheVideoMemory)
{
    IDirect3D8* d3d = Direct3DCreate8(220);
    ASSERT_NE(d3d, nullptr);
    const struct
    {
        UINT adapter;
        D3DFORMAT target, depth;
        HRESULT want;
    } cases[] = {
        {0, D3DFMT_X8R8G8B8, D3DFMT_D24X8, D3D_OK},
        {0, D3DFMT_X8R8G8B8, D3DFMT_D24S8, D3D_OK},
        {0, D3DFMT_D24S8, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
        {0, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DERR_NOTAVAILABLE},
        {1, D3DFMT_X8R8G8B8, D3DFMT_D24X8, D3DERR_INVALIDCALL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d3d->CheckDepthStencilMatch(c.adapter, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.target, c.depth), c.want)
            << c.target << ' ' << c.depth;
    EXPECT_EQ(d3d->GetTotalVideoMemory(), 256u << 20);
    D3D8Test_SetTotalVideoMemory(64u << 20);
    EXPECT_EQ(d3d->GetTotalVideoMemory(), 64u << 20);
    D3D8Test_SetTotalVideoMemory(0);
    EXPECT_EQ(d3d->GetTotalVideoMemory(), 256u << 20);
    d3d->Release();
}
}  // namespace
