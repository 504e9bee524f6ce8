#include "brelix/BXArchive.h"
#include "brelix/KBManager.h"
#include "objects/siege/SiegeEngines.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorAttrib.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/core/ModuleMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/GamePath.h"

namespace
{
constexpr DWORD kTankMoveCmd = 112;
constexpr DWORD kAttackUnitCmd = 202;
constexpr DWORD kAttackGroundCmd = 291;
constexpr DWORD kAttackUnitShortCmd = 19;
}  // namespace

CTank::CTank()
{
    m_nObjType = 1200;
}

CTank::~CTank() = default;

void CTank::TakeDefaults()
{
    if (GetSafeAttrib()->GetMeshID(0, 0) != 0) return;
    m_Speciality.m_bHaveFirePos = 1;
    m_Speciality.m_vFirePos = D3DXVECTOR3(0.0f, 5.6f, 0.4f);
    m_Speciality.m_vWheelOrigin = D3DXVECTOR3(-1.0f, 0.06f, -0.88f);
    m_Speciality.m_fWheelLength = 1.9f;
    m_Speciality.m_fWheelWidth = 1.5f;
    m_Speciality.m_nTrackMeshID = 0;
}

HRESULT CTank::Build()
{
    const HRESULT hr = CBattleUnit::Build();
    if (FAILED(hr)) return hr;
    return m_nObjType == 1200 ? Init(nullptr) : hr;
}

HRESULT CTank::Init(SSceneObjInit* init)
{
    const HRESULT hr = CVehicle::Init(init);
    if (FAILED(hr)) return hr;
    TakeDefaults();
    CalcFourWheelPos();
    return hr;
}

D3DXVECTOR3 CTank::GetFirePos() const
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &m_Speciality.m_vFirePos, &m_matRoot);
    return out;
}

HRESULT CTank::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    if (cmd.m_dwCmdID == kAttackUnitShortCmd)
    {
        cmd.m_dwCmdID = kAttackUnitCmd;
        cmd.m_dwParam[1] = 1;
    }
    if (cmd.m_dwCmdID != kAttackUnitCmd && cmd.m_dwCmdID != kAttackGroundCmd) return CVehicle::ReceiveCmd(cmd);
    // Attacking a unit of its own is no order at all.
    if (cmd.m_dwCmdID == kAttackUnitCmd && cmd.m_dwParam[0] == GetCRID()) return 0;
    // While an attack runs the order waits in the cache.
    const auto putAside = [&]
    {
        cmd.m_bDeferred = 1;
        cmd.m_hrResult = 1;
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
        return HRESULT{1};
    };
    const auto cacheIfStarted = [&](HRESULT hr)
    {
        cmd.m_hrResult = hr;
        if (hr >= 0 && m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
        return hr;
    };
    if (cmd.m_dwCmdID == kAttackGroundCmd)
    {
        const float x = cmd.GetParamFloat(0), z = cmd.GetParamFloat(1);
        CGamePath path;
        float at[3] = {0.0f, 0.0f, 0.0f};
        if (!TryAttackPos(x, z, &path, at)) return E_FAIL;
        TerminateCurrentCachedCmd();
        if (IsDoingAttackAction()) return putAside();
        return cacheIfStarted(AttackPos(x, z, &path, at));
    }
    const DWORD target = cmd.m_dwParam[0];
    // The second field asks for a path to the target.
    if (cmd.m_dwParam[1] == 0)
    {
        TerminateCurrentCachedCmd();
        if (IsDoingAttackAction()) return putAside();
        return cacheIfStarted(AttackUnit(target, nullptr, nullptr, nullptr));
    }
    CGamePath path;
    D3DXVECTOR3 stand(0.0f, 0.0f, 0.0f), at(0.0f, 0.0f, 0.0f);
    if (!TryAttackUnit(target, &path, &stand, &at)) return E_FAIL;
    TerminateCurrentCachedCmd();
    if (IsDoingAttackAction()) return putAside();
    return cacheIfStarted(AttackUnit(target, &path, &stand, &at));
}

HRESULT CTank::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    auto* target = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(para.dwTargetCRID));
    CModuleMng* mng = CModuleMng::GetModuleMng();
    const bool ctrl = mng && mng->GetKBMng()->GetKeyState(CTowerCar::kCtrlKey) > 15;
    cmd.m_dwCmdID = 0;
    if ((!target || target == this) && ctrl)
    {
        cmd.m_dwCmdID = kAttackGroundCmd;
        cmd.SetParamFloat(0, para.fGroundX);
        cmd.SetParamFloat(1, para.fGroundY);
    }
    else if (target && target != this && target->IsLiving() && target->IsCanBeAttacked())
    {
        cmd.m_dwCmdID = kAttackUnitCmd;
        cmd.m_dwParam[0] = target->GetCRID();
    }
    else
    {
        const SMapUnitEx* unit = m_pGameMap ? m_pGameMap->GetSafeMU(para.fGroundX, para.fGroundY) : nullptr;
        if (unit && unit->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode())))
        {
            cmd.m_dwCmdID = kTankMoveCmd;
            cmd.SetParamFloat(0, para.fGroundX);
            cmd.SetParamFloat(1, para.fGroundY);
        }
    }
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
}

void CTank::StartAttackAction()
{
    if (IsMoving()) AbortMove();
    if (!GetMeshAni(kAttackMeshSlot)) return;
    SetCurrentMeshIndex(kAttackMeshSlot);
    GetCurrentAni()->Play(GetClockAppTime(), ANIPLAY_ONCE, 0, 0.0f);
}

void CTank::StopAttackAction()
{
    CMeshAni* ani = GetCurrentAni();
    if (!ani || !(ani->GetDuration() < 1.0f)) return;
    SetCurrentMeshIndex(0);
    if (CMeshAni* idle = GetCurrentAni()) idle->Stop();
}

void CTank::Serialize(CBXArchive& ar)
{
    CVehicle::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    TakeDefaults();
    CalcFourWheelPos();
}
