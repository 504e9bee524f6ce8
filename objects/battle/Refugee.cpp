// Refugees and human NPCs: walking between points of a travel area, idling at each, the
// attribute file's area and the map record.
#include "objects/battle/Refugee.h"

#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "objects/core/GameObjFunctions.h"
#include "system/actor/ActorProfile.h"
#include "system/command/GameCommand.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "vantor/MeshAni.h"

namespace
{
constexpr float kRefugeeTimerEnd = 0.001f;
constexpr float kRefugeeAniTail = 0.1f;

float RefugeeLogicElapsed()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
}
}  // namespace

// --- refugee

void CRefugee::Serialize(CBXArchive& ar)
{
    CHuman::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fTargetX << m_fTargetY << static_cast<int32_t>(m_eRefugeeStatus) << m_fIdleTimer;
        return;
    }
    uint32_t version = 0;
    int32_t status = 0;
    ar >> version >> m_fTargetX >> m_fTargetY >> status >> m_fIdleTimer;
    m_eRefugeeStatus = static_cast<ENUM_REFUGEE_STATUS>(status);
}

int CRefugee::SaveAttribs(const char* file)
{
    const int base = CHuman::SaveAttribs(file);
    if (base < 0) return base;
    return base | SaveAttribInt("AreaID", file, m_nAreaID, "NPC活动的区域ID");
}

int CRefugee::LoadAttribs(const char* file)
{
    const int base = CHuman::LoadAttribs(file);
    if (base >= 0) m_nAreaID = LoadProfileInt("Attrib", "AreaID", file, -1);
    return base;
}

void CRefugee::GotoNextPoint(int /*unused*/)
{
    CScene* scene = GetScene();
    CTravelAreaMng* areas = scene ? scene->GetTravelAreaMng() : nullptr;
    if (STravelArea* area = areas ? areas->GetTravelArea(m_nAreaID) : nullptr)
        area->GetRandTravelPoint(m_fTargetX, m_fTargetY, 1);
    MoveTo(m_fTargetX, m_fTargetY, std::atan2(m_fTargetX, m_fTargetY), nullptr, nullptr, 1);
}

HRESULT CRefugee::LogicFrame()
{
    const HRESULT hr = CDynamicObj::LogicFrame();
    const float dt = RefugeeLogicElapsed();
    switch (m_eRefugeeStatus)
    {
        case REFUGEE_STATUS_WALKING:
        {
            const float dx = m_fTargetX - GetPos()->x;
            const float dz = m_fTargetY - GetPos()->z;
            if (dx * dx + dz * dz < kArriveDistSq)
            {
                m_eRefugeeStatus = REFUGEE_STATUS_IDLING;
                m_fIdleTimer = kIdleTime;
            }
            else if (GetDynamicState() == 0)
            {
                GotoNextPoint(0);
            }
            break;
        }
        case REFUGEE_STATUS_IDLING:
            m_fIdleTimer -= dt;
            if (m_fIdleTimer < kRefugeeTimerEnd)
            {
                m_eRefugeeStatus = REFUGEE_STATUS_WALKING;
                GotoNextPoint(0);
            }
            else if (GetDynamicState() == 0)
            {
                IdleStep();
            }
            break;
        default:
            break;
    }
    return hr;
}

void CRefugee::IdleStep()
{
    const CMeshAni* current = GetCurrentAni();
    if (!current || current->GetDuration() - current->GetPos() > kRefugeeAniTail) return;
    const int r = RandIntBetween(-5, 5);
    if (r == -1)
    {
        AbortMove();
        const int mesh = RandIntBetween(0, 1) + 2;
        if (CMeshAni* ani = GetMeshAni(mesh))
        {
            SetCurrentMeshIndex(static_cast<uint8_t>(mesh));
            ani->Play(0.0f, ANIPLAY_LOOP, 1, 0.0f);
        }
    }
    else if (r == 1)
    {
        const float x = GetPos()->x + 2.0f * RandFloatBetween(-2.0f, 2.0f);
        const float z = GetPos()->z + 2.0f * RandFloatBetween(-2.0f, 2.0f);
        const float dx = x - GetPos()->x;
        const float dz = z - GetPos()->z;
        const float length = std::sqrt(dx * dx + dz * dz);
        const float heading = length > 0.0f ? std::atan2(dx / length, dz / length) : GetDir();
        MoveTo(x, z, heading, nullptr, nullptr, 1);
    }
}

// --- human NPC

HRESULT CHumanNPC::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead() || IsInOssification()) return 0;
    if (cmd.m_dwCmdID == kCmdMove) CHuman::ReceiveCmd(cmd);
    return 0;
}

void CHumanNPC::Serialize(CBXArchive& ar)
{
    CRefugee::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fHoldTimer;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_fHoldTimer;
}

HRESULT CHumanNPC::LogicFrame()
{
    const HRESULT hr = CRefugee::LogicFrame();
    if (m_eRefugeeStatus != REFUGEE_STATUS_HOLDING) return hr;
    m_fHoldTimer -= RefugeeLogicElapsed();
    if (m_fHoldTimer < kRefugeeTimerEnd || GetDynamicState() == 0)
    {
        m_eRefugeeStatus = REFUGEE_STATUS_WALKING;
        GotoNextPoint(0);
    }
    return hr;
}

void CHumanNPC::OnKvObjectAttached()
{
    CBattleUnit::OnKvObjectAttached();
    CreateBrain();
}
