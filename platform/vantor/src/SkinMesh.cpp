#include "vantor/SkinMesh.h"

#include <cstring>

#include "vantor/Texture.h"
#include "vantor/TextureMng.h"

namespace Vantor
{
CSkinMesh::CSkinMesh() : m_pCurVB(&m_restVB) {}

CSkinMesh::~CSkinMesh()
{
    ReleaseDeviceObjects();
}

void CSkinMesh::ReleaseDeviceObjects()
{
    if (m_pIB) m_pIB->Release();
    m_pIB = nullptr;
    m_restVB.Release();
    m_pDevice = nullptr;
}

HRESULT CSkinMesh::Build(IDirect3DDevice8* device)
{
    if (!device || m_vertices.empty() || m_indices.empty()) return E_FAIL;
    if (device == m_pDevice && m_pIB) return S_OK;
    ReleaseDeviceObjects();
    const UINT bytes = static_cast<UINT>(m_indices.size() * sizeof(uint16_t));
    HRESULT hr = device->CreateIndexBuffer(bytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_pIB);
    if (FAILED(hr)) return hr;
    BYTE* data = nullptr;
    if (FAILED(hr = m_pIB->Lock(0, 0, &data, 0)))
    {
        ReleaseDeviceObjects();
        return hr;
    }
    std::memcpy(data, m_indices.data(), bytes);
    m_pIB->Unlock();
    m_pDevice = device;
    if (FAILED(hr = UpdateVertexBuffer(&m_restVB))) ReleaseDeviceObjects();
    return hr;
}

void CSkinMesh::UpdateBoundBox()
{
    m_boundBox.Reset();
    for (const SSkinVertex& v : m_vertices) m_boundBox.AddPoint(v.pos);
}

HRESULT CSkinMesh::QueryTextures(CTextureMng* mng)
{
    if (!mng) return E_FAIL;
    HRESULT result = S_OK;
    for (SSkinSubset& s : m_subsets)
    {
        if (s.textureID == 0xFFFFFFFF || s.texture) continue;
        s.texture = mng->QueryTexture(s.textureID, 1, mng->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
        if (!s.texture) result = S_FALSE;
    }
    return result;
}

void CSkinMesh::ReleaseTextures(CTextureMng* mng)
{
    for (SSkinSubset& s : m_subsets)
    {
        if (!s.texture) continue;
        if (mng) mng->ReleaseTexture(s.textureID, 1);
        s.texture = nullptr;
    }
}

CVertexBuffer* CSkinMesh::SetVertexBuffer(CVertexBuffer* vb)
{
    CVertexBuffer* previous = m_pCurVB;
    m_pCurVB = vb;
    return previous;
}

HRESULT CSkinMesh::UpdateVertexBuffer(CVertexBuffer* vb) const
{
    if (!vb) return E_FAIL;
    const DWORD count = static_cast<DWORD>(m_vertices.size());
    if (vb->GetNumVertices() != count || vb->GetStride() != sizeof(SSkinDrawVertex))
    {
        const HRESULT hr = vb->Create(m_pDevice, count, sizeof(SSkinDrawVertex), SKIN_DRAW_FVF);
        if (FAILED(hr)) return hr;
    }
    BYTE* data = nullptr;
    const HRESULT hr = vb->Lock(&data);
    if (FAILED(hr)) return hr;
    auto* out = reinterpret_cast<SSkinDrawVertex*>(data);
    for (const SSkinVertex& v : m_vertices)
        *out++ = SSkinDrawVertex{v.pos.x, v.pos.y, v.pos.z, v.normal.x, v.normal.y, v.normal.z, v.u, v.v};
    return vb->Unlock();
}
}  // namespace Vantor
