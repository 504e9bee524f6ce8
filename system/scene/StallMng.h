#pragma once
// The stall places of one scene (the map file's stall part): their meshes, placing them on
// the map, finding the one under a map unit near the local player, drawing and saving them.

#include <memory>
#include <vector>

#include "d3d8/D3D8.h"
#include "system/scene/Stall.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CGameMap;
class CMeshAniData;

class CStallMng
{
public:
    // Who holds the stall of an index (0xFFFFFFFF: nobody).
    using PFN_GetStallOwner = DWORD (*)(int index);

    CStallMng() = default;
    virtual ~CStallMng();
    CStallMng(const CStallMng&) = delete;
    CStallMng& operator=(const CStallMng&) = delete;

    static void SetGetStallOwnerFunc(PFN_GetStallOwner fn) { m_pfnGetStallOwner = fn; }
    static PFN_GetStallOwner GetGetStallOwnerFunc() { return m_pfnGetStallOwner; }

    SStallEx* GetStall(int index) const;
    DWORD GetNumStalls() const { return static_cast<DWORD>(m_Stalls.size()); }
    int IsHaveStall() const { return m_Stalls.empty() ? 0 : 1; }
    // Appends a default stall: its index, -1 when memory runs out.
    int CreateStall();
    // E_FAIL for an index that holds no stall; later stalls move down.
    HRESULT RemoveStall(int index);
    void RemoveAllStall();

    // Keeps the map and places every stall on it: clamped 1.0 inside the map, the block under
    // it, the root matrix at the ground's altitude.
    HRESULT Init(CGameMap* map);
    // Chooses the taken and free meshes and their grid-object forms (not in server mode).
    void LoadTRESS(int style, int unused, int variant);
    int GetFormID(int taken) const { return taken ? m_nTakenFormID : m_nFreeFormID; }
    CMeshAniData* GetMesh(int taken) const { return taken ? m_pTakenMesh : m_pFreeMesh; }

    // The first stall on a visible block within a unit of the unit's centre on both axes and
    // less than 5.0 from the local player; its index in `index` when given.
    SStallEx* GetStall(int unitX, int unitZ, int* index) const;
    // Server notices: checks the index; the stall keeps its place.
    void UpdateStallPos(int index);

    // Taken stalls with the taken mesh, free ones with the free mesh: on visible blocks only,
    // or every stall in the editor.
    void Render(IDirect3DDevice8* device);
    void RenderInEditor(IDirect3DDevice8* device);

    // The part: u32 version (0), i32 count, the records. Saving sorts the stalls by z
    // descending then x ascending and renumbers them. Loading asks the owner callback for
    // each record's user; a count past the archive's bytes or a short read empties the
    // manager and throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar);
    void ReleaseMeshes();
    void DrawStall(const SStallEx& stall);

    static PFN_GetStallOwner m_pfnGetStallOwner;

    std::vector<std::unique_ptr<SStallEx>> m_Stalls;
    CGameMap* m_pMap = nullptr;
    CMeshAniData* m_pTakenMesh = nullptr;
    CMeshAniData* m_pFreeMesh = nullptr;
    DWORD m_dwTakenMeshID = 0xFFFFFFFFu;
    DWORD m_dwFreeMeshID = 0xFFFFFFFFu;
    int32_t m_nTakenFormID = -1;
    int32_t m_nFreeFormID = -1;
};
