#include <cmath>

#include "brelix/BXArchive.h"
#include "brelix/PointerArray.h"
#include "objects/battle/Human.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "vantor/Plane.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kLadderMoveCmd = 112;
// rand() scaled to 0 .. 0.8.
constexpr float kDemiseSpread = 0.000024414807f;
// Neighbour units a unit leaving the ladder may go to, in the order they are looked at.
constexpr int kDemiseNeighbours[8][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
constexpr uint16_t kWalkLevelBits = 0x3FF;
constexpr DWORD kLadderFoldCmd = 174;
constexpr ECurrentState kLadderAttachState = static_cast<ECurrentState>(2);
constexpr ENUM_UNITDEATHMODE kLadderKillMode = static_cast<ENUM_UNITDEATHMODE>(0);
// Climbers leave the top this far above the ground under the exit.
constexpr float kLadderTopLift = 6.7f;

CBattleUnit* LadderUnitOf(DWORD crid)
{
    return dynamic_cast<CBattleUnit*>(g_CRTable.GetSafeCmdReceiver(crid));
}

// The first object of the kinds found in one map unit, and how many were found.
CSceneObj* FirstObjInMapUnit(CGameMap* map, int x, int z, uint32_t kinds)
{
    if (!map) return nullptr;
    const VANTORRECT2 rect(static_cast<float>(x), static_cast<float>(z + 1), static_cast<float>(x + 1),
                           static_cast<float>(z));
    SSearchUnitPara para;
    para.InitByRect(&rect);
    para.m_dwObjTypeMask = kinds;
    if (map->SearchUnits(&para) == 0) return nullptr;
    CPointerArray& found = map->GetSearchUnitResultList();
    return found.GetNumber() > 0 ? static_cast<CSceneObj*>(found[0]) : nullptr;
}
}  // namespace

void FillSiegeBuildingMoveCommand(SDefaultCommand& cmd, const SFillDefaultCmdPara& para, DWORD executorCRID)
{
    cmd.m_dwCmdID = kLadderMoveCmd;
    cmd.SetParamFloat(0, para.fGroundX);
    cmd.SetParamFloat(1, para.fGroundY);
    cmd.m_dwParam[2] = 0;
    cmd.m_dwParam[3] = 0;
    cmd.m_dwExecutorCRID = executorCRID;
}

int CBldLadder::s_nEntryToggle = 1;

CBldLadder::CBldLadder()
{
    m_nObjType = 203;
}

CBldLadder::~CBldLadder() = default;

HRESULT CBldLadder::Build()
{
    const HRESULT hr = CBldMartial::Build();
    if (FAILED(hr)) return hr;
    m_EntryPlaces.clear();
    m_ExportPlaces.clear();
    m_ExportMapPlaces.clear();
    for (auto& ladder : m_pLadders)
    {
        ladder = std::make_unique<CLadder>();
        ladder->Build();
    }
    m_SavedCmd.m_dwCmdID = 0;
    return Init(nullptr);
}

void CBldLadder::Release()
{
    if (m_bOwnsCar && m_pLadderCar)
    {
        m_pLadderCar->SetBldLadder(nullptr);
        FreeSiegeObj(m_pLadderCar);
    }
    m_pLadderCar = nullptr;
    m_bOwnsCar = 0;
    for (auto& ladder : m_pLadders) ladder.reset();
    m_EntryPlaces.clear();
    m_ExportPlaces.clear();
    m_ExportMapPlaces.clear();
    CBldMartial::Release();
}

HRESULT CBldLadder::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    FillSiegeBuildingMoveCommand(cmd, para, GetCRID());
    return 0;
}

HRESULT CBldLadder::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    if (cmd.m_dwCmdID == kLadderMoveCmd || cmd.m_dwCmdID == kLadderFoldCmd)
    {
        TerminateCurrentCachedCmd();
        Expanding();
        if (cmd.m_dwCmdID == kLadderMoveCmd) m_SavedCmd = cmd;
    }
    return 0;
}

