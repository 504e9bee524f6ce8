#pragma once
// The sky's sprites (the moon): textured unit quads, each scaled and turned to face a point.

#include <list>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CTextureMng;

struct SSkySprite
{
    // Texture id, scaling (size, size, 1), position; world = identity. 1.
    int Init(DWORD textureID, float size, const D3DXVECTOR3* position);
    // Turns the quad to face the point: world = scaling × (right, up, look, position) × M.
    void FaceTo(const D3DXVECTOR3* point, const D3DXVECTOR3* unused, const D3DXMATRIX* extra);

    D3DXMATRIX matWorld;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
    D3DXMATRIX matScaling;
    DWORD dwTextureID = 0xFFFFFFFFu;
};

class CSkySpriteSet
{
public:
    // A sprite handle: its place in the list, null for none.
    using Handle = const SSkySprite*;

    CSkySpriteSet() = default;
    ~CSkySpriteSet() = default;
    CSkySpriteSet(const CSkySpriteSet&) = delete;
    CSkySpriteSet& operator=(const CSkySpriteSet&) = delete;

    // Makes the quad buffer (four 20-byte vertices, a two-triangle strip): 1 when both are
    // given (even when the buffer could not be made), else 0.
    int Build(IDirect3DDevice8* device, CTextureMng* textures);
    // Releases the buffer and every sprite's texture; empties the list.
    void Release();
    // Loads the texture and appends a sprite; the handle of the set's first sprite, null for
    // the id 0xFFFFFFFF (nothing added).
    Handle AddSprite(DWORD textureID, float size, const D3DXVECTOR3* position);
    void FaceAll(const D3DXVECTOR3* point, const D3DXVECTOR3* unused, const D3DXMATRIX* extra);
    // Draws the handle's sprite, or every sprite (binding a texture once per run of equal
    // ids) for null; the caller sets stream 0 to the quad buffer. 0 without a device, else 1.
    int Render(IDirect3DDevice8* device, Handle sprite);

    IDirect3DVertexBuffer8* GetQuadBuffer() const { return m_pQuad; }
    int GetNumPrimitives() const { return m_nNumPrimitives; }
    size_t GetNumSprites() const { return m_Sprites.size(); }

private:
    IDirect3DVertexBuffer8* m_pQuad = nullptr;
    int m_nNumPrimitives = 0;
    std::list<SSkySprite> m_Sprites;
    CTextureMng* m_pTextureMng = nullptr;
};

// Fills a four-vertex XYZ|TEX1 buffer with the unit quad strip centred on the origin.
HRESULT FillSkyQuad(IDirect3DVertexBuffer8* quad);

// The world matrix of a sky quad at `position` facing `point`: z toward the point, x level.
D3DXMATRIX SkyFacing(const D3DXVECTOR3& position, const D3DXVECTOR3& point);
