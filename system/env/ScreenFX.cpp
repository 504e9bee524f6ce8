#include "system/env/ScreenFX.h"

#include <new>

#include "system/config/SystemConfig.h"
#include "system/env/FadeEffect.h"
#include "system/env/WideScreen.h"
#include "vantor/VantorConfig.h"

namespace
{
float ScreenFxWidth()
{
    return static_cast<float>(Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution));
}

float ScreenFxHeight()
{
    return static_cast<float>(Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution));
}
}  // namespace

CScreenFX::~CScreenFX()
{
    delete m_pFade;
    DeleteWideScreen();
}

void CScreenFX::DeleteWideScreen()
{
    delete m_pWideScreen;
    m_pWideScreen = nullptr;
}

HRESULT CScreenFX::StartFade(DWORD color, float duration, int fadeIn)
{
    // A fade running the other way is served first; this request waits for its end.
    if (m_pFade && (m_pFade->IsFadeIn() != 0) != (fadeIn != 0))
    {
        m_bPending = 1;
        return S_OK;
    }
    delete m_pFade;
    m_pFade = new (std::nothrow) CFadeEffect();
    if (!m_pFade) return S_OK;
    const RECT rect{0, 0, static_cast<LONG>(ScreenFxWidth()), static_cast<LONG>(ScreenFxHeight())};
    m_pFade->Create(m_pDevice, rect, color, duration, fadeIn);
    m_bActive = 1;
    return S_OK;
}

HRESULT CScreenFX::Create_FadeOutScreen(DWORD color, float duration)
{
    return StartFade(color, duration, 0);
}

HRESULT CScreenFX::Create_FadeInScreen(DWORD color, float duration)
{
    return StartFade(color, duration, 1);
}

HRESULT CScreenFX::Create_WideScreen(DWORD color, float, float duration)
{
    DeleteWideScreen();
    m_pWideScreen = new (std::nothrow) CWideScreen();
    if (m_pWideScreen)
    {
        const float w = ScreenFxWidth(), h = ScreenFxHeight();
        m_pWideScreen->Create(m_pDevice, w, BarHeightOf(w, h), h, color, duration);
    }
    m_bActive = 1;
    g_CfgMirvane.m_UI.ui_HideControlPanel = 1;
    return S_OK;
}

void CScreenFX::CancelWideScreen()
{
    if (m_pWideScreen) m_pWideScreen->Cancel();
}

HRESULT CScreenFX::FrameMove(float t)
{
    HRESULT result = 0;
    if (m_pFade)
    {
        result = m_pFade->FrameMove();
        if (result == 1)
        {
            m_bActive = 0;
            if (m_bPending)
            {
                m_bPending = 0;
                const DWORD color = m_pFade->GetCurrentColor();
                const float duration = m_pFade->GetDuration();
                const int wasFadeIn = m_pFade->IsFadeIn();
                delete m_pFade;
                m_pFade = nullptr;
                if (wasFadeIn)
                    Create_FadeOutScreen(color, duration);
                else
                    Create_FadeInScreen(color, duration);
            }
            else if (m_pFade->IsFadeIn())
            {
                delete m_pFade;
                m_pFade = nullptr;
            }
        }
    }
    if (m_pWideScreen)
    {
        result = m_pWideScreen->FrameMove(t);
        if (result == 1)
        {
            DeleteWideScreen();
            m_bActive = 0;
            g_CfgMirvane.m_UI.ui_HideControlPanel = 0;
        }
    }
    return result;
}

HRESULT CScreenFX::Render()
{
    if (m_pFade) m_pFade->Render();
    if (m_pWideScreen) return m_pWideScreen->Render();
    return S_OK;
}
