#pragma once
// A list of paths (not owned) of several kinds that movers can share: each mover takes the
// least used path of its kind that starts near it.
// Kept as part of the map library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>
#include <memory>

#include "win32/types.h"

class CGamePath;

class CGamePathSharer
{
public:
    CGamePathSharer() = default;
    virtual ~CGamePathSharer() { Release(); }
    CGamePathSharer(const CGamePathSharer&) = delete;
    CGamePathSharer& operator=(const CGamePathSharer&) = delete;

    // Room for `capacity` entries, all zero; E_OUTOFMEMORY when that cannot be had.
    HRESULT Build(int capacity);
    void Release();
    // Clears every path entry; kinds and use counts stay.
    void Reset();
    BOOL IsBuilt() const { return m_pPaths ? TRUE : FALSE; }
    // E_FAIL for a null path or when full.
    HRESULT AddPath(CGamePath* path, uint8_t kind);
    // Of the paths of `kind` whose first cell's centre lies closer than `radius` to (x, y): the
    // least used, then the closest (the earlier on ties); its use count grows by one. Null when
    // none qualifies.
    CGamePath* GetBestSharePath(float x, float y, float radius, uint8_t kind);

    DWORD GetCount() const { return m_dwCount; }
    DWORD GetCapacity() const { return m_dwCapacity; }
    DWORD GetUseCount(DWORD i) const { return i < m_dwCapacity ? m_pUseCounts[i] : 0; }

private:
    std::unique_ptr<CGamePath*[]> m_pPaths;
    std::unique_ptr<uint8_t[]> m_pKinds;
    std::unique_ptr<uint32_t[]> m_pUseCounts;
    DWORD m_dwCount = 0;
    DWORD m_dwCapacity = 0;
};
