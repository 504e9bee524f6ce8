#include "system/scene/OutlyingTerrain.h"

void COutlyingTerrain::FreeArrays()
{
    delete[] m_pVecRaw;
    delete[] m_pVecT;
    delete[] m_pThird;
    m_pVecRaw = m_pVecT = nullptr;
    m_pThird = nullptr;
    m_dwNumVecs = 0;
}

void COutlyingTerrain::Clear()
{
    FreeArrays();
    m_bReady = 0;
    m_bUpdated = 0;
    m_dwFirstCount = 4;
    m_dwSecondCount = 101;
    m_dwReserved = 0;
    m_wReserved = 0;
    m_wRowPitch = 0;
    m_wLast = 0;
}

D3DXVECTOR3* COutlyingTerrain::GetVecRaw(uint16_t row, uint16_t column) const
{
    const uint32_t index = GetIndexByRowCluster(row, column);
    return m_pVecRaw && index < m_dwNumVecs ? &m_pVecRaw[index] : nullptr;
}

D3DXVECTOR3* COutlyingTerrain::GetVecT(uint16_t row, uint16_t column) const
{
    const uint32_t index = GetIndexByRowCluster(row, column);
    return m_pVecT && index < m_dwNumVecs ? &m_pVecT[index] : nullptr;
}
