#pragma once
// CAviMng: the short videos of the login and character screens, listed in "Video.idx" and
// played as a texture over the window by the media layer. "r_skipvideo" of "GameOption.cfg"
// turns every operation off. The decoder is set up once, on the first Play; a set-up that
// fails leaves every Play failing for the rest of the run.

#include <cstdint>

#include "win32/types.h"

class CIndexLib;
class IDirect3DDevice8;

class CAviMng
{
public:
    CAviMng();
    ~CAviMng();
    CAviMng(const CAviMng&) = delete;
    CAviMng& operator=(const CAviMng&) = delete;

    // 0 when "Video.idx" loaded, 1 when it did not, E_FAIL when skipping or already built.
    HRESULT Build(DWORD value);
    HRESULT Release();
    // Index -1 replays the current one. 0, or E_FAIL.
    HRESULT Play(int index);
    HRESULT Render();
    HRESULT Stop();
    // Holds the playing video on its frame (1) or lets it go on (0), as the window is
    // minimised and restored; E_FAIL when none plays.
    HRESULT Pause(int pause);
    void RestoreDeviceObjects(IDirect3DDevice8* device);
    void InvalidateDeviceObjects();

    uint32_t IsBuilt() const { return m_bBuilt; }
    uint32_t IsPlaying() const { return m_bPlaying; }
    int32_t GetCurrent() const { return m_nCurrent; }
    uint32_t IsDecoderReady() const { return m_bDecoderReady; }
    static int IsSkipVideo() { return s_bSkipVideo; }

private:
    void SetupDecoder();

    uint32_t m_bBuilt = 0;
    uint32_t m_bPlaying = 0;
    DWORD m_dwValue = 0;
    int32_t m_nCurrent = -1;
    CIndexLib* m_pLib = nullptr;
    uint32_t m_bSetupDone = 0;
    uint32_t m_bDecoderReady = 0;

    inline static int s_bSkipVideo = 0;
};

// The video player of the screens.
extern CAviMng g_AviMng;
