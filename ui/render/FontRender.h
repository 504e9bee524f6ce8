#pragma once
// CFontRender: draws interface text from a glyph cache kept in textures. One renderer serves
// one UI font; the UI driver owns up to four.

#include "d3d8/D3D8.h"

class CFontRender
{
public:
    CFontRender() = default;
    CFontRender(const CFontRender&) = delete;
    CFontRender& operator=(const CFontRender&) = delete;

    // 1 when the font is ready; 0 on failure.
    int Init(IDirect3DDevice8* device, const char* faceName, int measureSize, int renderSize, const char* fontFile,
             DWORD style, int textureSize);
    // Releases everything the renderer holds.
    void Clean();
    // E_FAIL before a successful Init, else 0.
    HRESULT FrameMove();
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();

    int IsInitialized() const { return m_bInit; }

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    int m_bInit = 0;
};