void CBldLadder::Expanding()
{
    if (GetNumGarrisonUnits() > 0 || !m_pLadderCar) return;
    CLadderCar* car = m_pLadderCar;
    car->InShrinking(1);
    car->SetLiving(1);
    car->SetHP(GetHP());
    car->SetRooted(0);
    if (CScene* scene = GetScene())
    {
        scene->AttachObj(car->GetCRID(), kLadderAttachState);
        scene->DetachObj(GetCRID());
    }
    car->Expand(0, 0, 0, car->GetDir(), nullptr, nullptr);
}

void CBldLadder::MakeLadderCar()
{
    auto* car = dynamic_cast<CLadderCar*>(NewSiegeEngineFor(1301, *this));
    if (!car) return;
    car->AdoptBldLadder(this);
    m_pLadderCar = car;
    m_bOwnsCar = 1;
}

int CBldLadder::IsBelongBuildingFine() const
{
    if (m_dwBelongBuilding == 0xFFFFFFFFu) return 1;
    const auto* owner = dynamic_cast<const CSceneObj*>(g_CRTable.GetSafeCmdReceiver(m_dwBelongBuilding));
    return owner && owner->IsLiving() ? 1 : 0;
}

HRESULT CBldLadder::LogicFrame()
{
    const HRESULT hr = CBldMartial::LogicFrame();
    if (FAILED(hr)) return hr;
    if (!m_pLadderCar) MakeLadderCar();
    if (!IsBelongBuildingFine())
    {
        Die(kLadderKillMode, 3);
        return hr;
    }
    for (int i = 0; i < 2; ++i)
    {
        CLadder* ladder = m_pLadders[i].get();
        if (!ladder || ladder->IsStopped()) continue;
        if (!IsArrivedTarget(i))
        {
            ladder->LogicFrame();
            continue;
        }
        CBattleUnit* head = LadderUnitOf(ladder->GetUnitByIndex(0));
        if (head && head->IsLiving())
        {
            head->EndGarrisoning();
            if (auto* human = dynamic_cast<CHuman*>(head)) human->HumanAction_Climbing_Stop();
            DetachGarrisoningUnit(head->GetCRID());
        }
        if (ladder->GetNumClimbers() == 0) ladder->StopLogic();
    }
    return hr;
}

DWORD CBldLadder::HaveSomeBody()
{
    for (const SMapUnitPos& entry : m_EntryPlaces)
        if (CSceneObj* obj = FirstObjInMapUnit(m_pGameMap, entry.x, entry.z, kEntrySearchMask)) return obj->GetCRID();
    return 0xFFFFFFFFu;
}

int CBldLadder::DetectEnemy(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_ExportPlaces.size()) return 0;
    const D3DXVECTOR3& exit = m_ExportPlaces[static_cast<size_t>(i)];
    CSceneObj* found = FirstObjInMapUnit(m_pGameMap, FloorToInt(exit.x), FloorToInt(exit.z), kExitSearchMask);
    if (!found) return 0;
    CLadder* ladder = GetLadder(i);
    CBattleUnit* head = ladder ? LadderUnitOf(ladder->GetUnitByIndex(0)) : nullptr;
    return head && head->IsLiving() && found != head ? 1 : 0;
}

int CBldLadder::IsArrivedTarget(int i)
{
    CLadder* ladder = GetLadder(i);
    if (GetNumGarrisonUnits() == 0 || !ladder || !m_pGameMap || static_cast<size_t>(i) >= m_ExportPlaces.size())
        return 0;
    const D3DXVECTOR3 exit = m_ExportPlaces[static_cast<size_t>(i)];
    const float ground = m_pGameMap->GetAltitude(exit.x, exit.z, 0);
    const float top = ground + exit.y - 0.1f;
    for (int k = 0; k < ladder->GetNumClimbers(); ++k)
    {
        CBattleUnit* unit = LadderUnitOf(ladder->GetUnitByIndex(k));
        if (!unit || !unit->IsLiving()) break;
        if (unit->GetPos()->y < top) continue;
        if (DetectEnemy(i))
        {
            // Somebody holds the exit: wait on it.
            auto* human = dynamic_cast<CHuman*>(unit);
            if (!human || !human->HumanAction_Climbing_IsPaused())
            {
                const SMapUnitPos& at = m_ExportMapPlaces[static_cast<size_t>(i)];
                const D3DXVECTOR3 wait(static_cast<float>(at.x) + 0.5f, ground + exit.y,
                                       static_cast<float>(at.z) + 0.5f);
                unit->PushTo_NoBound(&wait, 1, 0);
                if (human) human->HumanAction_Climbing_Pause(1);
            }
            return 0;
        }
        unit->SetNoBound(0);
        const D3DXVECTOR3 off(exit.x, ground + kLadderTopLift, exit.z);
        unit->PushTo_NoBound(&off, 1, 0);
        return 1;
    }
    return 0;
}

