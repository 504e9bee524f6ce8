#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/SiegeBuildings.h"
#include "system/command/CmdCenter.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/GameMap.h"
#include "system/scene/GridObjFormLib.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kLadderMoveCmd = 112;
// rand() scaled to 0 .. 0.8.
constexpr float kDemiseSpread = 0.000024414807f;
// Neighbour units a unit leaving the ladder may go to, in the order they are looked at.
constexpr int kDemiseNeighbours[8][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
constexpr uint16_t kWalkLevelBits = 0x3FF;
}  // namespace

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
    for (auto& ladder : m_pLadders) ladder.reset();
    m_EntryPlaces.clear();
    m_ExportPlaces.clear();
    m_ExportMapPlaces.clear();
    CBldMartial::Release();
}

HRESULT CBldLadder::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    cmd.m_dwCmdID = kLadderMoveCmd;
    cmd.SetParamFloat(0, para.fGroundX);
    cmd.SetParamFloat(1, para.fGroundY);
    cmd.m_dwParam[2] = 0;
    cmd.m_dwParam[3] = 0;
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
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
