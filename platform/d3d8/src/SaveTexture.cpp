#include <cstring>
#include <string>

#include "d3d8/D3DXTex.h"
#include "win32/whole_file.h"

namespace
{
struct DdsPixelFormat
{
    D3DFORMAT format;
    DWORD bits, r, g, b, a;
};

constexpr DdsPixelFormat kDdsFormats[] = {
    {D3DFMT_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {D3DFMT_X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_R5G6B5, 16, 0xF800, 0x7E0, 0x1F, 0},
    {D3DFMT_X1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {D3DFMT_A1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {D3DFMT_A4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {D3DFMT_X4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0},
    {D3DFMT_A8, 8, 0, 0, 0, 0xFF},
};

void DdsPut(std::string& s, DWORD v)
{
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    s.append(b, 4);
}
}  // namespace

HRESULT D3DXSaveTextureToFileA(const char* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture8* texture,
                               const PALETTEENTRY* palette)
{
    if (!file || !file[0] || !texture || palette || format != D3DXIFF_DDS || texture->GetType() != D3DRTYPE_TEXTURE)
        return D3DERR_INVALIDCALL;
    auto* tex = static_cast<IDirect3DTexture8*>(texture);
    D3DSURFACE_DESC desc;
    if (FAILED(tex->GetLevelDesc(0, &desc))) return D3DERR_INVALIDCALL;
    const DdsPixelFormat* pf = nullptr;
    for (const DdsPixelFormat& f : kDdsFormats)
        if (f.format == desc.Format) pf = &f;
    if (!pf) return D3DERR_INVALIDCALL;
    const DWORD pitch = desc.Width * pf->bits / 8;
    std::string out = "DDS ";
    DdsPut(out, 124);
    DdsPut(out, 0x100F);
    DdsPut(out, desc.Height);
    DdsPut(out, desc.Width);
    DdsPut(out, pitch);
    for (int i = 0; i < 2 + 11; ++i) DdsPut(out, 0);  // depth, mip-map count, reserved
    DdsPut(out, 32);
    DdsPut(out, pf->format == D3DFMT_A8 ? 0x2 : (0x40 | (pf->a ? 0x1 : 0)));
    DdsPut(out, 0);
    DdsPut(out, pf->bits);
    DdsPut(out, pf->r), DdsPut(out, pf->g), DdsPut(out, pf->b), DdsPut(out, pf->a);
    DdsPut(out, 0x1000);
    for (int i = 0; i < 4; ++i) DdsPut(out, 0);
    D3DLOCKED_RECT lr;
    if (FAILED(tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY))) return D3DERR_INVALIDCALL;
    for (UINT y = 0; y < desc.Height; ++y) out.append(static_cast<const char*>(lr.pBits) + size_t(y) * lr.Pitch, pitch);
    tex->UnlockRect(0);
    return plat::wholefile::WriteAll(file, out) ? D3D_OK : E_FAIL;
}
