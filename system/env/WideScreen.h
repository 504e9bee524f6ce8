#pragma once
// Wide-screen bars: two bars of one colour slide in from the top and bottom edges until the
// picture between them is 16:9, and slide out again once cancelled.

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CWideScreen
{
public:
    CWideScreen();
    ~CWideScreen();
    CWideScreen(const CWideScreen&) = delete;
    CWideScreen& operator=(const CWideScreen&) = delete;

    // Bars `barHeight` high over a `width` × `height` screen, opening in `duration` seconds.
    // E_FAIL when the vertex buffer cannot be made or filled.
    HRESULT Create(IDirect3DDevice8* device, float width, float barHeight, float height, DWORD color, float duration);
    // The bars start closing from where they stand.
    void Cancel();
    // Moves the bars to time `t`: 1 on the frame they have closed, else 0; E_FAIL when the
    // buffer cannot be locked.
    HRESULT FrameMove(float t);
    HRESULT Render();

    int IsShowing() const { return m_bShowing; }
    int IsMoving() const { return m_bMoving; }
    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }

    struct SBarVertex
    {
        float x, y, z, rhw;
        D3DCOLOR color;
    };
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    SBarVertex m_Vertices[8]{};
    BOOL m_bShowing = 1;
    float m_fBarHeight = 0.0f;
    float m_fHeight = 0.0f;
    float m_fDuration = 0.0f;
    float m_fLastTime = 0.0f;
    BOOL m_bMoving = 0;
};
