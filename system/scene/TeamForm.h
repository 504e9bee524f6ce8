#pragma once
// Team formations: standing places for a group around a centre, facing a direction, in one
// of five shapes (square, wide block, deep column, ring, skirmisher ring). Each level of a
// formation lists which places a group of up to its count takes, in filling order.

#include <cstdint>
#include <memory>

#include "d3d8/D3DXMath.h"
#include "vantor/Plane.h"
#include "win32/types.h"

// One level of a formation: `count` slots naming position indices, and its extent.
struct SFormPosEntry
{
    SFormPosEntry() = default;
    SFormPosEntry(DWORD count, int rows, int cols);
    virtual ~SFormPosEntry() = default;
    SFormPosEntry(const SFormPosEntry&) = delete;
    SFormPosEntry& operator=(const SFormPosEntry&) = delete;

    // Count zeroed indices (none for 0) and the extent; E_OUTOFMEMORY when they cannot be had.
    HRESULT Build(DWORD count, int rows, int cols);
    void Release();
    int IsBuilt() const { return m_pIndices ? 1 : 0; }
    DWORD GetIndex(DWORD slot) const { return m_pIndices[slot]; }

    uint32_t m_dwCount = 0;
    std::unique_ptr<uint32_t[]> m_pIndices;
    int32_t m_nRows = 0;
    int32_t m_nCols = 0;
};

class alignas(16) CTeamForm
{
public:
    static constexpr DWORD kNoEntry = 0xFFFFFFFFu;

    CTeamForm() = default;
    virtual ~CTeamForm() { Release(); }
    CTeamForm(const CTeamForm&) = delete;
    CTeamForm& operator=(const CTeamForm&) = delete;

    // Lays out the shape `type` (0 or any value outside 1-4 square, 1 wide block, 2 deep
    // column, 3 ring, 4 skirmisher ring) for groups of up to `size`; the clearance is kept
    // when not above 0.
    HRESULT Build(int type, DWORD size, float clearance);
    void Release();
    int IsBuilt() const { return m_pEntries ? 1 : 0; }

    int GetType() const { return m_nType; }
    float GetClearance() const { return m_fClearance; }
    float GetDirection() const { return m_fDirection; }
    VANTORPOINT2 GetCenter() const { return VANTORPOINT2(m_fCenterX, m_fCenterY); }
    DWORD GetNumEntries() const { return m_dwNumEntries; }
    DWORD GetCurrentEntryIndex() const { return m_dwCurrentEntry; }
    SFormPosEntry* GetCurrentEntry() const { return GetEntry(m_dwCurrentEntry); }
    SFormPosEntry* GetEntry(DWORD level) const { return level < m_dwNumEntries ? &m_pEntries[level] : nullptr; }
    int IsSkirmisherForm() const { return m_nType == 4 ? 1 : 0; }
    DWORD GetNumPositions() const { return m_dwNumPositions; }
    const D3DXVECTOR3& GetLocalPos(DWORD i) const { return m_pPositions[i]; }

    // The first level holding at least n members; kNoEntry when none.
    DWORD GetEntryByNum(DWORD n) const;
    DWORD SelectEntry(DWORD n) { return m_dwCurrentEntry = GetEntryByNum(n); }
    DWORD GetEntryByIndex(DWORD slot) const { return GetEntryByNum(slot + 1); }
    DWORD GetEntryStartIndex(DWORD level) const;
    DWORD GetNextLevelIndex(DWORD slot) const;
    int GetNumRows(DWORD level) const { return m_pEntries[level].m_nRows; }
    int GetNumCols(DWORD level) const { return m_pEntries[level].m_nCols; }
    float GetHeight(DWORD level) const { return GetNumRows(level) * m_fClearance; }
    float GetWidth(DWORD level) const { return GetNumCols(level) * m_fClearance; }
    HRESULT CalcNumRowsCols(int* rows, int* cols, DWORD n);
    HRESULT CalcWidthHeight(float* first, float* second, DWORD n);

    // Places the level for n members at the centre; the direction when >= 0 and the
    // clearance when > 0 replace the current ones. E_FAIL (current level -1) when no level
    // holds n.
    HRESULT Init(float x, float y, float direction, DWORD n, float clearance);
    HRESULT InitToEntry(float x, float y, DWORD level, float direction, float clearance);
    HRESULT InitToMaxEntry(float x, float y, float direction, float clearance);
    void SetCenter(float x, float y);
    void SetDirection(float direction);
    // The map position of a slot of the current level, clamped into `clamp` when given.
    // Nothing is written for a slot the current level does not hold.
    void GetPos(float* x, float* y, DWORD slot, const VANTORRECT2* clamp) const;

private:
    HRESULT Place(float x, float y, DWORD level, float direction, float clearance);
    void ApplyMatrix();
    HRESULT AllocLayout(DWORD numPositions, DWORD numEntries);
    HRESULT BuildSquare(DWORD size);
    HRESULT BuildBlock(DWORD size, bool deep);
    HRESULT BuildRings(DWORD size);

    int32_t m_nType = 4;
    float m_fClearance = 2.0f;
    uint32_t m_dwNumEntries = 0;
    std::unique_ptr<SFormPosEntry[]> m_pEntries;
    uint32_t m_dwCurrentEntry = 0;
    uint32_t m_dwNumPositions = 0;
    std::unique_ptr<D3DXVECTOR3[]> m_pPositions;
    D3DXMATRIX m_matPlace;
    float m_fCenterX = 0.0f;
    float m_fCenterY = 0.0f;
    float m_fDirection = 0.0f;
};

class CTeamFormManager
{
public:
    static constexpr int kNumForms = 5;
    static constexpr DWORD kRingFormSize = 7651;

    CTeamFormManager();
    virtual ~CTeamFormManager();
    CTeamFormManager(const CTeamFormManager&) = delete;
    CTeamFormManager& operator=(const CTeamFormManager&) = delete;

    // Forms 0-3 of their shapes for `size` members (0 keeps the stored size), form 4 the
    // ring of 7651 places.
    HRESULT Build(DWORD size);
    void Release();
    int IsBuilt() const { return m_bBuilt; }
    CTeamForm* GetForm(int i) { return &m_Forms[i]; }
    DWORD GetBuildSize() const { return m_dwBuildSize; }

    HRESULT FormInit(int i, float x, float y, float direction, DWORD n)
    {
        return m_Forms[i].Init(x, y, direction, n, -1.0f);
    }
    HRESULT FormInitToEntry(int i, float x, float y, DWORD level, float direction)
    {
        return m_Forms[i].InitToEntry(x, y, level, direction, -1.0f);
    }
    void FormGetPos(int i, float* x, float* y, DWORD slot) const { m_Forms[i].GetPos(x, y, slot, nullptr); }

    static CTeamFormManager* GetTeamFormManager() { return m_pTeamFormManager; }

private:
    int32_t m_bBuilt = 0;
    uint32_t m_dwBuildSize = 256;
    CTeamForm m_Forms[kNumForms];

    static CTeamFormManager* m_pTeamFormManager;
};
