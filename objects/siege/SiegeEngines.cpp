#include "objects/siege/SiegeEngines.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "brelix/KBManager.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/SiegeBuildings.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/command/CommandCache.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/core/ModuleMng.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr DWORD kMoveCmd = 112;
constexpr DWORD kDeployCmd = 174;
constexpr ECurrentState kEngineAttachState = static_cast<ECurrentState>(2);

// A siege building of the type made for an engine, facing and standing as the engine does;
// null when it cannot be made.
template <class T>
T* NewEngineBuilding(int type, const CVehicle& engine)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder) return nullptr;
    CSceneObj* obj = nullptr;
    const DWORD scene = engine.GetScene() ? engine.GetScene()->GetSceneIndex() : 0;
    if (FAILED(builder->CreateObj(obj, type, scene)) || !obj) return nullptr;
    auto* building = dynamic_cast<T*>(obj);
    if (!building)
    {
        g_CRTable.RemoveSafeCmdReceiver(obj);
        obj->Release();
        builder->DeleteObj(obj);
        return nullptr;
    }
    SGridObjInit init;
    init.SetDir(engine.GetDir());
    init.m_vPos = *engine.GetPos();
    building->Init(&init);
    return building;
}

void FreeEngineBuilding(CSceneObj* building)
{
    FreeSiegeObj(building);
}

// The building takes the engine's place in the scene; the engine leaves it.
void HandOverToBuilding(CVehicle& engine, CGridObj& building)
{
    building.SetLiving(1);
    if (auto* martial = dynamic_cast<CBldMartial*>(&building))
        martial->CloneUnitState(&engine);
    else
    {
        building.SetPos(engine.GetPos(), 1);
        building.SetDir(engine.GetDir(), 1);
        building.SetScalingRef(engine.GetScalingRef());
        building.SetHP(engine.GetHP());
    }
    CScene* scene = engine.GetScene();
    if (!scene) return;
    scene->AttachObj(building.GetCRID(), kEngineAttachState);
    scene->DetachObj(engine.GetCRID());
}

void FillMoveCommand(SDefaultCommand& cmd, const SFillDefaultCmdPara& para)
{
    cmd.m_dwCmdID = kMoveCmd;
    cmd.SetParamFloat(0, para.fGroundX);
    cmd.SetParamFloat(1, para.fGroundY);
}

void FillDeployCommand(SDefaultCommand& cmd, const SFillDefaultCmdPara& para, int type, const CSceneObj* target)
{
    cmd.m_dwCmdID = kDeployCmd;
    cmd.m_dwParam[0] = 1;
    cmd.m_dwParam[1] = static_cast<uint32_t>(type);
    cmd.m_dwParam[2] = target ? target->GetCRID() : 0xFFFFFFFFu;
    const auto* grid = dynamic_cast<const CGridObj*>(target);
    cmd.SetParamFloat(3, grid ? SiegeDeployAngle(grid->GetGridObjDir()) : 0.0f);
    cmd.SetParamFloat(4, para.fGroundX);
    cmd.SetParamFloat(5, para.fGroundY);
}

CSceneObj* ClickedTarget(const SFillDefaultCmdPara& para)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(para.dwTargetCRID));
}

bool IsCtrlHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetKBMng()->GetKeyState(CTowerCar::kCtrlKey) > 15;
}
}  // namespace

CVehicle* NewSiegeEngineFor(int type, const CGridObj& building)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder) return nullptr;
    CSceneObj* obj = nullptr;
    const DWORD scene = building.GetScene() ? building.GetScene()->GetSceneIndex() : 0;
    if (FAILED(builder->CreateObj(obj, type, scene)) || !obj) return nullptr;
    auto* engine = dynamic_cast<CVehicle*>(obj);
    if (!engine)
    {
        FreeSiegeObj(obj);
        return nullptr;
    }
    SGridObjInit init;
    init.SetGridObjDir(static_cast<int>(building.GetGridObjDir()));
    init.m_vPos = *building.GetPos();
    engine->Init(&init);
    return engine;
}

void FreeSiegeObj(CSceneObj* obj)
{
    if (!obj) return;
    if (CScene* scene = obj->GetScene()) scene->DetachObj(obj->GetCRID());
    g_CRTable.RemoveSafeCmdReceiver(obj);
    obj->Release();
    if (CObjBuilder* builder = CObjBuilder::GetObjBuilder()) builder->DeleteObj(obj);
}

