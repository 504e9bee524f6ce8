#pragma once
// Skin sets: the skins of one mesh file with a material set each, an effect id and the
// frame-outline lists weapon trails follow; and the manager that hands out private copies
// of its loaded templates.
//
// Skin-set file (CArchive, little-endian): version (3 written), mesh-file id, skin count N,
// N material-set records, from version 2 the effect id, from version 3 the outline-list
// count M and M outline-list records. An outline-list record: version (1001 written), the
// 4-byte key, a filler (0xFFFFFFFF written), the outline count K and K outlines of eleven
// 32-bit values in the order 10, 11, 7, 8, 9, 1-6 of the outline.

#include <cstdint>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "tress/FrameOutLine.h"
#include "win32/sync.h"
#include "win32/types.h"

class CArchive;
class CActorSkin;
class CSkMaterialSet;

struct SFrameOutLineList
{
    static constexpr uint32_t kVersion = 1001;

    SFrameOutLineList() = default;
    SFrameOutLineList(const SFrameOutLineList& other) { *this = other; }
    SFrameOutLineList& operator=(const SFrameOutLineList& other);
    virtual ~SFrameOutLineList();
    // Deletes every outline; count and key 0.
    virtual void Cleanup();
    // The record by the archive's direction; the outlines grow one by one as they are read,
    // so a count beyond the bytes costs no more than the bytes. Exceptions reach the caller.
    virtual void Serialize(CArchive& ar);

    SFrameOutLine* GetFrameOutLine(DWORD index) const;
    DWORD GetCount() const { return static_cast<DWORD>(m_outLines.size()); }
    // Stores a copy at the index (at most the count), moving later ones up; 0 for null or an
    // index past the count, else 1.
    DWORD InsertOutLine(DWORD index, const SFrameOutLine* outLine);
    void RemoveOutLine(DWORD index);

    uint8_t m_key[4] = {0, 0, 0, 0};

private:
    std::vector<SFrameOutLine*> m_outLines;
};

class CSkinSet : public SIdxLibItem
{
public:
    static constexpr uint32_t kVersion = 3;
    static constexpr DWORD kNone = 0xFFFFFFFFu;

    CSkinSet();
    // Cleans up, then copies: skins sharing the template's meshes (built for the mesh's
    // device), own material sets assigned from the template's, the outline lists.
    CSkinSet& operator=(const CSkinSet& other);
    CSkinSet(const CSkinSet&) = delete;
    ~CSkinSet() override;

    // The skin-set file. Loading cleans up first; a fault leaves the set cleaned up (E_FAIL).
    virtual HRESULT Serialize(const char* fileName, int bSave);

    // Loads the template (or adds a reference to a loaded one).
    HRESULT Query(const char* fileName, IDirect3DDevice8* device);
    // One reference less; cleaned up at 0. S_OK.
    HRESULT ReleaseEx();
    DWORD GetRef() const { return m_dwRef; }

    DWORD GetMsdFileID() const { return m_dwMsdFileID; }
    void SetMsdFileID(DWORD id) { m_dwMsdFileID = id; }
    DWORD GetTressEffectID() const { return m_dwTressEffectID; }
    void SetTressEffectID(DWORD id) { m_dwTressEffectID = id; }
    DWORD GetNumSkin() const { return static_cast<DWORD>(m_skins.size()); }
    CActorSkin* GetSkin(DWORD index) const { return index < m_skins.size() ? m_skins[index] : nullptr; }
    CSkMaterialSet* GetMaterialSet(DWORD index) const;
    const CSkMaterialSet* GetConstMaterialSet(DWORD index) const { return GetMaterialSet(index); }
    // Assigns `set` to the material set at the index (ignored out of range or for null).
    void SetMaterialSet(DWORD index, const CSkMaterialSet* set);
    void SetRenderMaterialSet(DWORD, DWORD, DWORD) {}
    // The skin's index; none for null or a skin of another set.
    DWORD GetSkinIndexBySkinPtr(const CActorSkin* skin) const;
    void EnableVisible(int bVisible);

    DWORD GetFrameOutLineListCount() const { return static_cast<DWORD>(m_outLineLists.size()); }
    SFrameOutLineList* GetFrameOutLineList(DWORD index) const;
    const SFrameOutLineList* GetConstFrameOutLineList(DWORD index) const { return GetFrameOutLineList(index); }
    // Stores a copy at the index (at most the count); 0 for null or past the count, else 1.
    DWORD InsertFrameOutLineList(DWORD index, const SFrameOutLineList* list);
    void RemoveFrameOutLineList(DWORD index);
    HRESULT CloneFrameOutLineList(const CSkinSet& other);
    void ReleaseFrameOutLineList();

    HRESULT RenderByDefaultMesh(IDirect3DDevice8* device, const D3DXMATRIX* world);
    HRESULT RenderByDefaultMeshForEditor(IDirect3DDevice8* device, const D3DXMATRIX* world);

    // The skins of a mesh file of the skeleton-msd library's layout, with one default
    // material per subset. (CreateFromMsd copies each subset's material and finds its
    // texture in the skeleton texture manager, by id or else by file name, and the first
    // texture set holding it.)
    HRESULT CreateFromMsd(const char* path);

protected:
    HRESULT LoadFromMsd(const char* path);
    HRESULT QueryTexture(IDirect3DDevice8* device);
    void ReleaseTexture();
    void CleanUp();

private:
    HRESULT Load(const char* fileName);
    void Store(CArchive& ar) const;
    void DeleteSkins();

    DWORD m_dwRef = 0;
    DWORD m_dwMsdFileID = kNone;
    DWORD m_dwTressEffectID = kNone;
    std::vector<CActorSkin*> m_skins;
    std::vector<CSkMaterialSet*> m_materialSets;
    std::vector<SFrameOutLineList*> m_outLineLists;
};

class CSkinSetMng : public CIndexLib
{
public:
    // The first manager constructed is the registered one.
    CSkinSetMng();
    ~CSkinSetMng() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // The index library's load (all items, ids checked as given, no stored data, no cache);
    // in multi-threaded client loading the lock is made ready.
    virtual HRESULT Load(const char* indexFile, int bLoadAllItems, int bRefuseDupIDs);
    using CIndexLib::Load;

    // A private copy of the loaded template; E_FAIL (out unchanged) for an unknown id or a
    // template that does not load.
    HRESULT QuerySkinSet(IDirect3DDevice8* device, DWORD skinSetID, CSkinSet*& out);
    // Drops the copy and one reference of its template; E_FAIL for null or a template.
    HRESULT ReleaseSkinSet(CSkinSet*& skinSet);
    HRESULT EnableSkinSet(DWORD skinSetID, int bVisible);
    CSkinSet* GetSkinSet(DWORD id) const;
    CSkinSet* GetSkinSetByIndex(DWORD index) const;

    void LockActorLib();
    void UnlockActorLib();
    int TryActorLib();
    int IsMultiThreaded() const { return m_bMultiThreaded; }

    static CSkinSetMng* GetSkinSetMng() { return s_pSkinSetMng; }
    static CSkinSetMng* s_pSkinSetMng;

private:
    CRITICAL_SECTION m_CritSec;
    int m_bMultiThreaded = 0;
};