HRESULT CBldLadder::AttachGarrisoningUnit(DWORD crid)
{
    const HRESULT hr = CBldMartial::AttachGarrisoningUnit(crid);
    if (FAILED(hr)) return hr;
    CBattleUnit* unit = LadderUnitOf(crid);
    if (!m_pLadders[0] || !m_pLadders[1] || !unit) return E_FAIL;
    int i =
        m_EntryPlaces.size() > 1 && unit->GetMapPosX() == m_EntryPlaces[1].x && unit->GetMapPosZ() == m_EntryPlaces[1].z
            ? 1
            : 0;
    const int n = m_pLadders[i]->GetNumClimbers();
    if (n > 3 || m_pLadders[i]->IsCongest(unit->GetPos()->y, n - 1)) i ^= 1;
    m_pLadders[i]->AttachClimbingUnit(crid);
    m_pLadders[i]->StartLogic();
    if (static_cast<size_t>(i) < m_EntryPlaces.size())
    {
        float x = static_cast<float>(m_EntryPlaces[static_cast<size_t>(i)].x) + 0.5f;
        float z = static_cast<float>(m_EntryPlaces[static_cast<size_t>(i)].z) + 0.5f;
        float angle = 0.0f;
        GetEntryPosInternal(i, &x, &z, &angle);
        unit->SetPos(x, unit->GetPos()->y, z, 1);
        unit->SetDir(angle, 1);
    }
    if (auto* human = dynamic_cast<CHuman*>(unit)) human->HumanAction_Climbing_Start(1, 0);
    return S_OK;
}

HRESULT CBldLadder::DetachGarrisoningUnit(DWORD crid)
{
    const HRESULT hr = CBldMartial::DetachGarrisoningUnit(crid);
    if (FAILED(hr)) return hr;
    if (!m_pLadders[0] || !m_pLadders[1]) return S_OK;
    for (auto& ladder : m_pLadders)
        if (SUCCEEDED(ladder->DetachClimbingUnit(crid))) break;
    if (CBattleUnit* unit = LadderUnitOf(crid))
    {
        unit->PushTo(unit->GetDir(), 0.01f);
        TryDemisePosition(unit);
    }
    return S_OK;
}

HRESULT CBldLadder::GetDie(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    for (auto& ladder : m_pLadders)
    {
        if (!ladder) continue;
        // Copied first: a dying climber may leave the ladder.
        DWORD climbers[CLadder::kMaxClimbers];
        const int n = ladder->GetNumClimbers();
        for (int k = 0; k < n; ++k) climbers[k] = ladder->GetUnitByIndex(k);
        for (int k = 0; k < n; ++k)
            if (CBattleUnit* unit = LadderUnitOf(climbers[k]); unit && unit->IsLiving()) unit->Die(kLadderKillMode, 3);
    }
    return CBldMartial::Die(mode, kind);
}

HRESULT CBldLadder::Die(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    // The car dies again in the scene and takes the building with it; the flag keeps the two
    // from calling each other for ever.
    if (m_pScene && m_pLadderCar && !m_bDying)
    {
        m_bDying = 1;
        m_pLadderCar->SetLiving(1);
        m_pScene->AttachObj(m_pLadderCar->GetCRID(), kLadderAttachState);
        m_pLadderCar->Die(kLadderKillMode, 3);
        m_bDying = 0;
    }
    if (IsLiving()) return GetDie(mode, kind);
    return S_OK;
}

int CBldLadder::GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target)
{
    if (!m_pGameMap || !unit || !unit->GetCurrentMU()) return CBldMartial::GetFallPara(unit, angle, dir, target);
    const float d = unit->GetDir();
    const float r = static_cast<float>(msvc_rand());
    const D3DXVECTOR3 v(-0.6f * std::sin(d), 0.1f, -0.6f * std::cos(d));
    if (angle) *angle = (r * 9.5876727e-05f + 1.5707964f) * 3.1415927f + d;
    if (dir) *dir = v;
    if (target)
    {
        *target = *unit->GetPos() + v * 3.0f;
        target->y += 1.0f;
    }
    return 1;
}