float SiegeDeployAngle(ENUM_GRIDOBJ_DIR targetDir)
{
    switch (targetDir)
    {
        case GRIDOBJ_DIR_1:
            return 4.712389f;
        case GRIDOBJ_DIR_2:
            return 0.0f;
        case GRIDOBJ_DIR_3:
            return 1.5707964f;
        default:
            return 3.1415927f;
    }
}

// --- battering ram

CBumper::CBumper()
{
    m_nObjType = 1300;
}

CBumper::~CBumper() = default;

void CBumper::SetWheelFrame()
{
    CVehicle::SetWheelFrame(2.28f, 0.58f);
}

HRESULT CBumper::Build()
{
    return BuildThenInit();
}

HRESULT CBumper::Init(SSceneObjInit* init)
{
    const HRESULT hr = CVehicle::Init(init);
    if (FAILED(hr)) return hr;
    SetExpandFrame(D3DXVECTOR3(-1.14f, 0.06f, -0.29f), 2);
    if (!m_pBuilding)
        if ((m_pBuilding = NewEngineBuilding<CBumperBuilding>(201, *this))) m_pBuilding->SetBumper(this);
    SetWheelFrame();
    return hr;
}

HRESULT CBumper::ReceiveCmd(SGameCommand& cmd)
{
    const HRESULT hr = CVehicle::ReceiveCmd(cmd);
    if (cmd.m_dwCmdID != kDeployCmd) return hr;
    TerminateCurrentCachedCmd();
    if (cmd.m_dwParam[0] == 1)
    {
        D3DXVECTOR3 at(cmd.GetParamFloat(4), 0.0f, cmd.GetParamFloat(5));
        TryExpand(cmd.m_dwParam[2], at, nullptr, nullptr);
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    }
    else
        Expand(0, static_cast<int>(cmd.m_dwParam[1]), cmd.m_dwParam[2], cmd.GetParamFloat(3), nullptr, nullptr);
    return hr;
}

HRESULT CBumper::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    CSceneObj* target = ClickedTarget(para);
    const auto* grid = dynamic_cast<const CGridObj*>(target);
    if (grid && grid->IsLiving() && grid->GetType() >= 0 && grid->GetType() <= 399 && grid->IsCanBeAttacked() &&
        grid->IsCanBumpMe())
        FillDeployCommand(cmd, para, 0, target);
    else
        FillMoveCommand(cmd, para);
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
}

void CBumper::OnMeshAniStoped()
{
    CVehicle::OnMeshAniStoped();
    if (!m_bExpanding) return;
    m_bExpanding = 0;
    if (!m_pBuilding) return;
    HandOverToBuilding(*this, *m_pBuilding);
    m_pBuilding->SetBumper(this);
}

void CBumper::Serialize(CBXArchive& ar)
{
    CVehicle::Serialize(ar);
    if (ar.IsStoring())
        ar << kRecordVersion << m_bExpanding << m_bExpandAction;
    else
    {
        uint32_t version = 0;
        int32_t expanding = m_bExpanding, action = m_bExpandAction;
        ar >> version;
        if (version >= 2) ar >> expanding >> action;
        m_bExpanding = expanding;
        m_bExpandAction = action;
    }
    SetWheelFrame();
}

// --- ladder car

CLadderCar::CLadderCar()
{
    m_nObjType = 1301;
}

CLadderCar::~CLadderCar() = default;

void CLadderCar::SetWheelFrame()
{
    CVehicle::SetWheelFrame(3.5f, 1.0f);
}

HRESULT CLadderCar::Build()
{
    return BuildThenInit();
}

HRESULT CLadderCar::Init(SSceneObjInit* init)
{
    const HRESULT hr = CVehicle::Init(init);
    if (FAILED(hr)) return hr;
    SetExpandFrame(D3DXVECTOR3(-1.75f, 0.06f, -0.5f), 3);
    if (!m_pLadder && (m_pLadder = NewEngineBuilding<CBldLadder>(203, *this)))
    {
        m_pLadder->SetLadderCar(this);
        m_pLadder->CloneUnitState(this);
    }
    if (!m_pBridge && (m_pBridge = NewEngineBuilding<CBldLadderBridge>(205, *this)))
    {
        m_pBridge->SetLadderCar(this);
        m_pBridge->CloneUnitState(this);
    }
    SetWheelFrame();
    return hr;
}

void CLadderCar::AdoptBldLadder(CBldLadder* ladder)
{
    if (m_pLadder != ladder) FreeEngineBuilding(m_pLadder);
    m_pLadder = ladder;
}

