#include "objects/world/RelivePtEffect.h"

#include <cmath>

#include "objects/playerdata/PlayerData.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "vantor/Vantor.h"
#include "win32/crt.h"

CRelivePtEffect::CRelivePtEffect()
{
    m_nObjType = 2014;
}

CRelivePtEffect::~CRelivePtEffect()
{
    DeleteEffect(m_pFirstEffect);
    DeleteEffect(m_pLoopEffect);
}

HRESULT CRelivePtEffect::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2014) return Init(nullptr);
    return hr;
}

HRESULT CRelivePtEffect::Init(SSceneObjInit* init)
{
    const HRESULT hr = CGhostObj::Init(init);
    if (FAILED(hr)) return hr;
    const auto* marker = dynamic_cast<const SRelivePtEffectInit*>(init);
    if (CPlayerData::s_pPlayerData && marker)
    {
        m_dwFirstEffectID = marker->m_dwFirstEffectID;
        m_dwLoopEffectID = marker->m_dwLoopEffectID;
        m_dwSceneID = marker->m_dwSceneID;
        m_fX = marker->m_fX;
        m_fZ = marker->m_fZ;
        CGhostObj::SetStopLogic(0);
    }
    return hr;
}

void CRelivePtEffect::DeleteEffect(CGraphicEffectPlayer*& player)
{
    if (!player) return;
    player->Release(1);
    delete player;
    player = nullptr;
}

CGraphicEffectPlayer* CRelivePtEffect::StartEffect(DWORD effectID, float start)
{
    SGEPlayerInit init;
    init.m_dwEffectID = effectID;
    init.m_fDelay = -1.0f;
    init.m_matRoot = m_matRoot;
    CGameMap* map = GetGameMap();
    init.m_matRoot._41 = m_vPos.x;
    init.m_matRoot._42 = (map ? map->GetAltitude(m_vPos.x, m_vPos.z, 6) : m_vPos.y) + 0.1f;
    init.m_matRoot._43 = m_vPos.z;
    auto* player = new CGraphicEffectPlayer;
    if (FAILED(player->Build(&init, 1, Vantor_GetDevice())))
    {
        delete player;
        return nullptr;
    }
    player->SetRootMatrix(&init.m_matRoot);
    player->Play(start);
    return player;
}

bool CRelivePtEffect::MoveEffectOn(CGraphicEffectPlayer* player, float now)
{
    if (!player->IsPlaying()) return true;
    player->FrameMove(now);
    return !player->IsPlaying();
}

void CRelivePtEffect::FollowWalkableObj()
{
    const CSceneObj* player = GetCheckerCurrentPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!map || !m_pScene || player->GetScene() != m_pScene) return;
    CMapBlock* block = map->GetSafeBlock(m_vPos.x, m_vPos.z);
    if (!block) return;
    CSceneObjList::iterator pos;
    if (!block->FindFirstCanWalkOnObj(pos)) return;
    const D3DXVECTOR3* p = (*pos)->GetPos();
    // An object on zero coordinates has no place yet.
    if (p->x != 0.0f || p->y != 0.0f || p->z != 0.0f) SetPos(p->x, m_vPos.y, p->z, 1);
}

HRESULT CRelivePtEffect::FrameMove()
{
    const float now = GetClockAppTime();
    if (!m_pFirstEffect && !m_pLoopEffect)
    {
        FollowWalkableObj();
        CPlayerData* data = CPlayerData::s_pPlayerData;
        if (!IsServer() && data)
        {
            const float start = now - static_cast<float>(msvc_rand()) / 32767.0f;
            if (data->m_bReliveEffectRequest && m_dwFirstEffectID != 0xFFFFFFFFu)
            {
                m_pFirstEffect = StartEffect(m_dwFirstEffectID, start);
                m_bFirstRunning = 1;
                m_fFirstStartTime = now;
            }
            else if (!data->m_bReliveEffectRequest && m_dwLoopEffectID != 0xFFFFFFFFu)
                m_pLoopEffect = StartEffect(m_dwLoopEffectID, start);
        }
        if (data) data->m_bReliveEffectRequest = 0;
        SetVisibled(1);
    }
    if (IsFrameMoved()) return 1;
    SetFrameMoved(1);
    if (m_bFirstRunning && now - m_fFirstStartTime >= kFirstEffectTime)
    {
        m_bFirstRunning = 0;
        if (!m_pLoopEffect && m_dwLoopEffectID != 0xFFFFFFFFu) m_pLoopEffect = StartEffect(m_dwLoopEffectID, now);
    }
    if (m_pFirstEffect && MoveEffectOn(m_pFirstEffect, now)) DeleteEffect(m_pFirstEffect);
    if (m_pLoopEffect)
    {
        if (m_pLoopEffect->IsPlaying())
            m_pLoopEffect->FrameMove(now);
        else
            m_pLoopEffect->Play(now);
    }
    return CGhostObj::FrameMove();
}

HRESULT CRelivePtEffect::RenderTressEffect(IDirect3DDevice8* device)
{
    if (IsRenderedTressEffect()) return 1;
    SetRenderedTressEffect(1);
    for (CGraphicEffectPlayer* player : {m_pFirstEffect, m_pLoopEffect})
        if (player && player->IsPlaying()) player->Render(device, player->GetRootMatrix(), nullptr);
    return CSceneObj::RenderTressEffect(device);
}

int CRelivePtEffect::IsChangePoint(float x, float z) const
{
    return std::fabs(m_fX - x) < kChangeDistance && std::fabs(m_fZ - z) < kChangeDistance ? 0 : 1;
}
