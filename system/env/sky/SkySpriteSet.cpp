#include "system/env/sky/SkySpriteSet.h"

#include <cstring>

#include "vantor/TextureMng.h"

HRESULT FillSkyQuad(IDirect3DVertexBuffer8* quad)
{
    if (!quad) return E_FAIL;
    const float vertices[4][5] = {
        {-0.5f, -0.5f, 0.0f, 0.0f, 1.0f},
        {-0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
        {0.5f, -0.5f, 0.0f, 1.0f, 1.0f},
        {0.5f, 0.5f, 0.0f, 1.0f, 0.0f},
    };
    BYTE* p = nullptr;
    const HRESULT hr = quad->Lock(0, 0, &p, 0);
    if (FAILED(hr)) return hr;
    std::memcpy(p, vertices, sizeof vertices);
    quad->Unlock();
    return S_OK;
}

int SSkySprite::Init(DWORD textureID, float size, const D3DXVECTOR3* position)
{
    dwTextureID = textureID;
    D3DXMatrixScaling(&matScaling, size, size, 1.0f);
    if (position) vPos = *position;
    D3DXMatrixIdentity(&matWorld);
    return 1;
}

void SSkySprite::FaceTo(const D3DXVECTOR3* point, const D3DXVECTOR3*, const D3DXMATRIX* extra)
{
    if (!point) return;
    const D3DXMATRIX facing = SkyFacing(vPos, *point);
    D3DXMatrixMultiply(&matWorld, &matScaling, &facing);
    if (extra) D3DXMatrixMultiply(&matWorld, &matWorld, extra);
}

int CSkySpriteSet::Build(IDirect3DDevice8* device, CTextureMng* textures)
{
    if (!device || !textures) return 0;
    Release();
    m_pTextureMng = textures;
    m_nNumPrimitives = 2;
    if (SUCCEEDED(device->CreateVertexBuffer(4 * 20, 0, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_MANAGED, &m_pQuad)))
        FillSkyQuad(m_pQuad);
    return 1;
}

void CSkySpriteSet::Release()
{
    if (m_pQuad)
    {
        m_pQuad->Release();
        m_pQuad = nullptr;
    }
    m_nNumPrimitives = 0;
    if (m_pTextureMng)
        for (const SSkySprite& s : m_Sprites) m_pTextureMng->ReleaseTexture(s.dwTextureID, 1);
    m_Sprites.clear();
    m_pTextureMng = nullptr;
}

CSkySpriteSet::Handle CSkySpriteSet::AddSprite(DWORD textureID, float size, const D3DXVECTOR3* position)
{
    if (textureID == 0xFFFFFFFFu) return nullptr;
    if (m_pTextureMng) m_pTextureMng->QueryTexture(textureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
    m_Sprites.emplace_back().Init(textureID, size, position);
    return &m_Sprites.front();
}

void CSkySpriteSet::FaceAll(const D3DXVECTOR3* point, const D3DXVECTOR3* unused, const D3DXMATRIX* extra)
{
    for (SSkySprite& s : m_Sprites) s.FaceTo(point, unused, extra);
}

int CSkySpriteSet::Render(IDirect3DDevice8* device, Handle sprite)
{
    if (!device) return 0;
    auto textureOf = [this](DWORD id) -> IDirect3DBaseTexture8*
    { return m_pTextureMng ? m_pTextureMng->GetD3DTexture(id) : nullptr; };
    if (sprite)
    {
        device->SetTexture(0, textureOf(sprite->dwTextureID));
        device->SetTransform(D3DTS_WORLD, &sprite->matWorld);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nNumPrimitives));
        return 1;
    }
    DWORD bound = 0xFFFFFFFFu;
    bool first = true;
    for (const SSkySprite& s : m_Sprites)
    {
        if (first || s.dwTextureID != bound) device->SetTexture(0, textureOf(s.dwTextureID));
        first = false;
        bound = s.dwTextureID;
        device->SetTransform(D3DTS_WORLD, &s.matWorld);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(m_nNumPrimitives));
    }
    return 1;
}

D3DXMATRIX SkyFacing(const D3DXVECTOR3& position, const D3DXVECTOR3& point)
{
    D3DXVECTOR3 look = point - position;
    D3DXVec3Normalize(&look, &look);
    D3DXVECTOR3 right(-look.z, 0.0f, look.x), up;
    // Straight up or down: any level right vector will do.
    if (right.x == 0.0f && right.z == 0.0f) right.x = 1.0f;
    D3DXVec3Normalize(&right, &right);
    D3DXVec3Cross(&up, &right, &look);
    D3DXVec3Normalize(&up, &up);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m._11 = right.x, m._12 = right.y, m._13 = right.z;
    m._21 = up.x, m._22 = up.y, m._23 = up.z;
    m._31 = look.x, m._32 = look.y, m._33 = look.z;
    m._41 = position.x, m._42 = position.y, m._43 = position.z;
    return m;
}