void CLadderCar::AdoptBldLadderBridge(CBldLadderBridge* bridge)
{
    if (m_pBridge != bridge) FreeEngineBuilding(m_pBridge);
    m_pBridge = bridge;
}

void CLadderCar::Release()
{
    FreeEngineBuilding(m_pLadder);
    FreeEngineBuilding(m_pBridge);
    m_pLadder = nullptr;
    m_pBridge = nullptr;
    CVehicle::Release();
}

void CLadderCar::StopExpandAndResetPlace()
{
    m_bExpandAction = 0;
    std::fill(std::begin(m_ExpandPara.m_nPlace), std::end(m_ExpandPara.m_nPlace), 0);
}

HRESULT CLadderCar::ReceiveCmd(SGameCommand& cmd)
{
    if (m_bExpanding || m_bShrinking) return 0;
    const HRESULT hr = CVehicle::ReceiveCmd(cmd);
    if (cmd.m_dwCmdID != kDeployCmd)
    {
        if (m_bExpandAction) StopExpandAndResetPlace();
        return hr;
    }
    TerminateCurrentCachedCmd();
    StopExpandAndResetPlace();
    if (cmd.m_dwParam[0] == 1)
    {
        D3DXVECTOR3 at(cmd.GetParamFloat(4), 0.0f, cmd.GetParamFloat(5));
        TryExpand(cmd.m_dwParam[2], at, nullptr, nullptr);
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    }
    else
        Expand(0, static_cast<int>(cmd.m_dwParam[1]), cmd.m_dwParam[2], cmd.GetParamFloat(3), nullptr, nullptr);
    return hr;
}

HRESULT CLadderCar::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    CSceneObj* target = ClickedTarget(para);
    const auto* grid = dynamic_cast<const CGridObj*>(target);
    if (grid && grid->IsLiving() && grid->GetType() >= 0 && grid->GetType() <= 399 &&
        (!grid->IsUndead() || !grid->IsCanBeAttacked()) && (grid->IsCanLeanLadderToMe() || grid->IsCanBumpMe()))
        FillDeployCommand(cmd, para, grid->GetType() == 204 ? 1 : 0, target);
    else
        FillMoveCommand(cmd, para);
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
}

void CLadderCar::OnMeshAniStoped()
{
    CVehicle::OnMeshAniStoped();
    if (m_bExpanding)
    {
        m_bExpanding = 0;
        if (m_ExpandPara.m_nType != 0)
        {
            if (m_pBridge)
            {
                HandOverToBuilding(*this, *m_pBridge);
                m_pBridge->SetLadderCar(this);
            }
        }
        else if (m_pLadder)
        {
            HandOverToBuilding(*this, *m_pLadder);
            m_pLadder->SetLadderCar(this);
            m_pLadder->SetBelongBuliding(m_ExpandPara.m_dwTargetCRID);
        }
        return;
    }
    if (!m_bShrinking) return;
    m_bShrinking = 0;
    if (!m_pLadder) return;
    SGameCommand saved = m_pLadder->GetSavedCommand();
    if (saved.m_dwCmdID != 0) CCmdCenter::FilterCmdDefault(GetCRID(), saved);
}

HRESULT CLadderCar::Die(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    if (m_pScene)
    {
        // The buildings in the scene die with the car, the ladder building with its climbers.
        if (m_pLadder && m_pLadder->GetScene()) m_pLadder->GetDie(mode, 0);
        if (m_pBridge && m_pBridge->GetScene()) m_pBridge->Die(mode, 0);
    }
    return CBattleUnit::Die(mode, kind);
}

void CLadderCar::Serialize(CBXArchive& ar)
{
    CVehicle::Serialize(ar);
    if (ar.IsStoring())
        ar << kRecordVersion << m_bExpanding << m_bShrinking << m_bExpandAction;
    else
    {
        uint32_t version = 0;
        int32_t expanding = m_bExpanding, shrinking = m_bShrinking, action = m_bExpandAction;
        ar >> version;
        if (version >= 2) ar >> expanding >> shrinking >> action;
        m_bExpanding = expanding;
        m_bShrinking = shrinking;
        m_bExpandAction = action;
    }
    SetWheelFrame();
}

// --- tower car

CTowerCar::CTowerCar()
{
    m_nObjType = 1302;
}

CTowerCar::~CTowerCar() = default;

HRESULT CTowerCar::Build()
{
    return BuildThenInit();
}

