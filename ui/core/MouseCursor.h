#pragma once
// CMouseCursor: an animated cursor drawn with textures on the device, described by a section
// of a profile file ("FPS", "FrameNumber", "TexID%2.2u", "XHotSpot%2.2u", "YHotSpot%2.2u").
// Kept as part of the interface library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "win32/types.h"

class CTexture;
class CTextureMng;
class IDirect3DDevice8;

class CMouseCursor
{
public:
    struct SFrame
    {
        int nHotX = 0;
        int nHotY = 0;
        int nWidth = 0;
        int nHeight = 0;
        uint32_t dwTexID = 0xFFFFFFFFu;
        CTexture* pTexture = nullptr;
    };

    CMouseCursor() = default;
    virtual ~CMouseCursor() { Release(); }
    CMouseCursor(const CMouseCursor&) = delete;
    CMouseCursor& operator=(const CMouseCursor&) = delete;

    virtual void Release();
    // S_OK; E_FAIL without frames or for a frame whose texture is unknown; E_OUTOFMEMORY.
    long Build(CTextureMng* textures, const char* section, const char* file);
    void Play(float position);
    void FrameMove();
    void QueryTextures(CTextureMng* textures);
    void ReleaseTextures(CTextureMng* textures);
    // Draws the current frame with its hot spot at (x, y); the device's result.
    long Render(IDirect3DDevice8* device, long x, long y);

    int IsBuilt() const { return m_bBuilt; }
    int IsPlaying() const { return m_bPlaying; }
    uint32_t GetFrameCount() const { return m_dwFrameCount; }
    uint32_t GetCurFrame() const { return m_dwCurFrame; }
    float GetFrameTime() const { return m_fFrameTime; }
    const SFrame* GetFrame(uint32_t i) const { return i < m_dwFrameCount ? &m_pFrames[i] : nullptr; }

private:
    SFrame* m_pFrames = nullptr;
    uint32_t m_dwFrameCount = 0;
    float m_fFrameTime = 1.0f / 15.0f;
    float m_fTimeLeft = 1.0f / 15.0f;
    uint32_t m_dwCurFrame = 0;
    int m_bBuilt = 0;
    int m_bPlaying = 0;
};
