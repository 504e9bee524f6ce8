#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/battle/Human.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "vantor/MeshAni.h"

namespace
{
constexpr DWORD kTowerMoveCmd = 112;
constexpr DWORD kTowerFoldCmd = 174;
constexpr ECurrentState kTowerAttachState = static_cast<ECurrentState>(2);
constexpr ENUM_UNITDEATHMODE kTowerKillMode = static_cast<ENUM_UNITDEATHMODE>(0);

CBattleUnit* TowerUnitOf(DWORD crid)
{
    return dynamic_cast<CBattleUnit*>(g_CRTable.GetSafeCmdReceiver(crid));
}
}  // namespace

CBldTower::CBldTower()
{
    m_nObjType = 202;
}

CBldTower::~CBldTower() = default;

HRESULT CBldTower::Build()
{
    const HRESULT hr = CBldMartial::Build();
    if (FAILED(hr)) return hr;
    m_EntryPlaces.clear();
    m_ExportPlaces.clear();
    m_pLadder = std::make_unique<CLadder>();
    m_pLadder->Build();
    m_SavedCmd.m_dwCmdID = 0;
    return m_nObjType == 202 ? Init(nullptr) : hr;
}

void CBldTower::Release()
{
    if (m_bOwnsCar && m_pTowerCar)
    {
        m_pTowerCar->SetBldTower(nullptr);
        FreeSiegeObj(m_pTowerCar);
    }
    m_pTowerCar = nullptr;
    m_bOwnsCar = 0;
    m_pLadder.reset();
    m_EntryPlaces.clear();
    m_ExportPlaces.clear();
    CBldMartial::Release();
}

void CBldTower::StandStill()
{
    if (CMeshAni* ani = GetCurrentAni())
    {
        ani->SetPos(1.0f);
        ani->Stop();
    }
}

HRESULT CBldTower::Init(SSceneObjInit* init)
{
    const HRESULT hr = CBldMartial::Init(init);
    if (FAILED(hr)) return hr;
    StandStill();
    return hr;
}

HRESULT CBldTower::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    FillSiegeBuildingMoveCommand(cmd, para, GetCRID());
    return 0;
}

