#pragma once
// A full-screen overlay of one colour whose opacity runs to transparent (fade in) or to opaque
// (fade out) over a duration, in whole alpha steps per logic frame.

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CFadeEffect
{
public:
    CFadeEffect() = default;

    // Fade in from the colour's alpha down to 0, or fade out from it up to 255, over `duration`
    // seconds, covering `rect` (screen pixels).
    HRESULT Create(IDirect3DDevice8* device, const RECT& rect, DWORD color, float duration, int fadeIn);
    // One step by the game clock's logic-frame time (no clock: the fade ends at once); 1 on the
    // frame the fade reaches its end (and every later frame), else 0.
    HRESULT FrameMove();
    // The same for a frame of `dt` seconds.
    HRESULT FrameMoveBy(float dt);
    HRESULT Render();

    // The alpha step of one frame of `dt` seconds: distance / duration × dt truncated toward
    // zero, held within 0-255 (a duration of 0 or an unbounded frame time ends the fade at once).
    static int StepOf(int distance, float duration, float dt);

    float GetDuration() const { return m_fDuration; }
    DWORD GetCurrentColor() const { return m_dwColor; }
    int IsFadeIn() const { return m_bFadeIn; }

private:
    struct SQuadVertex
    {
        float x, y, z, rhw;
    };

    IDirect3DDevice8* m_pDevice = nullptr;
    SQuadVertex m_Quad[4]{};
    BOOL m_bFadeIn = 0;
    float m_fDuration = 0.0f;
    int32_t m_nDistance = 0;
    DWORD m_dwColor = 0;
};
