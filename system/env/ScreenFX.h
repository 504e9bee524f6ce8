#pragma once
// The screen effects of a client scene: at most one fade and one set of wide-screen bars,
// started, driven each frame, chained (a fade asked for in the other direction follows the
// running one) and deleted when done. While bars exist the interface hides its control panel.

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CFadeEffect;
class CWideScreen;
class CScene;

class CScreenFX
{
public:
    CScreenFX() = default;
    CScreenFX(CScene* scene, IDirect3DDevice8* device) : m_pDevice(device), m_pScene(scene) {}
    virtual ~CScreenFX();
    CScreenFX(const CScreenFX&) = delete;
    CScreenFX& operator=(const CScreenFX&) = delete;

    HRESULT Create_FadeOutScreen(DWORD color, float duration);
    HRESULT Create_FadeInScreen(DWORD color, float duration);
    // Bars over the configured screen; the second argument is not used.
    HRESULT Create_WideScreen(DWORD color, float unused, float duration);
    void CancelWideScreen();

    // Drives the fade, then the bars: the bars' result when they exist, else the fade's.
    HRESULT FrameMove(float t);
    HRESULT Render();
    int IsWideScreenStatus() const { return m_pWideScreen ? 1 : 0; }

    CFadeEffect* GetFade() const { return m_pFade; }
    CWideScreen* GetWideScreen() const { return m_pWideScreen; }
    CScene* GetScene() const { return m_pScene; }
    int IsActive() const { return m_bActive; }
    int IsPending() const { return m_bPending; }

    // The bars' height over a width × height screen: the rest of a 16:9 picture, halved.
    static float BarHeightOf(float width, float height) { return (height - width * 0.5625f) * 0.5f; }

private:
    HRESULT StartFade(DWORD color, float duration, int fadeIn);
    void DeleteWideScreen();

    IDirect3DDevice8* m_pDevice = nullptr;
    CFadeEffect* m_pFade = nullptr;
    CWideScreen* m_pWideScreen = nullptr;
    CScene* m_pScene = nullptr;
    BOOL m_bActive = 0;
    BOOL m_bPending = 0;
};
