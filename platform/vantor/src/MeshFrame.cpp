#include "vantor/MeshFrame.h"

CMeshFrame::CMeshFrame(const uint8_t* vertices, DWORD count, DWORD stride, DWORD diffuseOffset)
    : m_Vertices(vertices, vertices + size_t(count) * stride),
      m_dwNumVertices(count),
      m_dwStride(stride),
      m_dwDiffuseOffset(diffuseOffset)
{
}

HRESULT CMeshFrame::BeginAccessVertices(STressVerticesEntry* entry)
{
    if (!entry || m_bAccessed) return E_FAIL;
    m_bAccessed = true;
    entry->dwStride = m_dwStride;
    entry->dwNumVertices = m_dwNumVertices;
    // The vertex bytes are allocated for any type and the stride and offset are multiples
    // of 4, so every colour is an aligned 32-bit value.
    entry->pDiffuse = m_dwDiffuseOffset != 0xFFFFFFFFu && !m_Vertices.empty()
                          ? reinterpret_cast<DWORD*>(m_Vertices.data() + m_dwDiffuseOffset)
                          : nullptr;
    return S_OK;
}

void CMeshFrame::EndAccessVertices(int bChanged)
{
    if (!m_bAccessed) return;
    m_bAccessed = false;
    if (bChanged) ++m_dwChanges;
}