void CBldTower::InitPosition()
{
    size_t entries = 0, exports = 0;
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    const DWORD id = GetFormID(0);
    const SGridObjForm* form = lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
    for (DWORD i = 0; form && i < form->GetNumTags(); ++i)
    {
        const SMapUnitTAG* tag = const_cast<SGridObjForm*>(form)->GetTag(i);
        entries += tag->IsLadderEntry() ? 1 : 0;
        exports += tag->IsLadderExport() ? 1 : 0;
    }
    m_EntryPlaces.assign(entries, SMapUnitPos());
    m_ExportPlaces.assign(exports, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

HRESULT CBldTower::PutToMap(CGameMap* map, ECurrentState state)
{
    const HRESULT hr = CBldMartial::PutToMap(map, state);
    if (FAILED(hr)) return hr;
    InitPosition();
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    const DWORD id = GetFormID(0);
    SGridObjForm* form = lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
    size_t entry = 0, exp = 0;
    for (DWORD i = 0; form && i < form->GetNumTags(); ++i)
    {
        const SMapUnitTAG* tag = form->GetTag(i);
        int mx = 0, mz = 0;
        if (!tag->IsLadderEntry() && !tag->IsLadderExport()) continue;
        MUTAG_TagPosToMapPos(mx, mz, tag->x, tag->y, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
        if (tag->IsLadderEntry() && entry < m_EntryPlaces.size())
        {
            m_EntryPlaces[entry].x = mx;
            m_EntryPlaces[entry++].z = mz;
        }
        if (tag->IsLadderExport() && exp < m_ExportPlaces.size())
            m_ExportPlaces[exp++] =
                D3DXVECTOR3(static_cast<float>(mx), tag->GetAltitude(0.0f, 0.0f), static_cast<float>(mz));
    }
    static const D3DXVECTOR3 kTowerSteps[4] = {
        {0.0f, 0.11f, 0.03f}, {0.03f, 0.11f, 0.0f}, {0.0f, 0.11f, -0.03f}, {-0.03f, 0.11f, 0.0f}};
    if (m_pLadder) m_pLadder->SetStep(kTowerSteps[static_cast<int>(m_eGridDir) & 3]);
    StandStill();
    return hr;
}

int CBldTower::GetEntryPos(float* x, float* z, float* angle)
{
    if (m_EntryPlaces.empty()) return 0;
    if (!x || !z || !angle) return GetNumGarrisonUnits() == 0 ? 1 : 0;
    const float ex = static_cast<float>(m_EntryPlaces[0].x), ez = static_cast<float>(m_EntryPlaces[0].z);
    switch (m_eGridDir)
    {
        case GRIDOBJ_DIR_1:
            *x = ex + 0.8f;
            *z = ez;
            break;
        case GRIDOBJ_DIR_2:
            *x = ex;
            *z = ez + 0.2f;
            break;
        case GRIDOBJ_DIR_3:
            *x = ex + 0.2f;
            *z = ez + 1.0f;
            break;
        default:
            *x = ex + 1.0f;
            *z = ez + 0.75f;
            break;
    }
    *angle = GridDirToAngle(m_eGridDir);
    return 1;
}

int CBldTower::CanEnterToMe(CBattleUnit*)
{
    return GetNumGarrisonUnits() == 0 && !IsDead() ? 1 : 0;
}

int CBldTower::IsCanBeOccupied() const
{
    return GetNumGarrisonUnits() == 0 && CBldMartial::IsCanBeOccupied() ? 1 : 0;
}

HRESULT CBldTower::AttachGarrisoningUnit(DWORD crid)
{
    const HRESULT hr = CBldMartial::AttachGarrisoningUnit(crid);
    if (FAILED(hr)) return hr;
    if (!m_pLadder) return E_FAIL;
    const HRESULT attached = m_pLadder->AttachClimbingUnit(crid);
    m_pLadder->StartLogic();
    CBattleUnit* unit = TowerUnitOf(crid);
    if (auto* human = dynamic_cast<CHuman*>(unit); human && human->IsLiving()) human->HumanAction_Climbing_Start(1, 0);
    return attached;
}

HRESULT CBldTower::DetachGarrisoningUnit(DWORD crid)
{
    const HRESULT hr = CBldMartial::DetachGarrisoningUnit(crid);
    if (FAILED(hr)) return hr;
    return m_pLadder ? m_pLadder->DetachClimbingUnit(crid) : E_FAIL;
}

CBattleUnit* CBldTower::FirstGarrisonUnit() const
{
    for (DWORD i = 0; i < GetGarrisonUnitArrayLenth(); ++i)
    {
        const DWORD crid = GetGarrisonUnitCRID(i);
        if (crid != 0xFFFFFFFFu) return TowerUnitOf(crid);
    }
    return nullptr;
}

int CBldTower::IsArrivedTarget(int up)
{
    if (GetNumGarrisonUnits() == 0 || !m_pGameMap) return 0;
    CBattleUnit* unit = FirstGarrisonUnit();
    if (!unit || !unit->IsLiving()) return 0;
    if (up)
    {
        if (m_ExportPlaces.empty()) return 0;
        const D3DXVECTOR3* centre = GetCenterPos();
        const float goal = m_pGameMap->GetAltitude(centre->x, centre->z, 0) + m_ExportPlaces[0].y;
        if (unit->GetPos()->y < goal) return 0;
        m_vTopPos = *unit->GetPos();
        const D3DXVECTOR3 top(centre->x, goal, centre->z);
        unit->PushTo_NoBound(&top, 1, 0);
        return 1;
    }
    float x = 0.0f, z = 0.0f, angle = 0.0f;
    if (!GetEntryPos(&x, &z, &angle)) return 0;
    if (unit->GetPos()->y > m_pGameMap->GetAltitude(x, z, 0)) return 0;
    unit->PushTo(angle, 0.0f);
    return 1;
}

void CBldTower::MakeTowerCar()
{
    auto* car = dynamic_cast<CTowerCar*>(NewSiegeEngineFor(1302, *this));
    if (!car) return;
    car->AdoptBldTower(this);
    m_pTowerCar = car;
    m_bOwnsCar = 1;
}

HRESULT CBldTower::LogicFrame()
{
    const HRESULT hr = CBldMartial::LogicFrame();
    if (FAILED(hr)) return hr;
    if (!m_pTowerCar) MakeTowerCar();
    if (!m_pLadder) return hr;
    if (!m_bReleasing)
    {
        if (m_pLadder->IsStopped()) return hr;
        if (IsArrivedTarget(1))
        {
            if (auto* human = dynamic_cast<CHuman*>(FirstGarrisonUnit())) human->HumanAction_Climbing_Stop();
            m_pLadder->StopLogic();
        }
        m_pLadder->LogicFrame();
        return hr;
    }
    if (IsArrivedTarget(0))
    {
        if (CBattleUnit* unit = FirstGarrisonUnit())
        {
            if (auto* human = dynamic_cast<CHuman*>(unit)) human->HumanAction_Climbing_Stop();
            unit->EndGarrisoning();
            DetachGarrisoningUnit(unit->GetCRID());
        }
        Expanding();
        if (m_pTowerCar && m_SavedCmd.m_dwCmdID != 0)
        {
            SGameCommand saved = m_SavedCmd;
            CCmdCenter::FilterCmdDefault(m_pTowerCar->GetCRID(), saved);
        }
        m_pLadder->StopLogic();
        m_bReleasing = 0;
    }
    m_pLadder->LogicFrame();
    return hr;
}

void CBldTower::ReleaseUnit()
{
    if (m_bReleasing) return;
    if (GetNumGarrisonUnits() == 0)
    {
        Expanding();
        return;
    }
    m_bReleasing = 1;
    CBattleUnit* unit = FirstGarrisonUnit();
    if (auto* human = dynamic_cast<CHuman*>(unit)) human->HumanAction_Climbing_Start(1, 0);
    if (unit) unit->SetPos(&m_vTopPos, 1);
    if (m_pLadder)
    {
        const D3DXVECTOR3 step = m_pLadder->GetStep();
        m_pLadder->SetStep(D3DXVECTOR3(-step.x, -step.y, -step.z));
        m_pLadder->StartLogic();
    }
}

HRESULT CBldTower::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    if (cmd.m_dwCmdID == kTowerMoveCmd || cmd.m_dwCmdID == kTowerFoldCmd)
    {
        TerminateCurrentCachedCmd();
        ReleaseUnit();
        if (cmd.m_dwCmdID == kTowerMoveCmd) m_SavedCmd = cmd;
    }
    return 0;
}

void CBldTower::Expanding()
{
    if (!m_pTowerCar) return;
    CTowerCar* car = m_pTowerCar;
    car->InShrinking(1);
    car->SetLiving(1);
    car->SetHP(GetHP());
    car->SetPos(GetPos(), 1);
    car->SetRooted(0);
    if (CScene* scene = GetScene())
    {
        scene->AttachObj(car->GetCRID(), kTowerAttachState);
        scene->DetachObj(GetCRID());
    }
    car->Expand(0, 0, 0, car->GetDir(), nullptr, nullptr);
}

HRESULT CBldTower::GetDie(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    if (CBattleUnit* unit = FirstGarrisonUnit(); unit && unit->IsLiving()) unit->Die(kTowerKillMode, 3);
    // Nobody is brought down any more; the car stays where it is.
    m_bReleasing = 0;
    if (m_pLadder) m_pLadder->StopLogic();
    return CBldMartial::Die(mode, kind);
}

HRESULT CBldTower::Die(ENUM_UNITDEATHMODE, uint8_t)
{
    // The car dies again in the scene and takes the tower with it; the flag keeps the two
    // from calling each other for ever.
    if (m_pScene && m_pTowerCar && !m_bDying)
    {
        m_bDying = 1;
        m_pTowerCar->SetLiving(1);
        m_pScene->AttachObj(m_pTowerCar->GetCRID(), kTowerAttachState);
        m_pTowerCar->Die(kTowerKillMode, 3);
        m_bDying = 0;
        if (IsDead()) return S_OK;
    }
    return GetDie(kTowerKillMode, 3);
}

int CBldTower::GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target)
{
    if (!m_pGameMap || !unit || !unit->GetCurrentMU()) return CBldMartial::GetFallPara(unit, angle, dir, target);
    const float d = unit->GetDir();
    const D3DXVECTOR3 v(0.5f * std::sin(d), 0.1f, 0.5f * std::cos(d));
    if (angle) *angle = m_pLadder && !m_pLadder->IsStopped() ? -d : d;
    if (dir) *dir = v;
    if (target)
    {
        *target = *unit->GetPos() + v * 2.0f;
        target->y += 1.0f;
    }
    return 1;
}

void CBldTower::Serialize(CBXArchive& ar)
{
    CBldMartial::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << static_cast<int32_t>(m_EntryPlaces.size())
           << static_cast<int32_t>(m_ExportPlaces.size()) << m_bReleasing;
        m_SavedCmd.Serialize(ar);
        CLadder empty;
        (m_pLadder ? *m_pLadder : empty).Serialize(ar);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version >= 2)
    {
        // The places come from form 0 when the tower is put on the map; the recorded counts
        // are not trusted to size them.
        int32_t entries = 0, exports = 0, releasing = 0;
        ar >> entries >> exports >> releasing;
        SGameCommand saved;
        saved.Serialize(ar);
        m_bReleasing = releasing;
        m_SavedCmd = saved;
    }
    if (version >= 3)
    {
        if (!m_pLadder)
        {
            m_pLadder = std::make_unique<CLadder>();
            m_pLadder->Build();
        }
        m_pLadder->Serialize(ar);
    }
}
