#pragma once
// CDynamicVertexBufferWithTexture: a batched vertex buffer that draws each run of vertices
// with the texture it was collected with, drawing the batch when the texture changes.

#include "ui/render/DynamicVertexBuffer.h"

class CDynamicVertexBufferWithTexture : public CDynamicVertexBuffer
{
public:
    CDynamicVertexBufferWithTexture(D3DPRIMITIVETYPE primType, int batch);

    int BeginBatchRender() override;
    // Refused: a batch of this buffer needs its texture.
    HRESULT BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims) override;
    HRESULT BatchRenderVertex(const unsigned char* data, unsigned bytes, unsigned prims, IDirect3DTexture8* texture);
    int EndBatchRender() override;

    IDirect3DTexture8* GetCurTexture() const { return m_pCurTexture; }

private:
    IDirect3DTexture8* m_pCurTexture = nullptr;
};
