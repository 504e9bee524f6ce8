#include "vantor/VertexBuffer.h"

namespace Vantor
{
HRESULT CVertexBuffer::Create(IDirect3DDevice8* device, DWORD count, DWORD stride, DWORD fvf)
{
    Release();
    if (!device || count == 0 || stride == 0) return E_FAIL;
    const HRESULT hr = device->CreateVertexBuffer(count * stride, D3DUSAGE_DYNAMIC, fvf, D3DPOOL_MANAGED, &m_pVB);
    if (FAILED(hr)) return hr;
    m_dwCount = count;
    m_dwStride = stride;
    m_dwFVF = fvf;
    return S_OK;
}

void CVertexBuffer::Release()
{
    if (m_pVB) m_pVB->Release();
    m_pVB = nullptr;
    m_dwCount = m_dwStride = m_dwFVF = 0;
}

HRESULT CVertexBuffer::Lock(BYTE** data)
{
    if (!m_pVB || !data) return E_FAIL;
    return m_pVB->Lock(0, 0, data, 0);
}

HRESULT CVertexBuffer::Unlock()
{
    return m_pVB ? m_pVB->Unlock() : E_FAIL;
}
}  // namespace Vantor
