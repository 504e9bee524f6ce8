#pragma once
// The materials of one skin by subset index; an entry may be empty (null).
//
// Record over CArchive: version (0 written, ignored on reading), material count, then per
// material a null flag (1 empty, 0 present) and, when present, the material's record.

#include <cstdint>
#include <vector>

#include "system/actor/SkMaterialData.h"
#include "vantor/MaterialData.h"
#include "win32/types.h"

class CArchive;

class CSkMaterialSet : public Vantor::CMaterialSet
{
public:
    CSkMaterialSet() = default;
    CSkMaterialSet(const CSkMaterialSet& other) : Vantor::CMaterialSet() { *this = other; }
    // Cleans up, then copies every material (an empty entry gives a new default material).
    CSkMaterialSet& operator=(const CSkMaterialSet& other);
    ~CSkMaterialSet() override;

    // Deletes every material; count 0.
    void Cleanup() override;
    // S_OK. The array grows entry by entry as records are read, so a count beyond the
    // bytes costs no more than the bytes; the archive's exceptions reach the caller.
    virtual HRESULT Serialize(CArchive& ar);

    DWORD GetNumMaterial() const override { return static_cast<DWORD>(m_arrMaterials.size()); }
    const Vantor::CMaterialData* GetMaterial(DWORD index) const override { return GetMaterialData(index); }
    // Null when the index is not below the count or the entry is empty.
    CSkMaterialData* GetMaterialData(DWORD index) const;
    // Appends a copy; 0 for null.
    int AddMaterial(const CSkMaterialData* material);

    // The bitwise or of the present materials' results.
    HRESULT Query(IDirect3DDevice8* device);
    HRESULT Release();

private:
    std::vector<CSkMaterialData*> m_arrMaterials;
};
