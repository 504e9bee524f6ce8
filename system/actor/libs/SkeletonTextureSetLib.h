#pragma once
// Skeleton texture sets: the texture of one skin material and its variants (up to four
// slots, each with a UV scale, a UV origin offset and its switch), chosen by the set's
// selection mode and the wearer's hair and face variants; and their index library.
//
// Selection of a slot by (hair, face, plain): mode 1 takes hair below 3, mode 2 face below
// 3, mode 3 hair below 4; any other mode takes only plain 0 (slot 0).
//
// File (little-endian; 124 bytes as written): version (1), selection mode, slot count N
// (4), N texture ids, then from version 1 on N scale factors, N UV origin offsets (four
// floats each) and N switches. The first min(N, 4) entries of each list are kept. A file
// shorter than its counts still loads: the fields it lacks keep their released values.

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;
class CTexture;
class CTextureMng;

class CSkeletonTextureSet : public SIdxLibItem
{
public:
    static constexpr int kNumSlots = 4;
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kFileSize = 124;
    static constexpr DWORD kNone = 0xFFFFFFFFu;

    CSkeletonTextureSet() { Release(); }
    CSkeletonTextureSet(const CSkeletonTextureSet& other);
    // Cleans this set up (its count becomes 0), then copies the mode and the four slots,
    // texture pointers included.
    CSkeletonTextureSet& operator=(const CSkeletonTextureSet& other);
    ~CSkeletonTextureSet() override;

    void OnInitFromFile(const char* folder) override;
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Count 0, mode 0, no textures (not released), ids none, factors 1, offsets 0, switches 0.
    void Release() override;
    virtual void Cleanup() { Release(); }

    // By (hair, face, plain); see the selection above.
    int SetTextureID(DWORD hair, DWORD face, DWORD plain, DWORD id);
    DWORD GetTextureID(DWORD hair, DWORD face, DWORD plain) const;
    int SetScaleFactor(DWORD hair, DWORD face, DWORD plain, float factor);
    float GetScaleFactor(DWORD hair, DWORD face, DWORD plain) const;
    int SetUVOriginOffset(DWORD hair, DWORD face, DWORD plain, const D3DXVECTOR4* offset);
    const D3DXVECTOR4* GetOriginOffset(DWORD hair, DWORD face, DWORD plain) const;
    int EnableUVOffset(DWORD hair, DWORD face, DWORD plain, int enable);
    int IsUVOffsetEnable(DWORD hair, DWORD face, DWORD plain, int* pValid) const;
    CTexture* GetTexture(DWORD hair, DWORD face, DWORD plain) const;

    // By slot 0 to 3.
    int SetTextureIDByIndex(DWORD index, DWORD id);
    DWORD GetTextureIDByIndex(DWORD index) const;
    int SetScaleFactorByIndex(DWORD index, float factor);
    float GetScaleFactorByIndex(DWORD index) const;
    void SetUVOriginOffsetByIndex(DWORD index, const D3DXVECTOR4* offset);
    const D3DXVECTOR4* GetUVOriginOffsetByIndex(DWORD index) const;
    void EnableUVOffsetByIndex(DWORD index, int enable);
    int IsUVOffsetEnableByIndex(DWORD index, int* pValid) const;
    CTexture* GetTextureByIndex(DWORD index) const;

    DWORD GetSelectMode() const { return m_dwSelectMode; }
    void SetSelectMode(DWORD mode) { m_dwSelectMode = mode; }
    DWORD GetRefCount() const { return m_dwRefCount; }
    // 1 when one of the mode's slots holds the id.
    int IsHaveTextureID(DWORD id) const;

    // The first query loads the slots' textures from the library's texture manager
    // (E_FAIL without a device or a manager, the count unchanged); every query adds one.
    HRESULT Query(IDirect3DDevice8* device);
    // One user less; at 0 the textures go back to the texture manager.
    HRESULT ReleaseEx();

    // The file through the runtime's file streams: 0 for a null path or a file that cannot
    // be opened, else 1. Load cleans up first.
    int Load(const char* path);
    int Save(const char* path) const;
    // The same layout from a loading archive; 0 when it is not loading, else 1.
    int Load(CBXArchive& ar);

private:
    // The slot of a triple; -1 when not accepted.
    int SelectSlot(DWORD hair, DWORD face, DWORD plain) const;
    // Accepted slot, or for modes 0 and above 3 with a non-zero plain variant: -2 (answer 1,
    // store nothing); else -1 (answer 0).
    int SelectSlotForSet(DWORD hair, DWORD face, DWORD plain) const;
    void CopySlots(const CSkeletonTextureSet& other);
    template <class Source>
    void ReadLayout(Source& src);

    DWORD m_dwRefCount = 0;
    DWORD m_dwSelectMode = 0;
    CTexture* m_pTextures[kNumSlots] = {};
    DWORD m_dwTextureIDs[kNumSlots] = {};
    float m_fScaleFactors[kNumSlots] = {};
    D3DXVECTOR4 m_vUVOriginOffsets[kNumSlots];
    int m_bUVOffsetEnables[kNumSlots] = {};
};

class CSkeletonTextureSetLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CSkeletonTextureSetLib();
    ~CSkeletonTextureSetLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CSkeletonTextureSetLib* GetSkeletonTextureSetLib() { return s_pSkeletonTextureSetLib; }
    static CTextureMng* GetSkeletonTextureMng() { return s_pSkeletonTextureMng; }
    static void SetSkeletonTextureMng(CTextureMng* mng) { s_pSkeletonTextureMng = mng; }

    // The item of the id after a successful Query; null otherwise.
    CSkeletonTextureSet* QueryTextureSet(IDirect3DDevice8* device, DWORD id);
    // The id of the first item (table order) that has the texture; none when none has.
    DWORD GetTextureSetIDByTextureID(DWORD textureID) const;
    // The item of the id (read on first use); null for an unknown id or an empty slot.
    CSkeletonTextureSet* GetSafeTextureSet(DWORD id);

    static CSkeletonTextureSetLib* s_pSkeletonTextureSetLib;
    static CTextureMng* s_pSkeletonTextureMng;
};
