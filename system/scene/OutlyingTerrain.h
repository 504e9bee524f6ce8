#pragma once
// The low-detail terrain around a map, as the client scene manager can own it. Its working
// operations do nothing and succeed; the element access keeps the index in range.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CGameMap;

class COutlyingTerrain
{
public:
    COutlyingTerrain() = default;
    virtual ~COutlyingTerrain()
    {
        if (m_bReady) Clear();
        FreeArrays();
    }
    COutlyingTerrain(const COutlyingTerrain&) = delete;
    COutlyingTerrain& operator=(const COutlyingTerrain&) = delete;

    void Clear();
    HRESULT Init(float, float, float, float, float, uint16_t) { return S_OK; }
    HRESULT Update(const CGameMap*, float, float, float) { return S_OK; }
    HRESULT InitBySystemCfg() { return S_OK; }
    HRESULT Render(IDirect3DDevice8*, uint32_t) { return S_OK; }
    int IsReady() const { return static_cast<int>(m_bReady); }
    int IsUpdated() const { return static_cast<int>(m_bUpdated); }
    uint32_t GetFirstCount() const { return m_dwFirstCount; }
    uint32_t GetSecondCount() const { return m_dwSecondCount; }

    // Element row * pitch + column (computed wide), or null past the arrays' elements.
    D3DXVECTOR3* GetVecRaw(uint16_t row, uint16_t column) const;
    D3DXVECTOR3* GetVecT(uint16_t row, uint16_t column) const;
    uint32_t GetIndexByRowCluster(uint16_t row, uint16_t cluster) const
    {
        return static_cast<uint32_t>(m_wRowPitch) * row + cluster;
    }

private:
    void FreeArrays();

    uint32_t m_bReady = 0;
    uint32_t m_bUpdated = 0;
    uint32_t m_dwFirstCount = 4;
    uint32_t m_dwSecondCount = 101;
    uint32_t m_dwReserved = 0;
    uint16_t m_wReserved = 0;
    D3DXVECTOR3* m_pVecRaw = nullptr;
    D3DXVECTOR3* m_pVecT = nullptr;
    uint8_t* m_pThird = nullptr;
    uint32_t m_dwNumVecs = 0;  // elements of each vertex array
    uint16_t m_wRowPitch = 0;
    uint16_t m_wLast = 0;
};
