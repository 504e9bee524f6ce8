#pragma once
// A vertex buffer of the device with its vertex count, stride and format.

#include "d3d8/D3D8.h"
#include "win32/types.h"

namespace Vantor
{
class CVertexBuffer
{
public:
    CVertexBuffer() = default;
    ~CVertexBuffer() { Release(); }
    CVertexBuffer(const CVertexBuffer&) = delete;
    CVertexBuffer& operator=(const CVertexBuffer&) = delete;

    // A dynamic buffer of `count` vertices. E_FAIL for a null device or no vertices.
    HRESULT Create(IDirect3DDevice8* device, DWORD count, DWORD stride, DWORD fvf);
    void Release();

    // The whole buffer; Unlock after writing.
    HRESULT Lock(BYTE** data);
    HRESULT Unlock();

    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    DWORD GetNumVertices() const { return m_dwCount; }
    DWORD GetStride() const { return m_dwStride; }
    DWORD GetFVF() const { return m_dwFVF; }

private:
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    DWORD m_dwCount = 0;
    DWORD m_dwStride = 0;
    DWORD m_dwFVF = 0;
};
}  // namespace Vantor
