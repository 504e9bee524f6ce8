#include "testing/d3d8/pixel_device.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kvtest
{
PixelDevice::PixelDevice(UINT width, UINT height, bool depth, D3DFORMAT format) : m_width(width), m_height(height)
{
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = width;
    pp.BackBufferHeight = height;
    pp.BackBufferFormat = format;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = depth ? TRUE : FALSE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    HRESULT hr = m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &m_device);
    if (FAILED(hr) || !m_device)
    {
        std::fprintf(stderr, "no headless Direct3D device: 0x%08X\n", static_cast<unsigned>(hr));
        std::abort();
    }
}

PixelDevice::~PixelDevice()
{
    if (m_device) m_device->Release();
    if (m_d3d) m_d3d->Release();
}

std::vector<uint32_t> PixelDevice::ReadBack() const
{
    return ReadBackBuffer(m_device);
}

std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice8* device)
{
    std::vector<uint32_t> out;
    IDirect3DSurface8* back = nullptr;
    if (!device || FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return out;
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    D3DLOCKED_RECT lr{};
    if (SUCCEEDED(back->LockRect(&lr, nullptr, D3DLOCK_READONLY)))
    {
        out.resize(size_t(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y)
        {
            const auto* row = static_cast<const uint8_t*>(lr.pBits) + size_t(y) * static_cast<size_t>(lr.Pitch);
            if (desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8)
            {
                std::memcpy(&out[size_t(y) * desc.Width], row, size_t(desc.Width) * 4);
            }
            else
            {
                // 16-bit R5G6B5, widened.
                for (UINT x = 0; x < desc.Width; ++x)
                {
                    uint16_t p;
                    std::memcpy(&p, row + x * 2, 2);
                    uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
                    out[size_t(y) * desc.Width + x] = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) |
                                                      (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
                }
            }
        }
        back->UnlockRect();
    }
    back->Release();
    return out;
}

uint32_t PixelDevice::Pixel(UINT x, UINT y) const
{
    std::vector<uint32_t> all = ReadBack();
    return all.empty() ? 0 : all[size_t(y) * m_width + x];
}

HRESULT PixelDevice::DrawRect(float x0, float y0, float x1, float y1, D3DCOLOR color, float z) const
{
    const ScreenVertex quad[4] = {{x0, y0, z, 1.0f, color, 0.0f, 0.0f},
                                  {x1, y0, z, 1.0f, color, 1.0f, 0.0f},
                                  {x1, y1, z, 1.0f, color, 1.0f, 1.0f},
                                  {x0, y1, z, 1.0f, color, 0.0f, 1.0f}};
    m_device->SetVertexShader(kScreenVertexFvf);
    return m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ScreenVertex));
}

HRESULT PixelDevice::DrawViewQuad(float leftU, float rightU) const
{
    struct TexVertex
    {
        float x, y, z;
        float u, v;
    };
    D3DMATRIX identity{};
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
    m_device->SetTransform(D3DTS_WORLD, &identity);
    m_device->SetTransform(D3DTS_VIEW, &identity);
    m_device->SetTransform(D3DTS_PROJECTION, &identity);
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const TexVertex quad[4] = {
        {-1, 1, 0.5f, leftU, 0}, {1, 1, 0.5f, rightU, 0}, {-1, -1, 0.5f, leftU, 1}, {1, -1, 0.5f, rightU, 1}};
    m_device->SetVertexShader(D3DFVF_XYZ | D3DFVF_TEX1);
    return m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexVertex));
}

IDirect3DTexture8* PixelDevice::SolidTexture(UINT size, D3DCOLOR color, D3DFORMAT format) const
{
    IDirect3DTexture8* tex = nullptr;
    if (FAILED(m_device->CreateTexture(size, size, 1, 0, format, D3DPOOL_MANAGED, &tex))) return nullptr;
    D3DLOCKED_RECT lr{};
    tex->LockRect(0, &lr, nullptr, 0);
    for (UINT y = 0; y < size; ++y)
        for (UINT x = 0; x < size; ++x)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + size_t(y) * static_cast<size_t>(lr.Pitch) + x * 4, &color, 4);
    tex->UnlockRect(0);
    return tex;
}

int Channel(uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift : {24, 16, 8, 0})
    {
        int d = Channel(actual, shift) - Channel(expected, shift);
        if (d > tolerance || d < -tolerance)
        {
            char text[96];
            std::snprintf(text, sizeof text, "0x%08X is not within %d of 0x%08X per channel", actual, tolerance,
                          expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
}  // namespace kvtest
