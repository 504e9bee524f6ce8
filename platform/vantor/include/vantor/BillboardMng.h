#pragma once
// CBillboardMng: collects the billboards of one frame (textured quads that face the camera, or
// stand upright and turn about the vertical axis), sorts them far to near from an eye and
// makes their four corners. The scene draws what it collects; the manager only keeps them.

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CTexture;

enum EBillboardKind : int32_t
{
    BBK_FACE_ME = 0,   // faces the eye
    BBK_VERTICAL = 1,  // upright, turned about the vertical axis toward the eye
};

struct SBillboard
{
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};  // centre
    float fWidth = 1.0f;
    float fHeight = 1.0f;
    DWORD dwColor = 0xFFFFFFFFu;   // ARGB
    CTexture* pTexture = nullptr;  // not owned
    int32_t nKind = BBK_FACE_ME;
};

// The corners of one billboard seen from the eye: lower left, upper left, upper right, lower
// right as the eye sees them. An eye on the billboard's centre (or straight above an upright
// one) looks along +z.
void VantorBillboardCorners(const SBillboard& bb, const D3DXVECTOR3& eye, D3DXVECTOR3 corners[4]);
// Draws one billboard through the device's view and projection (world transform identity
// while it draws): its texture (or its colour alone without one) modulated by its colour,
// alpha blended, depth tested without depth writes, unlit and without culling. The device's
// states are put back. E_INVALIDARG without a device or for a size that is not positive and
// finite.
HRESULT VantorDrawBillboard(IDirect3DDevice8* device, const SBillboard& bb, const D3DXVECTOR3& eye);

class CBillboardMng
{
public:
    CBillboardMng() = default;
    virtual ~CBillboardMng() = default;
    CBillboardMng(const CBillboardMng&) = delete;
    CBillboardMng& operator=(const CBillboardMng&) = delete;

    // Adds one billboard; refused (E_INVALIDARG) with a size that is not positive and finite
    // or a kind that is not known, and (E_OUTOFMEMORY) beyond the capacity.
    HRESULT Add(const SBillboard& bb);
    void Clear() { m_Items.clear(); }
    DWORD GetNum() const { return static_cast<DWORD>(m_Items.size()); }
    const SBillboard* Get(DWORD i) const { return i < m_Items.size() ? &m_Items[i] : nullptr; }
    // The most billboards kept (4096 by default, at least 1).
    void SetCapacity(DWORD n) { m_dwCapacity = n ? n : 1; }
    DWORD GetCapacity() const { return m_dwCapacity; }

    // Orders the billboards far to near from the eye (equal distances keep their order).
    void SortBackToFront(const D3DXVECTOR3& eye);
    // The corners of billboard i seen from the eye: lower left, upper left, upper right, lower
    // right as the eye sees them. 0 for an index out of range, else 1. An eye on the
    // billboard's centre (or straight above an upright one) looks along +z.
    int GetCorners(DWORD i, const D3DXVECTOR3& eye, D3DXVECTOR3 corners[4]) const;

private:
    std::vector<SBillboard> m_Items;
    DWORD m_dwCapacity = 4096;
};
