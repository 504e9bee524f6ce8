#pragma once
// CDynamicVertexBufferForFont: a vertex buffer that draws quads as triangle lists through a
// shared 16-bit index buffer (triangles 0-1-2 and 3-0-2 of each quad given bottom-left,
// top-left, top-right, bottom-right).

#include "ui/render/DynamicVertexBuffer.h"

class CDynamicVertexBufferForFont : public CDynamicVertexBuffer
{
public:
    explicit CDynamicVertexBufferForFont(int batch);
    ~CDynamicVertexBufferForFont() override;

    HRESULT RenderVertex(const unsigned char* data, unsigned bytes, unsigned prims) override;
    void OnLostDevice() override;
    HRESULT OnResetDevice() override;
    void Release() override;

    IDirect3DIndexBuffer8* GetIB() const { return m_pIB; }
    // Indices the buffer holds for its size and stride.
    DWORD IndexCount() const;

private:
    void ReleaseIB();

    IDirect3DIndexBuffer8* m_pIB = nullptr;
};
