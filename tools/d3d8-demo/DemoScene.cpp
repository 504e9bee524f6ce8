#include "d3d8-demo/DemoScene.h"

#include <cmath>
#include <cstring>

#include "vantor/GfxFont.h"

namespace d3d8demo
{
namespace
{
struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct ColorVertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kColorFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

constexpr float kBoxHalf = 0.75f;
const D3DXVECTOR3 kEye(0.0f, 3.0f, -8.0f);
const D3DXVECTOR3 kAt(0.0f, 0.5f, 0.0f);

float BoxAngle(int frame)
{
    return 0.35f + 0.02f * static_cast<float>(frame);
}

DWORD Bits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

// A texture filled by a function of (x, y) giving A8R8G8B8, with a full mip chain.
IDirect3DTexture8* MakeTexture(IDirect3DDevice8* dev, UINT size, uint32_t (*texel)(UINT, UINT, UINT))
{
    IDirect3DTexture8* tex = nullptr;
    if (FAILED(dev->CreateTexture(size, size, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex))) return nullptr;
    for (UINT level = 0; level < tex->GetLevelCount(); ++level)
    {
        UINT s = size >> level;
        D3DLOCKED_RECT lr;
        tex->LockRect(level, &lr, nullptr, 0);
        for (UINT y = 0; y < s; ++y)
        {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
            for (UINT x = 0; x < s; ++x) row[x] = texel(x << level, y << level, size);
        }
        tex->UnlockRect(level);
    }
    return tex;
}
}  // namespace

DemoScene::DemoScene() = default;

DemoScene::~DemoScene()
{
    for (IDirect3DTexture8* t : {m_ground, m_crate, m_leaf})
        if (t) t->Release();
    if (m_box) m_box->Release();
    if (m_boxIndices) m_boxIndices->Release();
}

bool DemoScene::Create(IDirect3DDevice8* device, UINT width, UINT height, std::string* error)
{
    m_device = device;
    m_width = width;
    m_height = height;
    m_ground = MakeTexture(
        device, 64, [](UINT x, UINT y, UINT) -> uint32_t { return ((x / 8 + y / 8) & 1) ? 0xFF6E8C50u : 0xFF5A7840u; });
    m_crate = MakeTexture(device, 64,
                          [](UINT x, UINT y, UINT s) -> uint32_t
                          {
                              bool edge = x < 4 || y < 4 || x >= s - 4 || y >= s - 4;
                              return edge ? 0xFFB08040u : 0xFFD8B070u;
                          });
    m_leaf = MakeTexture(device, 64,
                         [](UINT x, UINT y, UINT s) -> uint32_t
                         {
                             float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(s) - 0.5f;
                             float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(s) - 0.5f;
                             return dx * dx + dy * dy < 0.2f ? 0xFF40A040u : 0x0040A040u;
                         });
    if (!m_ground || !m_crate || !m_leaf)
    {
        *error = "cannot create the textures";
        return false;
    }
    // The box: 24 vertices (four per face, each face with its normal), 36 indices.
    const D3DXVECTOR3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    LitVertex verts[24];
    uint16_t indices[36];
    for (int f = 0; f < 6; ++f)
    {
        D3DXVECTOR3 n = normals[f];
        D3DXVECTOR3 up = std::fabs(n.y) > 0.5f ? D3DXVECTOR3(0, 0, 1) : D3DXVECTOR3(0, 1, 0);
        D3DXVECTOR3 right;
        D3DXVec3Cross(&right, &n, &up);
        const float corner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (int c = 0; c < 4; ++c)
        {
            D3DXVECTOR3 p = (n + right * corner[c][0] + up * corner[c][1]) * kBoxHalf;
            verts[f * 4 + c] = LitVertex{p.x, p.y, p.z, n.x, n.y, n.z, (corner[c][0] + 1) / 2, (1 - corner[c][1]) / 2};
        }
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) indices[f * 6 + i] = static_cast<uint16_t>(f * 4 + quad[i]);
    }
    BYTE* p = nullptr;
    if (FAILED(device->CreateVertexBuffer(sizeof verts, D3DUSAGE_WRITEONLY, kLitFvf, D3DPOOL_MANAGED, &m_box)) ||
        FAILED(device->CreateIndexBuffer(sizeof indices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                         &m_boxIndices)))
    {
        *error = "cannot create the box buffers";
        return false;
    }
    m_box->Lock(0, 0, &p, 0);
    std::memcpy(p, verts, sizeof verts);
    m_box->Unlock();
    m_boxIndices->Lock(0, 0, &p, 0);
    std::memcpy(p, indices, sizeof indices);
    m_boxIndices->Unlock();
    m_font = std::make_unique<CGfxFont>();
    if (FAILED(m_font->CreateFromFile(nullptr, 24)))
    {
        *error = m_font->GetLastError();
        return false;
    }
    return true;
}

