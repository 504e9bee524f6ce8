#include "objects/siege/FireMng.h"

#include <algorithm>

#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/GridObj.h"
#include "objects/world/Fire.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/CRIDTable.h"
#include "system/core/MathFunctions.h"
#include "system/scene/GridObjFormLib.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
// The receiver of the CRID when it is a fire object.
CSceneObj* FireOfCRID(DWORD crid)
{
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
    return obj && obj->GetObjType() == CFireMng::kFireObjType ? obj : nullptr;
}
}  // namespace

CFireMng::~CFireMng()
{
    if (m_bBuilt) Release();
}

void CFireMng::Empty()
{
    m_Crids.clear();
    m_Points.clear();
    m_dwCapacity = 0;
    m_dwLiving = 0;
    m_fCountdown = 10.0f;
}

HRESULT CFireMng::Build(DWORD capacity)
{
    if (m_bBuilt) Empty();
    m_Crids.assign(capacity, 0xFFFFFFFFu);
    m_dwCapacity = capacity;
    m_dwLiving = 0;
    m_fCountdown = 0.0f;
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CFireMng::Build(CGridObj* grid)
{
    if (m_bBuilt) Empty();
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    const DWORD id = grid ? grid->GetFormID(0) : 0xFFFFFFFFu;
    SGridObjForm* form = lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
    if (!form || !grid->GetGameMap()) return E_FAIL;
    const int n = form->GetNumCustomPoses(kFirePointTag);
    m_dwCapacity = static_cast<uint32_t>(std::max(n, 0));
    m_Crids.assign(m_dwCapacity, 0xFFFFFFFFu);
    m_Points.assign(m_dwCapacity, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    DWORD place = 0;
    for (const SMapUnitTAG* tag = form->GetFirstCustomTAG(kFirePointTag); tag && place < m_dwCapacity;
         tag = form->GetNextCustomTAG(kFirePointTag), ++place)
    {
        int x = 0, z = 0;
        MUTAG_TagPosToMapPos(x, z, tag->x, tag->y, tag->w, tag->h, grid->GetGridObjDir(), 0, 0);
        const float low = std::min(tag->baseAltitude, tag->topAltitude);
        m_Points[place] =
            D3DXVECTOR3(static_cast<float>(x) + 0.5f, low, static_cast<float>(z) + 0.5f) + *grid->GetPos();
    }
    m_dwLiving = 0;
    m_fCountdown = 0.0f;
    m_bBuilt = 1;
    return S_OK;
}

void CFireMng::Release()
{
    Empty();
    m_bBuilt = 0;
}

void CFireMng::Logic()
{
    for (uint32_t& crid : m_Crids)
    {
        if (crid == 0xFFFFFFFFu) continue;
        const CSceneObj* fire = GetSceneObjByCRID(crid);
        if (fire && !fire->IsDead()) continue;
        crid = 0xFFFFFFFFu;
        if (m_dwLiving) --m_dwLiving;
    }
}

int CFireMng::CheckNeedBirthFire()
{
    Logic();
    if (m_dwLiving >= m_dwCapacity) return 0;
    m_fCountdown -= GetClockLogicElapsedTime();
    if (m_fCountdown >= 0.0f) return 0;
    m_fCountdown = 1.0f + static_cast<float>(msvc_rand()) * 0.00009155553f;
    return 1;
}

HRESULT CFireMng::RegistFire(DWORD crid)
{
    if (m_dwCapacity == 0 || m_Crids.empty()) return E_FAIL;
    CSceneObj* fire = nullptr;
    if (!m_Points.empty())
    {
        fire = FireOfCRID(crid);
        if (!fire) return E_FAIL;
    }
    const auto it = std::find(m_Crids.begin(), m_Crids.end(), 0xFFFFFFFFu);
    if (it == m_Crids.end()) return E_FAIL;
    *it = crid;
    if (fire)
    {
        const size_t place = static_cast<size_t>(it - m_Crids.begin());
        if (place < m_Points.size())
        {
            if (auto* burning = dynamic_cast<CFire*>(fire))
                burning->MoveTo(&m_Points[place]);
            else
                fire->SetPos(&m_Points[place], 1);
        }
    }
    ++m_dwLiving;
    return S_OK;
}

void CFireMng::Extinguish()
{
    for (uint32_t crid : m_Crids)
        if (crid != 0xFFFFFFFFu)
            if (CSceneObj* fire = FireOfCRID(crid)) fire->Die(static_cast<ENUM_UNITDEATHMODE>(0), 3);
}

void CFireMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_dwCapacity << m_dwLiving;
        for (uint32_t i = 0; i < m_dwCapacity; ++i)
        {
            const D3DXVECTOR3 p = i < m_Points.size() ? m_Points[i] : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
            ar << GetFireCRID(i) << p.x << p.y << p.z;
        }
        ar << m_fCountdown;
        return;
    }
    uint32_t version = 0, capacity = 0, living = 0;
    ar >> version >> capacity >> living;
    // The places are read one by one: a count larger than the record's bytes ends at the
    // record's end instead of sizing the arrays.
    std::vector<uint32_t> crids;
    std::vector<D3DXVECTOR3> points;
    crids.reserve(std::min<uint32_t>(capacity, 1024));
    points.reserve(std::min<uint32_t>(capacity, 1024));
    for (uint32_t i = 0; i < capacity; ++i)
    {
        uint32_t crid = 0;
        D3DXVECTOR3 p;
        ar >> crid >> p.x >> p.y >> p.z;
        crids.push_back(crid);
        points.push_back(p);
    }
    float countdown = 0.0f;
    ar >> countdown;
    m_Crids.swap(crids);
    m_Points.swap(points);
    m_dwCapacity = capacity;
    m_dwLiving = std::min(living, capacity);
    m_fCountdown = countdown;
}
