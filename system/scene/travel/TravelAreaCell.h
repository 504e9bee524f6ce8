#pragma once
// The 4 x 4 map-unit cells of a travel area's birth range, and the selector that hands out a
// random point of each cell in turn, never repeating a cell until every cell was used.

#include <cstdint>
#include <vector>

#include "win32/types.h"

class CPointerArray;
struct VANTORPOINT2;

// One cell: [left, right) x [bottom, top).
struct STravelAreaCell
{
    STravelAreaCell() = default;
    explicit STravelAreaCell(const VANTORPOINT2* point);
    STravelAreaCell(float x, float y) { Init(x, y); }

    // The cell holding the point (true floor, also below 0).
    void Init(float x, float y);
    // A random point of the cell, x drawn first.
    void GetRandBirthPoint(float& x, float& y) const;

    float left = 0.0f;
    float top = 1.0f;
    float right = 1.0f;
    float bottom = 0.0f;
};

class CTravelAreaCellSelector
{
public:
    static constexpr int64_t kMaxRectCells = 256 * 256;

    CTravelAreaCellSelector() = default;
    virtual ~CTravelAreaCellSelector() = default;
    CTravelAreaCellSelector(const CTravelAreaCellSelector&) = delete;
    CTravelAreaCellSelector& operator=(const CTravelAreaCellSelector&) = delete;

    int IsBuilt() const { return m_bBuilt; }
    void Release();
    // One available cell per point held (VANTORPOINT2 pointers); E_INVALIDARG for null.
    HRESULT Build(const CPointerArray* points);
    // Every cell of the rectangle's cell range, row by row from the lowest. A range of more
    // than kMaxRectCells cells (more than a whole map) is refused with E_INVALIDARG.
    HRESULT Build(float left, float top, float right, float bottom);
    float GetBirthRangeAcreage() const;
    // The used cells go back, first used first, to the end of the available ones.
    void Reset();
    // A point of a random available cell, which becomes used; E_FAIL without any cell.
    HRESULT GetRandBirthPoint(float& x, float& y);

    DWORD GetNumAvailable() const { return static_cast<DWORD>(m_Available.size()); }
    DWORD GetNumUsed() const { return static_cast<DWORD>(m_Used.size()); }
    const STravelAreaCell& GetAvailable(DWORD i) const { return m_Available[i]; }

private:
    int m_bBuilt = 0;
    std::vector<STravelAreaCell> m_Available;
    std::vector<STravelAreaCell> m_Used;
};