void DemoScene::SetCamera() const
{
    D3DXMATRIX view, proj;
    D3DXVECTOR3 up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &kEye, &kAt, &up);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, static_cast<float>(m_width) / static_cast<float>(m_height), 0.5f,
                               100.0f);
    m_device->SetTransform(D3DTS_VIEW, &view);
    m_device->SetTransform(D3DTS_PROJECTION, &proj);
}

D3DXVECTOR3 DemoScene::Project(const D3DXVECTOR3& world) const
{
    D3DXMATRIX view, proj;
    D3DXVECTOR3 up(0, 1, 0), out;
    D3DXMatrixLookAtLH(&view, &kEye, &kAt, &up);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, static_cast<float>(m_width) / static_cast<float>(m_height), 0.5f,
                               100.0f);
    D3DXMATRIX vp = view * proj;
    D3DXVec3TransformCoord(&out, &world, &vp);
    return out;
}

POINT DemoScene::Pixel(const D3DXVECTOR3& world) const
{
    D3DXVECTOR3 c = Project(world);
    return POINT{static_cast<LONG>((c.x + 1) * 0.5f * static_cast<float>(m_width)),
                 static_cast<LONG>((1 - c.y) * 0.5f * static_cast<float>(m_height))};
}

Probes DemoScene::ProbesFor(int frame) const
{
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, BoxAngle(frame));
    D3DXVECTOR3 front(0, 0, -kBoxHalf * 0.6f), frontWorld;
    D3DXVec3TransformCoord(&frontWorld, &front, &turn);
    frontWorld.y += kBoxHalf;
    Probes p{};
    p.background = POINT{static_cast<LONG>(m_width) - 4, 4};
    p.boxCentre = Pixel(D3DXVECTOR3(0, kBoxHalf, 0));
    p.litFace = Pixel(D3DXVECTOR3(0.1f, 2 * kBoxHalf, 0.1f));
    p.shadowedFace = Pixel(frontWorld);
    return p;
}

