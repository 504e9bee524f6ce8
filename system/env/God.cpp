#include "system/env/God.h"

#include <new>

#include "base/time/GameClock.h"
#include "system/camera/GameEye.h"
#include "system/command/GameCommand.h"
#include "system/env/sky/Snow.h"
#include "vantor/GfxRain.h"
#include "vantor/Vantor.h"

CGod* CGod::m_pGod = nullptr;

namespace
{
float GodAppTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

CGod::CGod()
{
    m_pGod = this;
}

CGod::~CGod()
{
    if (m_pGod == this) m_pGod = nullptr;
    DeleteRain();
    DeleteSnow();
}

void CGod::DeleteRain()
{
    delete m_pRain;
    m_pRain = nullptr;
}

void CGod::DeleteSnow()
{
    delete m_pSnow;
    m_pSnow = nullptr;
}

void CGod::ChangeToWeather(int weather)
{
    if (weather != m_nWeather)
    {
        DeleteRain();
        DeleteSnow();
    }
    m_nWeather = weather;
    m_fWeatherVisibleRangeRef = 1.0f;
}

HRESULT CGod::ReceiveCmd(SGameCommand& cmd)
{
    if (cmd.m_dwCmdID != kWeatherCmd) return 0;
    const auto kind = static_cast<int32_t>(cmd.m_dwParam[1]);
    const float duration = cmd.GetParamFloat(2);
    const float strength = cmd.GetParamFloat(3);
    if (kind == kWeatherSnow)
    {
        ChangeToWeather(kWeatherSnow);
        m_fSnowEndTime = GodAppTime() + duration;
        m_fSnowStrength = strength;
        DeleteSnow();
        m_pSnow = new (std::nothrow) CSnow;
        if (!m_pSnow) return E_OUTOFMEMORY;
        SSnowInit init;
        init.pDevice = Vantor_GetDevice();
        init.pEye = CGameEye::s_pGameEye;
        init.vBoxSize = D3DXVECTOR3(60, 40, 60);
        init.nRows = init.nColumns = init.nLayers = 14;
        init.fFallSpeed = 2.0f;
        init.fViewDistance = 60 * 0.5f + 5;
        init.vFallDir = D3DXVECTOR3(0.2f, 1.0f, 0.0f);
        return m_pSnow->Build(init);
    }
    // Rain, and any other kind: the weather becomes rain; only a rain command builds it.
    ChangeToWeather(kWeatherRain);
    if (kind != kWeatherRain) return 0;
    m_fRainEndTime = GodAppTime() + duration;
    m_fRainStrength = strength;
    DeleteRain();
    m_pRain = new (std::nothrow) CGfxRain;
    if (!m_pRain) return E_OUTOFMEMORY;
    SRainInit init;
    init.pDevice = Vantor_GetDevice();
    init.pEye = CGameEye::s_pGameEye;
    init.vBoxSize = D3DXVECTOR3(60, 40, 60);
    init.nRows = 20;
    init.nColumns = 20;
    init.nLayers = 6;
    init.fFallSpeed = 30.0f;
    init.fViewDistance = 60 * 0.5f + 5;
    init.vFallDir = D3DXVECTOR3(0.2f, 1.0f, 0.0f);
    init.fStreakWidth = 0.05f;
    init.fStreakLength = 2.0f;
    init.dwTailColor = 0x00A0A0A0u;
    init.dwHeadColor = 0x50A0A0A0u;
    return m_pRain->Build(init);
}

HRESULT CGod::LogicFrame(float time)
{
    if (m_nWeather == kWeatherRain && m_pRain && time > m_fRainEndTime) DeleteRain();
    if (m_nWeather == kWeatherSnow && m_pSnow && time > m_fSnowEndTime) DeleteSnow();
    return 0;
}

HRESULT CGod::FrameMove(float time)
{
    if (m_nWeather == kWeatherRain && m_pRain)
        m_pRain->Logic(time);
    else if (m_nWeather == kWeatherSnow && m_pSnow)
        m_pSnow->Logic(time);
    return 0;
}

HRESULT CGod::Render(IDirect3DDevice8* device)
{
    if (!device) return 0;
    if (m_nWeather == kWeatherSnow && m_pSnow)
    {
        m_pSnow->NotifyCameraMove();
        return m_pSnow->Render(device);
    }
    if (m_nWeather == kWeatherRain && m_pRain)
    {
        m_pRain->NotifyCameraMove();
        device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        return m_pRain->Render(device);
    }
    return 0;
}
