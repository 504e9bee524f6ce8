#pragma once
// Materials of skinned meshes: the Direct3D material with its stored word and the UV
// scale and offset, and an ordered set of them (one per mesh subset).

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

namespace Vantor
{
class CMaterialData
{
public:
    CMaterialData() { Reset(); }
    virtual ~CMaterialData() = default;
    CMaterialData(const CMaterialData&) = default;
    CMaterialData& operator=(const CMaterialData&) = default;

    // Clears the material word (the rest stays).
    virtual void Cleanup() { m_dwMaterialWord = 0; }

    // White diffuse and ambient, no specular or emissive, power 0; scale 1, no offset.
    void Reset();

    DWORD m_dwMaterialWord;
    D3DMATERIAL8 m_d3dMaterial;
    float m_fUVScaleFactor;
    D3DXVECTOR4 m_vUVOriginOffset;
    int m_bUVOffsetEnable;
};

// The materials a skin draws its subsets with, by subset index. This base holds none.
class CMaterialSet
{
public:
    CMaterialSet() = default;
    virtual ~CMaterialSet() = default;
    virtual void Cleanup() {}
    virtual DWORD GetNumMaterial() const { return 0; }
    // The material of a subset; null when there is none.
    virtual const CMaterialData* GetMaterial(DWORD index) const
    {
        (void)index;
        return nullptr;
    }
};
}  // namespace Vantor
