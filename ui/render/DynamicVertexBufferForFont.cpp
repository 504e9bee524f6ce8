#include "ui/render/DynamicVertexBufferForFont.h"

#include "base/log/ErrorReport.h"

CDynamicVertexBufferForFont::CDynamicVertexBufferForFont(int batch) : CDynamicVertexBuffer(D3DPT_TRIANGLELIST, batch) {}

CDynamicVertexBufferForFont::~CDynamicVertexBufferForFont()
{
    ReleaseIB();
}

void CDynamicVertexBufferForFont::ReleaseIB()
{
    if (m_pIB) m_pIB->Release();
    m_pIB = nullptr;
}

DWORD CDynamicVertexBufferForFont::IndexCount() const
{
    if (m_dwStride == 0) return 0;
    return ((m_dwSize / m_dwStride) / 4 + 1) * 6;
}

HRESULT CDynamicVertexBufferForFont::RenderVertex(const unsigned char* data, unsigned bytes, unsigned prims)
{
    if (!m_pIB) return E_FAIL;
    // Indices reach 4 x (quads) + 3: the draw may not ask for more triangles than they hold.
    if (static_cast<uint64_t>(prims) * 3 > IndexCount()) return E_FAIL;
    DWORD start = 0;
    if (FAILED(StreamIn(data, bytes, &start))) return E_FAIL;
    m_pDevice->SetVertexShader(m_dwFVF);
    m_pDevice->SetIndices(m_pIB, start / m_dwStride);
    m_pDevice->SetStreamSource(0, m_pVB, m_dwStride);
    m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, bytes / m_dwStride, 0, prims);
    m_dwOffset += bytes;
    return S_OK;
}

void CDynamicVertexBufferForFont::OnLostDevice()
{
    ReleaseIB();
    CDynamicVertexBuffer::OnLostDevice();
}

HRESULT CDynamicVertexBufferForFont::OnResetDevice()
{
    if (!m_pDevice) return E_FAIL;
    ReleaseIB();
    const DWORD count = IndexCount();
    if (count < 120) return E_FAIL;
    if (FAILED(m_pDevice->CreateIndexBuffer(count * 2, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &m_pIB)))
    {
        m_pIB = nullptr;
        OutputError(0xE0010000u, "创建用于渲染多边形的顶点索引缓冲失败", "UIFont", __LINE__);
        return E_FAIL;
    }
    BYTE* bytes = nullptr;
    if (FAILED(m_pIB->Lock(0, count * 2, &bytes, 0)) || !bytes)
    {
        ReleaseIB();
        OutputError(0xE0010000u, "锁定用于渲染多边形的顶点索引缓冲失败", "UIFont", __LINE__);
        return E_FAIL;
    }
    auto* index = reinterpret_cast<WORD*>(bytes);
    for (DWORD k = 0; k < count / 6; ++k)
    {
        const WORD base = static_cast<WORD>(4 * k);
        const WORD quad[6] = {
            base, static_cast<WORD>(base + 1), static_cast<WORD>(base + 2), static_cast<WORD>(base + 3),
            base, static_cast<WORD>(base + 2)};
        for (int i = 0; i < 6; ++i) index[6 * k + i] = quad[i];
    }
    m_pIB->Unlock();
    return CDynamicVertexBuffer::OnResetDevice();
}

void CDynamicVertexBufferForFont::Release()
{
    ReleaseIB();
    CDynamicVertexBuffer::Release();
}
