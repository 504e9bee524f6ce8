#pragma once
// CDrawRectangle: draws flat-coloured rectangles through a dynamic vertex buffer of its own.
// The last one constructed is the instance.

#include "d3d8/D3D8.h"

class CDrawRectangle
{
public:
    CDrawRectangle();
    ~CDrawRectangle();
    CDrawRectangle(const CDrawRectangle& other);
    // Shares the other's device and buffer (the buffer gains a reference).
    CDrawRectangle& operator=(const CDrawRectangle& other);

    static CDrawRectangle* GetInstance() { return m_pInstance; }

    int Init(IDirect3DDevice8* device);
    void OnLostDevice();
    void Release();
    int OnResetDevice();
    // A w x h rectangle of color at (x, y), depth-tested only for z above 1e-7; every state
    // it changes but the texture factor is restored.
    void DrawRectangle(int x, int y, int width, int height, DWORD color, float z);

    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    DWORD GetOffset() const { return m_dwOffset; }

    static CDrawRectangle* m_pInstance;

private:
    int OnCreateBuffers();

    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    DWORD m_dwSize = 5120;
    DWORD m_dwOffset = 0;
};
