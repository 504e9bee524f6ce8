#pragma once
// The path search of a game map: a greedy best-first search over the 8-connected cells of
// the map's unit square, bounded by N open units, 2N closed units and 100 ms.

#include <cstdint>

#include "system/scene/map/PathNodeTable.h"
#include "system/scene/map/PathUnit.h"
#include "win32/types.h"

class CGamePath;

// What Search returns on success when it was given no path. Compared, never dereferenced.
inline CGamePath* const PATH_SEARCH_FOUND = reinterpret_cast<CGamePath*>(static_cast<uintptr_t>(1));

class CPathSearcher
{
public:
    // Pools holding more free objects than this are trimmed to kPoolTrimTo at a search's start.
    static constexpr DWORD kPoolTrimAbove = 2048;
    static constexpr DWORD kPoolTrimTo = 512;
    static constexpr int kExpansionsPerClockLook = 128;
    static constexpr DWORD kTimeLimitMs = 100;

    CPathSearcher() = default;
    virtual ~CPathSearcher() = default;
    CPathSearcher(const CPathSearcher&) = delete;
    CPathSearcher& operator=(const CPathSearcher&) = delete;

    // Searches over `units`, a row-major square of side x side; N bounds the open table. The
    // fourth value is not used. E_FAIL without units or with a side below 1.
    HRESULT Build(SMapUnitEx* units, int side, int maxNumSearchMUs, DWORD unused);
    void Release();
    // Empties both tables, returning their units to the pool.
    void Reset();
    BOOL IsBuilt() const { return m_pMUs ? TRUE : FALSE; }

    void SetMaxNumSearchMUs(int n);
    int GetMaxNumSearchMUs() const { return m_nMaxNumSearchMUs; }
    int GetNumMUs() const { return m_nSide * m_nSide; }
    // Unchecked.
    SMapUnitEx* GetMU(int x, int y) const { return &m_pMUs[m_nSide * y + x]; }
    // Null outside the square.
    SMapUnitEx* GetSafeMU(int x, int y) const
    {
        return m_pMUs && x >= 0 && x < m_nSide && y >= 0 && y < m_nSide ? GetMU(x, y) : nullptr;
    }
    // The unit (unchecked) when it shares a layer bit with `layers` and a pass bit with `pass`.
    SMapUnitEx* GetPassibleMU(int x, int y, uint16_t layers, uint8_t pass) const
    {
        SMapUnitEx* mu = GetMU(x, y);
        return (mu->GetFlag() & layers & SMapUnitEx::kLayerMask) != 0 && (mu->GetPassFiat() & pass & 15u) != 0
                   ? mu
                   : nullptr;
    }

    // Finds a route from the start cell to the goal cell for a mover of the `pass` bits, with
    // the estimate of `mode`. Success: the path given, which gains the cells after the start up
    // to the goal (PATH_SEARCH_FOUND without a path). Failure: null; with `nearest` the path
    // gains the cells from the start to the reached cell of the smallest estimate.
    CGamePath* Search(CGamePath* path, int startX, int startY, int goalX, int goalY, uint8_t pass, int mode,
                      int nearest);

    // Units the last search expanded.
    DWORD GetNumExpansions() const { return m_dwExpansions; }
    const CPathNodeTable& GetOpenTable() const { return m_OpenTable; }
    const CPathNodeTable& GetClosedTable() const { return m_ClosedTable; }

private:
    static constexpr uint8_t kOpenMark = 1;
    static constexpr uint8_t kClosedMark = 2;

    // 1, or 0 when the open table refused the unit.
    int ProcessSuccssor(SPathUnit* succ, SPathUnit* parent);
    // Adds the found route to the path and empties the tables.
    CGamePath* Succeed(CGamePath* path, SPathUnit* goal);
    // Gives the path the route to the nearest closed unit when asked, empties the tables and
    // returns `loose` (a unit in no table) to the pool.
    CGamePath* Fail(CGamePath* path, int nearest, SPathUnit* loose);

    SMapUnitEx* m_pMUs = nullptr;
    int m_nSide = 0;
    CPathNodeTable m_OpenTable;
    CPathNodeTable m_ClosedTable{false};  // only scanned when a search fails
    int m_nGoalX = 0;
    int m_nGoalY = 0;
    int m_nHMode = 0;
    int m_nMaxNumSearchMUs = 0;
    DWORD m_dwExpansions = 0;
};