const SGridObjForm* CBldLadder::FormZero() const
{
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    const DWORD id = GetFormID(0);
    return lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
}

void CBldLadder::InitPosition()
{
    size_t entries = 0, exports = 0;
    if (const SGridObjForm* form = FormZero())
        for (DWORD i = 0; i < form->GetNumTags(); ++i)
        {
            const SMapUnitTAG* tag = const_cast<SGridObjForm*>(form)->GetTag(i);
            entries += tag->IsLadderEntry() ? 1 : 0;
            exports += tag->IsLadderExport() ? 1 : 0;
        }
    m_EntryPlaces.assign(entries, SMapUnitPos());
    m_ExportMapPlaces.assign(exports, SMapUnitPos());
    m_ExportPlaces.assign(exports, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

HRESULT CBldLadder::PutToMap(CGameMap* map, ECurrentState state)
{
    const HRESULT hr = CBldMartial::PutToMap(map, state);
    if (FAILED(hr)) return hr;
    InitPosition();
    const SGridObjForm* form = FormZero();
    size_t entry = 0, exp = 0;
    const int dir = static_cast<int>(m_eGridDir);
    for (DWORD i = 0; form && i < form->GetNumTags(); ++i)
    {
        const SMapUnitTAG* tag = const_cast<SGridObjForm*>(form)->GetTag(i);
        int mx = 0, mz = 0;
        if (tag->IsLadderEntry() && entry < m_EntryPlaces.size())
        {
            MUTAG_TagPosToMapPos(mx, mz, tag->x, tag->y, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
            m_EntryPlaces[entry].x = mx;
            m_EntryPlaces[entry++].z = mz;
        }
        if (tag->IsLadderExport() && exp < m_ExportPlaces.size())
        {
            MUTAG_TagPosToMapPos(mx, mz, tag->x, tag->y, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
            m_ExportMapPlaces[exp].x = mx;
            m_ExportMapPlaces[exp].z = mz;
            m_ExportPlaces[exp++] =
                D3DXVECTOR3(static_cast<float>(mx) + 1.0f, tag->GetAltitude(0.0f, 0.0f), static_cast<float>(mz) + 1.0f);
        }
    }
    static const D3DXVECTOR3 kSteps[4] = {
        {0.0f, 0.06f, 0.024f}, {0.024f, 0.06f, 0.0f}, {0.0f, 0.06f, -0.024f}, {-0.024f, 0.06f, 0.0f}};
    static const float kExportShift[4][2] = {{0.0f, 0.01f}, {0.01f, -0.5f}, {-1.01f, -1.5f}, {-1.01f, -0.5f}};
    for (D3DXVECTOR3& place : m_ExportPlaces)
    {
        place.x += kExportShift[dir & 3][0];
        place.z += kExportShift[dir & 3][1];
    }
    for (auto& ladder : m_pLadders)
        if (ladder)
        {
            ladder->SetStep(kSteps[dir & 3]);
            ladder->StopLogic();
        }
    return hr;
}

void CBldLadder::GetEntryPosInternal(int i, float* x, float* z, float* angle) const
{
    const bool second = i == 1;
    switch (m_eGridDir)
    {
        case GRIDOBJ_DIR_1:
            *x += 0.8f;
            *z += second ? 0.25f : -0.4f;
            break;
        case GRIDOBJ_DIR_2:
            *z -= 0.8f;
            *x += second ? 0.3f : -0.2f;
            break;
        case GRIDOBJ_DIR_3:
            *x -= 0.8f;
            *z += second ? -0.25f : 0.22f;
            break;
        default:
            *z += 0.8f;
            *x += second ? -0.3f : 0.2f;
            break;
    }
    *angle = GridDirToAngle(m_eGridDir);
}

int CBldLadder::GetEntryPos(float* x, float* z, float* angle)
{
    if (m_EntryPlaces.empty() || !m_pLadders[0] || !m_pLadders[1]) return 0;
    if (!x || !z || !angle) return m_pLadders[0]->GetNumClimbers() < 4 || m_pLadders[1]->GetNumClimbers() <= 3 ? 1 : 0;
    s_nEntryToggle ^= 1;
    int i = s_nEntryToggle;
    const int other = i ^ 1;
    if (m_pLadders[i]->GetNumClimbers() > 0 && m_pLadders[other]->GetNumClimbers() == 0)
    {
        i = other;
        s_nEntryToggle = i;
    }
    // A building of one entry place has one way up.
    if (static_cast<size_t>(i) >= m_EntryPlaces.size()) i = 0;
    *x = static_cast<float>(m_EntryPlaces[static_cast<size_t>(i)].x) + 0.5f;
    *z = static_cast<float>(m_EntryPlaces[static_cast<size_t>(i)].z) + 0.5f;
    GetEntryPosInternal(i, x, z, angle);
    return 1;
}

int CBldLadder::CanEnterToMe(CBattleUnit* unit)
{
    if (!unit || !m_pLadders[0] || !m_pLadders[1]) return 0;
    const int n0 = m_pLadders[0]->GetNumClimbers(), n1 = m_pLadders[1]->GetNumClimbers();
    if (n0 == 0 || n1 == 0) return 1;
    if (n0 > 3 && n1 > 3) return 0;
    for (const auto& ladder : m_pLadders)
    {
        const int n = ladder->GetNumClimbers();
        if (n >= 1 && n <= 3 && !ladder->IsCongest(unit->GetPos()->y, n - 1)) return 1;
    }
    return 0;
}

int CBldLadder::TryDemisePosition(CBattleUnit* unit)
{
    if (!unit || !unit->GetCurrentMU() || !m_pGameMap) return 0;
    const SMapUnitEx* here = unit->GetCurrentMU();
    const int ux = unit->GetMapPosX(), uz = unit->GetMapPosZ();
    int fx[8], fz[8];
    int n = 0;
    for (const auto& d : kDemiseNeighbours)
    {
        // Only units of the map: a unit on the edge has fewer neighbours.
        const SMapUnitEx* nb = m_pGameMap->GetSafeMU(ux + d[0], uz + d[1]);
        if (!nb || !(nb->GetFlag() & here->GetFlag() & kWalkLevelBits)) continue;
        if (!nb->IsPassFiatToMe(static_cast<uint32_t>(unit->GetMoveMode()))) continue;
        fx[n] = ux + d[0];
        fz[n++] = uz + d[1];
    }
    if (n == 0) return 0;
    const int pick = RandIntBetween(0, n - 1);
    const float sx = static_cast<float>(RandIntBetween(-1, 1));
    const float rx = static_cast<float>(msvc_rand()) * kDemiseSpread;
    const float sz = static_cast<float>(RandIntBetween(-1, 1));
    const float rz = static_cast<float>(msvc_rand()) * kDemiseSpread;
    SGameCommand cmd;
    cmd.m_dwCmdID = kLadderMoveCmd;
    cmd.SetParamFloat(0, static_cast<float>(fx[pick]) + 0.5f + sx * (rx + 0.1f));
    cmd.SetParamFloat(1, static_cast<float>(fz[pick]) + 0.5f + sz * (rz + 0.1f));
    cmd.SetParamFloat(2, -1.0f);
    CCmdCenter::FilterCmdDefault(unit->GetCRID(), cmd);
    return 1;
}

void CBldLadder::Serialize(CBXArchive& ar)
{
    CBldMartial::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << static_cast<int32_t>(m_EntryPlaces.size())
           << static_cast<int32_t>(m_ExportPlaces.size());
        m_SavedCmd.Serialize(ar);
        for (auto& ladder : m_pLadders)
        {
            CLadder empty;
            (ladder ? *ladder : empty).Serialize(ar);
        }
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version >= 2)
    {
        // The places come from form 0 when the building is put on the map; the recorded
        // counts are not trusted to size them.
        int32_t entries = 0, exports = 0;
        ar >> entries >> exports;
        SGameCommand saved;
        saved.Serialize(ar);
        m_SavedCmd = saved;
    }
    if (version >= 3)
        for (auto& ladder : m_pLadders)
        {
            if (!ladder)
            {
                ladder = std::make_unique<CLadder>();
                ladder->Build();
            }
            ladder->Serialize(ar);
        }
}
