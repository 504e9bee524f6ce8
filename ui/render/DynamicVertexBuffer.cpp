#include "ui/render/DynamicVertexBuffer.h"

#include <cstring>

#include "base/log/ErrorReport.h"

CDynamicVertexBuffer::CDynamicVertexBuffer(D3DPRIMITIVETYPE primType, int batch)
    : m_ePrimType(primType), m_bUseBatch(batch)
{
}

CDynamicVertexBuffer::~CDynamicVertexBuffer()
{
    delete[] m_pBatchBuffer;
    ReleaseVB();
}

int CDynamicVertexBuffer::Init(IDirect3DDevice8* device, unsigned size, DWORD fvf, unsigned stride)
{
    if (m_pDevice || !device || stride == 0 || static_cast<uint64_t>(size) < 10ull * stride) return 0;
    m_pDevice = device;
    m_dwSize = size;
    m_dwFVF = fvf;
    m_dwStride = stride;
    m_dwOffset = 0;
    EmptyBatch();
    if (m_bUseBatch)
    {
        delete[] m_pBatchBuffer;
        m_pBatchBuffer = new (std::nothrow) unsigned char[size];
    }
    return 1;
}

void CDynamicVertexBuffer::ReleaseVB()
{
    if (m_pVB) m_pVB->Release();
    m_pVB = nullptr;
}

void CDynamicVertexBuffer::EmptyBatch()
{
    m_dwBatchBytes = 0;
    m_dwBatchPrims = 0;
}

HRESULT CDynamicVertexBuffer::OnResetDevice()
{
    if (!m_pDevice) return E_FAIL;
    ReleaseVB();
    m_dwOffset = 0;
    if (FAILED(
            m_pDevice->CreateVertexBuffer(m_dwSize, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &m_pVB)))
    {
        m_pVB = nullptr;
        OutputError(0xE0010000u, "创建用于渲染多边形的顶点缓冲失败", "UIFont", __LINE__);
        return E_FAIL;
    }
    return S_OK;
}

void CDynamicVertexBuffer::OnLostDevice()
{
    if (!m_pDevice) return;
    ReleaseVB();
    m_dwOffset = 0;
}

void CDynamicVertexBuffer::Release()
{
    delete[] m_pBatchBuffer;
    m_pBatchBuffer = nullptr;
    ReleaseVB();
    m_dwOffset = 0;
}

HRESULT CDynamicVertexBuffer::StreamIn(const unsigned char* data, unsigned bytes, DWORD* start)
{
    if (!m_pDevice || !m_pVB || !data || bytes > m_dwSize) return E_FAIL;
    DWORD flags = D3DLOCK_NOOVERWRITE;
    if (m_dwOffset > m_dwSize - bytes)
    {
        m_dwOffset = 0;
        flags = D3DLOCK_DISCARD;
    }
    BYTE* dst = nullptr;
    if (FAILED(m_pVB->Lock(m_dwOffset, bytes, &dst, flags)) || !dst) return E_FAIL;
    std::memcpy(dst, data, bytes);
    m_pVB->Unlock();
    *start = m_dwOffset;
    return S_OK;
}

HRESULT CDynamicVertexBuffer::BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims,
                                                D3DPRIMITIVETYPE type)
{
    DWORD start = 0;
    if (FAILED(StreamIn(data, bytes, &start))) return E_FAIL;
    m_pDevice->SetVertexShader(m_dwFVF);
    m_pDevice->SetStreamSource(0, m_pVB, m_dwStride);
    m_pDevice->DrawPrimitive(type, start / m_dwStride, prims);
    m_dwOffset += bytes;
    return S_OK;
}

HRESULT CDynamicVertexBuffer::RenderVertex(const unsigned char* data, unsigned bytes, unsigned prims)
{
    return BatchRenderVertex(data, bytes, prims, m_ePrimType);
}

int CDynamicVertexBuffer::BeginBatchRender()
{
    if (!m_pBatchBuffer) return 0;
    EmptyBatch();
    return 1;
}

HRESULT CDynamicVertexBuffer::BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims)
{
    if (!m_pDevice || !m_pBatchBuffer || !data || bytes > m_dwSize) return E_FAIL;
    if (m_dwSize - bytes < m_dwBatchBytes)
    {
        RenderVertex(m_pBatchBuffer, m_dwBatchBytes, m_dwBatchPrims);
        EmptyBatch();
    }
    std::memcpy(m_pBatchBuffer + m_dwBatchBytes, data, bytes);
    m_dwBatchBytes += bytes;
    m_dwBatchPrims += prims;
    return S_OK;
}

int CDynamicVertexBuffer::EndBatchRender()
{
    if (m_dwBatchBytes > 0 && m_pBatchBuffer) RenderVertex(m_pBatchBuffer, m_dwBatchBytes, m_dwBatchPrims);
    EmptyBatch();
    return 1;
}

int CDynamicVertexBuffer::IsRealNeedToRenderVertex(unsigned bytes) const
{
    if (bytes == 0) return m_dwBatchBytes > 0;
    if (bytes > m_dwSize) return 1;
    return m_dwSize - bytes < m_dwBatchBytes;
}