HRESULT DemoScene::Render(int frame)
{
    IDirect3DDevice8* d = m_device;
    HRESULT hr = d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kFogColor, 1.0f, 0);
    if (FAILED(hr)) return hr;
    d->BeginScene();
    SetCamera();
    // Lights: a directional light from above and beyond the box (its top lit, the side facing
    // the camera in shadow), and a warm point light over the ground.
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {0.9f, 0.9f, 0.85f, 1};
    D3DXVECTOR3 dir(0.0f, -1.0f, -0.7f);
    D3DXVec3Normalize(&dir, &dir);
    sun.Direction = dir;
    D3DLIGHT8 lamp{};
    lamp.Type = D3DLIGHT_POINT;
    lamp.Diffuse = {1.0f, 0.6f, 0.2f, 1};
    lamp.Position = {-4.0f, 1.0f, 3.0f};
    lamp.Range = 10;
    lamp.Attenuation0 = 0.2f;
    lamp.Attenuation1 = 0.15f;
    d->SetLight(0, &sun);
    d->SetLight(1, &lamp);
    d->LightEnable(0, TRUE);
    d->LightEnable(1, TRUE);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_AMBIENT, 0xFF303030u);
    D3DMATERIAL8 mat{};
    mat.Diffuse = mat.Ambient = {1, 1, 1, 1};
    d->SetMaterial(&mat);
    // Linear fog in the fog colour.
    d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    d->SetRenderState(D3DRS_FOGCOLOR, kFogColor);
    d->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    d->SetRenderState(D3DRS_FOGSTART, Bits(8.0f));
    d->SetRenderState(D3DRS_FOGEND, Bits(30.0f));
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);

    // The ground: one lit quad of 40 x 40 units, its texture repeated.
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    d->SetTransform(D3DTS_WORLD, &id);
    const LitVertex ground[4] = {{-20, 0, -20, 0, 1, 0, 0, 20},
                                 {-20, 0, 20, 0, 1, 0, 0, 0},
                                 {20, 0, 20, 0, 1, 0, 20, 0},
                                 {20, 0, -20, 0, 1, 0, 20, 20}};
    d->SetTexture(0, m_ground);
    d->SetVertexShader(kLitFvf);
    d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, ground, sizeof(LitVertex));

    // The box, turning about its vertical axis, standing on the ground.
    D3DXMATRIX turn, lift, world;
    D3DXMatrixRotationY(&turn, BoxAngle(frame));
    D3DXMatrixTranslation(&lift, 0, kBoxHalf, 0);
    world = turn * lift;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(0, m_crate);
    d->SetStreamSource(0, m_box, sizeof(LitVertex));
    d->SetIndices(m_boxIndices, 0);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12);

    // Two unlit quads: an alpha-tested leaf on the left, a blended glass pane on the right.
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTransform(D3DTS_WORLD, &id);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const ColorVertex leaf[4] = {{-3.5f, 0, 1, 0xFFFFFFFFu, 0, 1},
                                 {-3.5f, 2, 1, 0xFFFFFFFFu, 0, 0},
                                 {-1.5f, 2, 1, 0xFFFFFFFFu, 1, 0},
                                 {-1.5f, 0, 1, 0xFFFFFFFFu, 1, 1}};
    d->SetTexture(0, m_leaf);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    d->SetRenderState(D3DRS_ALPHAREF, 0x80);
    d->SetVertexShader(kColorFvf);
    d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, leaf, sizeof(ColorVertex));
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    const ColorVertex glass[4] = {{1.5f, 0, -1, 0x80FF4040u, 0, 1},
                                  {1.5f, 2, -1, 0x80FF4040u, 0, 0},
                                  {3.5f, 2, -1, 0x80FF4040u, 1, 0},
                                  {3.5f, 0, -1, 0x80FF4040u, 1, 1}};
    d->SetTexture(0, nullptr);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, glass, sizeof(ColorVertex));
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);

    // A line of CJK text in the lower left corner.
    m_font->DrawTextW(d, u"你好，世界！中文字体", -1, 12.0f, static_cast<float>(m_height) - 40.0f, 0xFFFFFFFFu);
    d->EndScene();
    d->SetStreamSource(0, nullptr, 0);
    d->SetIndices(nullptr, 0);
    d->SetTexture(0, nullptr);
    return D3D_OK;
}

bool DemoScene::Capture(Image* image) const
{
    IDirect3DSurface8* back = nullptr;
    if (FAILED(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return false;
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    D3DLOCKED_RECT lr{};
    bool ok = SUCCEEDED(back->LockRect(&lr, nullptr, D3DLOCK_READONLY));
    if (ok)
    {
        image->width = desc.Width;
        image->height = desc.Height;
        image->pixels.resize(size_t(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y)
        {
            const auto* row = static_cast<const uint32_t*>(
                static_cast<const void*>(static_cast<const uint8_t*>(lr.pBits) + size_t(y) * lr.Pitch));
            for (UINT x = 0; x < desc.Width; ++x) image->pixels[size_t(y) * desc.Width + x] = row[x] | 0xFF000000u;
        }
        back->UnlockRect();
    }
    back->Release();
    return ok;
}
}  // namespace d3d8demo
