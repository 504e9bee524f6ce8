#pragma once
// The material of one subset of a skin mesh: the 3D library's material with a texture and
// the skeleton texture set that gives its variants.
//
// Record over CArchive (little-endian, 108 bytes as written at version 2): version, texture
// id, material word, then from version 1 the UV scale factor, the UV origin offset (four
// floats) and its switch, then the material (68 bytes), then from version 2 the
// texture-set id. Fields an older record lacks keep their values.

#include <cstdint>

#include "vantor/MaterialData.h"
#include "win32/types.h"

class CArchive;
class CSkeletonTextureSet;

class CSkMaterialData : public Vantor::CMaterialData
{
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kRecordSize = 108;
    static constexpr DWORD kNone = 0xFFFFFFFFu;

    CSkMaterialData() = default;
    CSkMaterialData(const CSkMaterialData& other) : Vantor::CMaterialData() { *this = other; }
    // Shares the other's texture set and adds a reference to it (a query without a device,
    // which holds only when its textures are loaded), then copies the values.
    CSkMaterialData& operator=(const CSkMaterialData& other);
    ~CSkMaterialData() override;

    // Ids none, no texture set, the material word cleared.
    void Cleanup() override;
    // Reads or writes the record by the archive's direction; S_OK. The archive's
    // exceptions reach the caller.
    virtual HRESULT Serialize(CArchive& ar);

    // The texture set of the id from the skeleton-texture-set library, queried; E_FAIL
    // without the library, the id or the item (the set stays null).
    HRESULT Query(IDirect3DDevice8* device);
    // The set's ReleaseEx when the library has it; else 0.
    HRESULT Release();

    void SetUVScaleFactor(float f) { m_fUVScaleFactor = f; }
    float GetUVScaleFactor() const { return m_fUVScaleFactor; }
    void SetUVOriginOffset(const D3DXVECTOR4* v)
    {
        if (v) m_vUVOriginOffset = *v;
    }
    const D3DXVECTOR4* GetUVOriginOffset() const { return &m_vUVOriginOffset; }
    void EnableUVOffset(int enable) { m_bUVOffsetEnable = enable; }
    int IsUVOffsetEnable() const { return m_bUVOffsetEnable; }
    void SetTextureID(DWORD id) { m_dwTextureID = id; }
    DWORD GetTextureID() const { return m_dwTextureID; }
    void SetTextureSetID(DWORD id) { m_dwTextureSetID = id; }
    DWORD GetTextureSetID() const { return m_dwTextureSetID; }
    CSkeletonTextureSet* GetTextureSet() const { return m_pTextureSet; }

private:
    DWORD m_dwTextureID = kNone;
    DWORD m_dwTextureSetID = kNone;
    CSkeletonTextureSet* m_pTextureSet = nullptr;
};
