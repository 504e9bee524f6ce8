#include "ui/render/DynamicVertexBufferWithTexture.h"

CDynamicVertexBufferWithTexture::CDynamicVertexBufferWithTexture(D3DPRIMITIVETYPE primType, int batch)
    : CDynamicVertexBuffer(primType, batch)
{
}

int CDynamicVertexBufferWithTexture::BeginBatchRender()
{
    m_pCurTexture = nullptr;
    return CDynamicVertexBuffer::BeginBatchRender();
}

HRESULT CDynamicVertexBufferWithTexture::BatchRenderVertex(const unsigned char*, unsigned, unsigned)
{
    return E_FAIL;
}

HRESULT CDynamicVertexBufferWithTexture::BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims,
                                                           IDirect3DTexture8* texture)
{
    if (!m_pDevice) return E_FAIL;
    if (!m_pCurTexture)
    {
        m_pCurTexture = texture;
    }
    else if (texture != m_pCurTexture)
    {
        if (m_dwBatchBytes > 0 && m_pBatchBuffer)
        {
            m_pDevice->SetTexture(0, m_pCurTexture);
            RenderVertex(m_pBatchBuffer, m_dwBatchBytes, m_dwBatchPrims);
            EmptyBatch();
        }
        m_pCurTexture = texture;
    }
    if (IsRealNeedToRenderVertex(bytes)) m_pDevice->SetTexture(0, m_pCurTexture);
    return CDynamicVertexBuffer::BatchRenderVertex(data, bytes, prims);
}

int CDynamicVertexBufferWithTexture::EndBatchRender()
{
    if (m_dwBatchBytes > 0 && m_pDevice && m_pBatchBuffer)
    {
        m_pDevice->SetTexture(0, m_pCurTexture);
        RenderVertex(m_pBatchBuffer, m_dwBatchBytes, m_dwBatchPrims);
    }
    EmptyBatch();
    m_pCurTexture = nullptr;
    return 1;
}
