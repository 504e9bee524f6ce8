#include "system/scene/map/GamePathSharer.h"

#include <new>

#include "system/scene/map/GamePath.h"

HRESULT CGamePathSharer::Build(int capacity)
{
    Release();
    if (capacity < 0) return E_OUTOFMEMORY;
    const auto n = static_cast<size_t>(capacity);
    m_pPaths.reset(new (std::nothrow) CGamePath*[n]());
    m_pKinds.reset(new (std::nothrow) uint8_t[n]());
    m_pUseCounts.reset(new (std::nothrow) uint32_t[n]());
    if (!m_pPaths || !m_pKinds || !m_pUseCounts)
    {
        Release();
        return E_OUTOFMEMORY;
    }
    m_dwCapacity = static_cast<DWORD>(capacity);
    return S_OK;
}

void CGamePathSharer::Release()
{
    m_pPaths.reset();
    m_pKinds.reset();
    m_pUseCounts.reset();
    m_dwCount = 0;
    m_dwCapacity = 0;
}

void CGamePathSharer::Reset()
{
    for (DWORD i = 0; i < m_dwCapacity; ++i) m_pPaths[i] = nullptr;
    m_dwCount = 0;
}

HRESULT CGamePathSharer::AddPath(CGamePath* path, uint8_t kind)
{
    if (!path || m_dwCount >= m_dwCapacity) return E_FAIL;
    m_pPaths[m_dwCount] = path;
    m_pKinds[m_dwCount] = kind;
    ++m_dwCount;
    return S_OK;
}

CGamePath* CGamePathSharer::GetBestSharePath(float x, float y, float radius, uint8_t kind)
{
    DWORD best = m_dwCount;
    float bestDistSq = 0.0f;
    const float radiusSq = radius * radius;
    for (DWORD i = 0; i < m_dwCount; ++i)
    {
        CGamePath* path = m_pPaths[i];
        if (m_pKinds[i] != kind || !path) continue;
        const auto* first = static_cast<const SPathNode*>(path->MoveTo(0));
        if (!first) continue;
        const float dx = static_cast<float>(first->m_nX) + 0.5f - x;
        const float dy = static_cast<float>(first->m_nY) + 0.5f - y;
        const float distSq = dx * dx + dy * dy;
        if (!(distSq < radiusSq)) continue;
        if (best == m_dwCount || m_pUseCounts[i] < m_pUseCounts[best] ||
            (m_pUseCounts[i] == m_pUseCounts[best] && distSq < bestDistSq))
        {
            best = i;
            bestDistSq = distSq;
        }
    }
    if (best == m_dwCount) return nullptr;
    ++m_pUseCounts[best];
    return m_pPaths[best];
}