HRESULT CTowerCar::Init(SSceneObjInit* init)
{
    const HRESULT hr = CVehicle::Init(init);
    if (FAILED(hr)) return hr;
    m_Speciality.m_nExpandKind = 4;
    m_Speciality.m_bCanExpand = 1;
    m_Speciality.m_nTrackMeshID = -1;
    if (!m_pTower && (m_pTower = NewEngineBuilding<CBldTower>(202, *this))) m_pTower->SetTowerCar(this);
    return hr;
}

void CTowerCar::AdoptBldTower(CBldTower* tower)
{
    if (m_pTower != tower) FreeEngineBuilding(m_pTower);
    m_pTower = tower;
}

void CTowerCar::Release()
{
    FreeEngineBuilding(m_pTower);
    m_pTower = nullptr;
    CVehicle::Release();
}

float CTowerCar::HeadingToTarget() const
{
    return std::atan2(m_vTarget.x - m_vPos.x, m_vTarget.z - m_vPos.z);
}

HRESULT CTowerCar::ReceiveCmd(SGameCommand& cmd)
{
    if (cmd.m_dwCmdID != kDeployCmd) return CVehicle::ReceiveCmd(cmd);
    if (cmd.m_dwParam[0] != 1)
        return Expand(0, static_cast<int>(cmd.m_dwParam[1]), cmd.m_dwParam[2], cmd.GetParamFloat(3), nullptr, nullptr);
    AbortMove();
    m_vTarget =
        D3DXVECTOR3(static_cast<float>(FloorToInt(m_vPos.x)), m_vPos.y, static_cast<float>(FloorToInt(m_vPos.z)));
    m_fTargetHeading = HeadingToTarget();
    const float angle = GridDirToAngle(AngleToGridDir(m_fDir));
    cmd.SetParamFloat(3, angle);
    StartExpandAction();
    TurnTo(angle);
    m_ExpandPara.m_fAngle = angle;
    m_ExpandPara.m_vPos = m_vTarget;
    m_ExpandPara.m_nType = static_cast<int32_t>(cmd.m_dwParam[1]);
    if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    return 0;
}

HRESULT CTowerCar::LogicFrame()
{
    const HRESULT hr = CVehicle::LogicFrame();
    if (FAILED(hr) || !m_bExpandAction) return hr;
    m_fTargetHeading = HeadingToTarget();
    if (std::fabs(m_vPos.x - m_vTarget.x) > 0.2f || std::fabs(m_vPos.z - m_vTarget.z) > 0.2f)
        PushTo(m_fTargetHeading, 0.1f);
    return hr;
}

HRESULT CTowerCar::DoingExpand()
{
    if (m_bExpanding || !m_bExpandAction) return 0;
    if (std::fabs(m_fDir - m_ExpandPara.m_fAngle) <= 0.1f && std::fabs(m_vPos.x - m_vTarget.x) <= 0.2f &&
        std::fabs(m_vPos.z - m_vTarget.z) <= 0.2f)
        Expand(1, m_ExpandPara.m_nType, 0, m_ExpandPara.m_fAngle, nullptr, nullptr);
    return 0;
}

HRESULT CTowerCar::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    if (IsCtrlHeld())
    {
        cmd.m_dwCmdID = kDeployCmd;
        cmd.m_dwParam[0] = 1;
        cmd.m_dwParam[1] = 0;
        cmd.m_dwParam[2] = 0xFFFFFFFFu;
    }
    else
        FillMoveCommand(cmd, para);
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
}

void CTowerCar::OnMeshAniStoped()
{
    CVehicle::OnMeshAniStoped();
    if (m_bShrinking) m_bShrinking = 0;
    if (!m_bExpanding) return;
    m_bExpanding = 0;
    if (!m_pTower) return;
    HandOverToBuilding(*this, *m_pTower);
    m_pTower->SetTowerCar(this);
}

HRESULT CTowerCar::Die(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    if (m_pScene && m_pTower && m_pTower->GetScene()) m_pTower->GetDie(mode, 0);
    return CBattleUnit::Die(mode, kind);
}

void CTowerCar::Serialize(CBXArchive& ar)
{
    CVehicle::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_bExpanding << m_bShrinking << m_bExpandAction;
        return;
    }
    uint32_t version = 0;
    int32_t expanding = m_bExpanding, shrinking = m_bShrinking, action = m_bExpandAction;
    ar >> version;
    if (version >= 2) ar >> expanding >> shrinking >> action;
    m_bExpanding = expanding;
    m_bShrinking = shrinking;
    m_bExpandAction = action;
}
