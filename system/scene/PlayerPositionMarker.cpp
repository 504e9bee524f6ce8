#include "system/scene/PlayerPositionMarker.h"

#include "base/time/GameClock.h"
#include "system/env/RSMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"
#include "win32ui/pointer.h"

namespace
{
float MarkerClockTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

CPlayerPositionMarker::CPlayerPositionMarker() : m_vPos(0.0f, 0.0f, 0.0f), m_vLastPlayerPos(0.0f, 0.0f, 0.0f)
{
    D3DXMatrixIdentity(&m_matWorld);
}

int CPlayerPositionMarker::Build(DWORD effectID)
{
    return SUCCEEDED(
               CTressEffectPlayer::Build(nullptr, effectID, 1, nullptr, 0xFFFFFFFFu, Vantor_GetDevice(), nullptr, 0))
               ? 1
               : 0;
}

int CPlayerPositionMarker::SetMarkerPos(const D3DXVECTOR3* pos)
{
    m_vPos = *pos;
    D3DXMatrixTranslation(&m_matWorld, pos->x, pos->y, pos->z);
    m_bVisible = 1;
    return 1;
}

void CPlayerPositionMarker::UpdateMarkerSceneInfo(uint8_t slot, float offX, float offZ)
{
    m_bySceneSlot = slot;
    m_fSceneOffX = offX;
    m_fSceneOffZ = offZ;
}

void CPlayerPositionMarker::FrameMove()
{
    const float now = MarkerClockTime();
    if (!m_bTimed)
    {
        m_bTimed = true;
        m_fLastChange = now;
    }
    if (!m_bVisible)
    {
        m_fLastChange = now;
        return;
    }
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player)
    {
        m_bVisible = 0;
        return;
    }
    const D3DXVECTOR3& pos = *player->GetPos();
    if (pos == m_vLastPlayerPos)
    {
        if (now - m_fLastChange > kHideAfter)
        {
            m_bVisible = 0;
            return;
        }
    }
    else
    {
        m_vLastPlayerPos = pos;
        m_fLastChange = now;
    }
    if (!IsPlaying()) Play(now);
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    if (scenes && m_bySceneSlot == scenes->GetCurrentSceneIndex() && scenes->GetScene(m_bySceneSlot))
        D3DXMatrixTranslation(&m_matWorld, m_vPos.x - m_fSceneOffX, m_vPos.y, m_vPos.z - m_fSceneOffZ);
    CTressEffectPlayer::FrameMove(now, nullptr);
}

HRESULT CPlayerPositionMarker::Render(IDirect3DDevice8* device)
{
    if (!m_bVisible || (GetAsyncKeyState(0x01) & 0x8000)) return S_OK;
    if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(static_cast<ENUM_RS_STATE>(8), 1);
    return CTressEffectPlayer::Render(device, &m_matWorld, nullptr, nullptr, nullptr);
}

float CPlayerPositionMarker::GetAltitude(float x, float z, int nFlag1, int nFlag2)
{
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    CScene* scene = scenes ? scenes->GetScene(m_bySceneSlot) : nullptr;
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    if (!map) return 100.0f;
    DWORD flags = nFlag1 ? 6u : 0u;
    if (nFlag2) flags |= 1u;
    if (m_bySceneSlot != scenes->GetCurrentSceneIndex())
    {
        x -= m_fSceneOffX;
        z -= m_fSceneOffZ;
    }
    return map->GetAltitude(x, z, flags);
}
