// The client scene's waters: their frame moves, wave queries and drawing.

#include <cfloat>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "system/camera/GameEye.h"
#include "system/env/GameWater.h"
#include "system/env/RSMng.h"
#include "system/scene/ClientScene.h"
#include "vantor/ShaderWater.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kWaterRenderError = 0xE0010000u;
constexpr const char* kWaterRenderSource = "ClientScene_render";

float WaterAppTime()
{
    const CGameClock* clock = CGameClock::m_pClock;
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

void CClientScene::InquireWaterWave(float& a, float& b, float& c, float x, float z)
{
    if (m_pTerrain && m_pTerrain->IsBuilt()) m_pTerrain->InquireWaterWave(a, b, c, x, z);
}

void CClientScene::FrameMoveWater()
{
    if (m_pTerrain && m_pTerrain->IsBuilt() && m_ppWaters) m_pTerrain->FrameMoveAllWater(WaterAppTime());
}

void CClientScene::UpdateWaterFrames()
{
    if (!m_ppWaters) return;
    const float time = WaterAppTime();
    for (int i = 0; i < m_yNumWaters; ++i)
        if (m_ppWaters[i]) m_ppWaters[i]->UpdateFrame(time);
}

HRESULT CClientScene::RenderWater()
{
    HRESULT hr = 0;
    if (!m_ppWaters || !m_pDevice || !m_pTerrain) return hr;
    for (int i = 0; i < m_yNumWaters; ++i)
    {
        CGameWater* water = m_ppWaters[i];
        if (!water) continue;
        Vantor::CShaderWater* shader = water->GetShaderWater();
        if (!shader)
        {
            if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(static_cast<ENUM_RS_STATE>(water->GetRSState()), 1);
            m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, m_LightMng.GetWaterAmbient());
            m_pDevice->SetTexture(0, water->GetCurrentD3DTexture());
            if (water->IsReflection()) m_pDevice->SetTexture(1, water->GetCurrentReflectionD3DTexture());
            hr = m_pTerrain->RenderWater(m_pDevice, water->GetID(), nullptr, nullptr);
            if (FAILED(hr))
            {
                // The result and its text fill the message's two places.
                OutputError(kWaterRenderError, kWaterRenderSource, __LINE__,
                            "\nError: Failed to render m_apWaters[i] !!! HR=%d,'%s'\n\n", static_cast<int>(hr),
                            Vantor_GetErrorString(hr));
                return hr;
            }
            continue;
        }
        const CGameClock* clock = CGameClock::m_pClock;
        const float elapsed = clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
        const D3DXVECTOR3 eye = m_pEye ? m_pEye->GetEyePos() : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        const D3DXVECTOR3 at = m_pEye ? m_pEye->GetLookAtPos() : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
        water->FrameShaderWater(elapsed, eye, at);
        shader->BeginRender();
        static const int kShaderMarker = 1;
        hr = m_pTerrain->RenderWater(m_pDevice, water->GetID(), nullptr, &kShaderMarker);
        shader->EndRender();
    }
    return hr;
}
