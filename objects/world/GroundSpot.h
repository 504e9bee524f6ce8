#pragma once
// CGroundSpot: a textured patch of triangles laid on the ground (type 2011), lit by the sky's
// light and the map's diffuse colour where it lies. Its vertices are kept in world
// coordinates; no root matrix applies to them.

#include <cstdint>
#include <memory>

#include "objects/world/SurfaceObj.h"

class CTexture;

#pragma pack(push, 1)
// Position, normal, diffuse colour and one texture coordinate set.
struct SGroundSpotVertex
{
    float x, y, z;
    float nx, ny, nz;
    uint32_t diffuse;
    float u, v;
};
#pragma pack(pop)
static_assert(sizeof(SGroundSpotVertex) == 36);

// The init record of a ground spot; the arrays are copied, not taken.
struct SGroundSpotInit : SSurfaceObjInit
{
    uint32_t m_dwNumVertices = 0;
    const SGroundSpotVertex* m_pVertices = nullptr;
    int32_t m_bRelative = 0;  // non-zero: x and z are relative to the record's position
    uint32_t m_dwNumTriangles = 0;
    const uint16_t* m_pIndices = nullptr;  // three per triangle
    uint32_t m_dwTextureID = 0xFFFFFFFFu;
};

class CGroundSpot : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 0;
    static constexpr DWORD kActorID = 1022;
    static constexpr DWORD kVertexFVF = 0x152;  // position, normal, diffuse, one texture set

    CGroundSpot();
    ~CGroundSpot() override;

    HRESULT Build() override;
    void Release() override;
    // The surface record, then u32 version 0, the vertices (u32 n, n x 36 bytes), the
    // triangles (u32 t, t x 6 bytes) and u32 texture id. A record whose counts run past its
    // bytes throws the archive's end of file before anything is allocated; one whose index
    // names a missing vertex keeps no geometry.
    void Serialize(CBXArchive& ar) override;
    // E_OUTOFMEMORY when an array cannot be made; E_FAIL for an index past the vertices.
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ClientLogic() override { return 0; }
    void UpdateBoundBox() override;
    HRESULT FrameMove() override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;

    void CleanUpGeo();
    uint32_t GetNumVertices() const { return m_dwNumVertices; }
    uint32_t GetNumTriangles() const { return m_dwNumTriangles; }
    const SGroundSpotVertex* GetVertices() const { return m_pVertices.get(); }
    const uint16_t* GetIndices() const { return m_pIndices.get(); }
    uint32_t GetTextureID() const { return m_dwTextureID; }
    // The texture factor: the sky's light times the map's diffuse colour here, with the fade
    // as alpha while the object fades (alpha 255 otherwise).
    D3DCOLOR GetTextureFactor() const;

private:
    // Takes the arrays (already checked) and the texture.
    void SetGeometry(uint32_t numVertices, std::unique_ptr<SGroundSpotVertex[]> vertices, uint32_t numTriangles,
                     std::unique_ptr<uint16_t[]> indices, uint32_t textureID);
    bool IsFading() const;

    uint32_t m_dwNumVertices = 0;
    std::unique_ptr<SGroundSpotVertex[]> m_pVertices;
    uint32_t m_dwNumTriangles = 0;
    std::unique_ptr<uint16_t[]> m_pIndices;
    uint32_t m_dwTextureID = 0xFFFFFFFFu;
    CTexture* m_pTexture = nullptr;  // the texture manager's; null on a server
};
