#pragma once
// CDynamicVertexBuffer: streams pre-transformed vertices to the device through a dynamic
// write-only vertex buffer, filled front to back with no-overwrite locks and discarded only
// when the end is reached. With a batch it first collects the vertices in system memory.
// The device buffer is made by OnResetDevice and dropped by OnLostDevice; the batch
// survives a device loss.

#include <cstdint>

#include "d3d8/D3D8.h"

class CDynamicVertexBuffer
{
public:
    CDynamicVertexBuffer(D3DPRIMITIVETYPE primType, int batch);
    virtual ~CDynamicVertexBuffer();
    // The buffers are owned: a copy would share them.
    CDynamicVertexBuffer(const CDynamicVertexBuffer&) = delete;
    CDynamicVertexBuffer& operator=(const CDynamicVertexBuffer&) = delete;

    virtual int Init(IDirect3DDevice8* device, unsigned size, DWORD fvf, unsigned stride);
    virtual HRESULT RenderVertex(const unsigned char* data, unsigned bytes, unsigned prims);
    virtual int BeginBatchRender();
    virtual HRESULT BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims);
    virtual int EndBatchRender();
    virtual void OnLostDevice();
    virtual HRESULT OnResetDevice();
    virtual void Release();

    // Draws at once with the given primitive type.
    HRESULT BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims, D3DPRIMITIVETYPE type);
    // Whether bytes more would make the batch draw first; for 0, whether it holds anything.
    int IsRealNeedToRenderVertex(unsigned bytes) const;

    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    DWORD GetSize() const { return m_dwSize; }
    DWORD GetOffset() const { return m_dwOffset; }
    DWORD GetStride() const { return m_dwStride; }
    DWORD GetBatchBytes() const { return m_dwBatchBytes; }
    DWORD GetBatchPrims() const { return m_dwBatchPrims; }

protected:
    // Locks bytes at the write position (restarting at 0 with a discarding lock when they do
    // not fit behind it) and copies data in; the start offset in *start.
    HRESULT StreamIn(const unsigned char* data, unsigned bytes, DWORD* start);
    void ReleaseVB();
    void EmptyBatch();

    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    DWORD m_dwSize = 0;
    DWORD m_dwOffset = 0;
    D3DPRIMITIVETYPE m_ePrimType;
    DWORD m_dwFVF = 0;
    DWORD m_dwStride = 0;
    int m_bUseBatch = 0;
    unsigned char* m_pBatchBuffer = nullptr;
    DWORD m_dwBatchBytes = 0;
    DWORD m_dwBatchPrims = 0;
};
