#pragma once
// The mesh of a skinned skin: rest-pose vertices weighted to up to four bones of a bone-name
// palette, 16-bit triangle indices and subsets with their materials. Copies of a skin share
// one mesh; the skin that loaded it owns it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "vantor/MaterialData.h"
#include "vantor/VertexBuffer.h"
#include "win32/types.h"

class CTexture;
class CTextureMng;

namespace Vantor
{
class CSkAniSkin;

struct SSkinVertex
{
    D3DXVECTOR3 pos;
    D3DXVECTOR3 normal;
    float u = 0, v = 0;
    uint8_t bones[4] = {0, 0, 0, 0};  // palette indices
    float weights[4] = {0, 0, 0, 0};  // all 0: the first bone alone
};

// What the device draws: position, normal, one texture coordinate set.
struct SSkinDrawVertex
{
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
inline constexpr DWORD SKIN_DRAW_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
static_assert(sizeof(SSkinDrawVertex) == 32);

struct SSkinSubset
{
    DWORD startIndex = 0;
    DWORD primitiveCount = 0;
    CMaterialData material;
    DWORD textureID = 0xFFFFFFFF;
    std::string textureName;
    CTexture* texture = nullptr;
};

class CSkinMesh
{
public:
    CSkinMesh();
    ~CSkinMesh();
    CSkinMesh(const CSkinMesh&) = delete;
    CSkinMesh& operator=(const CSkinMesh&) = delete;

    DWORD GetMeshID() const { return m_dwMeshID; }
    void SetMeshID(DWORD id) { m_dwMeshID = id; }
    // The skin the mesh belongs to (draw callbacks find materials through it).
    CSkAniSkin* GetOwner() const { return m_pOwner; }
    void SetOwner(CSkAniSkin* owner) { m_pOwner = owner; }

    std::vector<std::string> m_boneNames;
    std::vector<SSkinVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<SSkinSubset> m_subsets;
    // The box of the rest-pose vertices.
    SBoundBox m_boundBox;
    void UpdateBoundBox();

    // Each subset with a texture id takes that texture from the manager (one user each);
    // S_FALSE when some could not be had. ReleaseTextures gives them back.
    HRESULT QueryTextures(CTextureMng* mng);
    void ReleaseTextures(CTextureMng* mng);

    DWORD GetNumSubsets() const { return static_cast<DWORD>(m_subsets.size()); }
    SSkinSubset* GetSubset(DWORD index) { return index < m_subsets.size() ? &m_subsets[index] : nullptr; }
    // The subset being drawn.
    DWORD GetCurrentSubset() const { return m_dwCurSubset; }
    void SetCurrentSubset(DWORD index) { m_dwCurSubset = index; }

    // Index buffer and a vertex buffer of the rest pose for the device; once per device.
    HRESULT Build(IDirect3DDevice8* device);
    void ReleaseDeviceObjects();
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    IDirect3DIndexBuffer8* GetIB() const { return m_pIB; }

    // The buffer drawn when the skin is on no skeleton; SetVertexBuffer puts another in its
    // place and answers the one it replaced.
    CVertexBuffer* GetVertexBuffer() const { return m_pCurVB; }
    CVertexBuffer* SetVertexBuffer(CVertexBuffer* vb);
    // Writes the rest-pose vertices into a buffer, creating it on the mesh's device when it
    // is empty.
    HRESULT UpdateVertexBuffer(CVertexBuffer* vb) const;

private:
    DWORD m_dwMeshID = 0xFFFFFFFF;
    CSkAniSkin* m_pOwner = nullptr;
    DWORD m_dwCurSubset = 0;
    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DIndexBuffer8* m_pIB = nullptr;
    CVertexBuffer m_restVB;
    CVertexBuffer* m_pCurVB = nullptr;
};
}  // namespace Vantor
