#include "ai/BrainNPCUnit.h"

#include "base/log/ErrorReport.h"
#include "objects/battle/Monster.h"
#include "objects/battle/NPC.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObject.h"
#include "system/command/GameCommand.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapUnit.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "win32/crt.h"

namespace
{
constexpr int kNpcThinkProgress = 0;
constexpr int kNpcAttrThinkInterval = 111;
constexpr DWORD kNpcMoveCmd = 112;
constexpr int kNpcMaxMoveFailures = 8;
constexpr int kNpcRandTries = 32;
constexpr float kNpcMapBorder = 0.5f;

float NpcClampCoord(float v, float lo, float hi)
{
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// A random offset in [-outer, -inner] or (inner, outer].
float NpcRandOffset(float inner, float outer)
{
    const float span = outer - inner;
    float d = static_cast<float>(msvc_rand()) * 2.0f * span / 32767.0f - span;
    return d > 0.0f ? d + inner : d - inner;
}
}  // namespace

CBrainNPCUnit::CBrainNPCUnit(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainUnit(pBody, bActived, fIQ)
{
    if (CNPC* npc = GetNPC()) npc->SwitchRunState(0);
    m_fThinkInterval = ReadThinkInterval();
}

float CBrainNPCUnit::ReadThinkInterval() const
{
    const CDynamicObj* obj = GetObj();
    const CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    return kv ? kv->GetFloat(kNpcAttrThinkInterval) : 2.5f;
}

HRESULT CBrainNPCUnit::OnInitThinkProgress()
{
    return AddThinkProgress(kNpcThinkProgress, m_fThinkInterval, 1);
}

CAIPossibility CBrainNPCUnit::OnThinkProgressing(int kind)
{
    if (kind != kNpcThinkProgress) return CBrainUnit::OnThinkProgressing(kind);
    PassReturnTimer(m_fThinkInterval);
    if (m_bHoldPos) return CAIPossibility(-2.0f);
    return ThinkProgressing_FollowTravelPoint(0);
}

CAIPossibility CBrainNPCUnit::OnEventProgressing(SAIEvent* pEvent)
{
    if (pEvent && pEvent->m_nKind == 4)
    {
        m_pTravelArea = nullptr;
        m_fReturnTimer = -1.0f;
        CalcBemusementTime();
        m_dwTravelPointIndex = pEvent->m_dwParam[1];
        return CAIPossibility(-2.0f);
    }
    if (pEvent && pEvent->m_nKind == 6)
    {
        if (const CDynamicObj* obj = GetObj())
        {
            m_HomePos.x = obj->GetPos()->x;
            m_HomePos.z = obj->GetPos()->z;
        }
    }
    return CBrainUnit::OnEventProgressing(pEvent);
}

CFuncNPC* CBrainNPCUnit::GetUnit() const
{
    return dynamic_cast<CFuncNPC*>(GetBody());
}

CNPC* CBrainNPCUnit::GetNPC() const
{
    return dynamic_cast<CNPC*>(GetBody());
}

int CBrainNPCUnit::IsOnPointRoute() const
{
    return m_pTravelArea && m_pTravelArea->GetType() == TRAVELAREA_TYPE_POINT ? 1 : 0;
}

const VANTORPOINT2& CBrainNPCUnit::GetHoldPos() const
{
    return IsOnPointRoute() ? m_NextDest : m_HomePos;
}

int CBrainNPCUnit::DiceTurnBack()
{
    const CDynamicObj* obj = GetObj();
    const CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    if (!gFormulaParaSet.DiceNpcTurnBack(kv ? kv->GetInt(123) : -1)) return 0;
    m_bForward = m_bForward ? 0 : 1;
    return 1;
}

void CBrainNPCUnit::CalcBemusementTime()
{
    const CDynamicObj* obj = GetObj();
    const CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    m_fBemusementTime = gFormulaParaSet.CalcNpcBemusementTime(kv ? kv->GetInt(124) : -1);
}

void CBrainNPCUnit::ResolveTravelArea()
{
    m_NextDest = m_HomePos;
    m_bRandTravel = 1;
    m_bHoldPos = 0;
    const CNPC* npc = GetNPC();
    if (!npc || npc->GetTravelAreaID() < 0) return;
    CScene* scene = npc->GetScene();
    if (!scene) return;
    CTravelAreaMng* mng = nullptr;
    if (npc->GetObjType() == 1153)
    {
        if (const auto* client = dynamic_cast<const CClientScene*>(scene)) mng = client->GetClientNPCTravelAreaMng();
    }
    else
    {
        mng = scene->GetTravelAreaMng();
    }
    if (!mng) return;
    STravelArea* area = mng->GetTravelArea(npc->GetTravelAreaID());
    if (!area || area->GetNumPoints() < 1) return;
    m_pTravelArea = area;
    m_bRandTravel = area->GetType() == TRAVELAREA_TYPE_BIRTH_RANGE ? 1 : 0;
    m_bHoldPos = 0;
}

CAIPossibility CBrainNPCUnit::ThinkProgressing_FollowTravelPoint(int bForced)
{
    CDynamicObj* obj = GetObj();
    if (!obj || obj->GetDynamicState() != 0 || obj->IsTalking()) return CAIPossibility(-2.0f);
    if (m_fBemusementTime > 0.0f)
    {
        m_fBemusementTime -= m_fThinkInterval;
        return CAIPossibility(-2.0f);
    }
    CalcBemusementTime();
    if (!m_pTravelArea) ResolveTravelArea();

    float x = 0.0f;
    float z = 0.0f;
    if (GetNextTravelDest(x, z, bForced ? GNDT_RETURN : GNDT_NORMAL) != 0) return CAIPossibility(2.0f);
    m_NextDest.x = x;
    m_NextDest.z = z;
    SGameCommand cmd;
    cmd.m_dwCmdID = kNpcMoveCmd;
    cmd.SetParamFloat(0, x);
    cmd.SetParamFloat(1, z);
    cmd.SetParamFloat(2, -1.0f);
    cmd.m_dwParam[3] = 1;
    cmd.m_dwParam[4] = 0;
    cmd.m_dwParam[5] = 0;
    cmd.SetParamFloat(6, -1.0f);
    cmd.m_dwParam[7] = 0;
    if (obj->ReceiveCmd(cmd) >= 0)
    {
        m_byMoveFailCount = 0;
        return CAIPossibility(2.0f);
    }
    if (bForced)
    {
        m_byMoveFailCount = 0;
        return ThinkProgressing_FollowTravelPoint(0);
    }
    if (m_byMoveFailCount < kNpcMaxMoveFailures)
    {
        ++m_byMoveFailCount;
        return CAIPossibility(2.0f);
    }
    m_byMoveFailCount = 0;
    obj->JumpToPos(x, z, 1);
    return CAIPossibility(2.0f);
}

HRESULT CBrainNPCUnit::GetNextTravelDest(float& x, float& z, GET_NEXT_DEST_TYPE type)
{
    if (!m_bRandTravel && type == GNDT_NORMAL && m_pTravelArea) return GetNextRouteDest(x, z);
    return GetNextRandDest(x, z, type);
}

HRESULT CBrainNPCUnit::GetNextRouteDest(float& x, float& z)
{
    const CDynamicObj* obj = GetObj();
    if (!obj) return E_FAIL;
    DiceTurnBack();
    const DWORD count = m_pTravelArea->GetNumPoints();
    if (m_dwTravelPointIndex >= count)
    {
        const float ux = obj->GetPos()->x;
        const float uz = obj->GetPos()->z;
        float best = 0.0f;
        for (DWORD i = 0; i < count; ++i)
        {
            float px = 0.0f;
            float pz = 0.0f;
            if (m_pTravelArea->GetTravelPoint(px, pz, i, 0) != 0) continue;
            const float d = (px - ux) * (px - ux) + (pz - uz) * (pz - uz);
            if (m_dwTravelPointIndex >= count || d < best)
            {
                best = d;
                m_dwTravelPointIndex = i;
            }
        }
    }
    else if (count > 1)
    {
        if (!m_pTravelArea->IsCycleEnable() &&
            ((m_bForward && m_dwTravelPointIndex == count - 1) || (!m_bForward && m_dwTravelPointIndex == 0)))
            m_bForward = m_bForward ? 0 : 1;
        if (m_bForward)
            m_dwTravelPointIndex = m_dwTravelPointIndex + 1 >= count ? 0 : m_dwTravelPointIndex + 1;
        else
            m_dwTravelPointIndex = m_dwTravelPointIndex == 0 ? count - 1 : m_dwTravelPointIndex - 1;
    }

    float px = 0.0f;
    float pz = 0.0f;
    if (m_pTravelArea->GetTravelPoint(px, pz, m_dwTravelPointIndex, 0) != 0) return E_FAIL;
    const CGameMap* map = obj->GetGameMap();
    const SMapUnitEx* mu = map ? map->GetSafeMU(px, pz) : nullptr;
    if (mu && mu->IsPassFiatToMe(static_cast<uint32_t>(obj->GetMoveMode())))
    {
        x = px;
        z = pz;
        return 0;
    }
    OutputWarning(0x50010000u, "BrainNPCUnit", 315, "'%s'地图的第%u号路线的第%u个点，被不能通行的格子占据！",
                  obj->GetScene() ? obj->GetScene()->GetMapName() : "", static_cast<unsigned>(m_pTravelArea->GetID()),
                  static_cast<unsigned>(m_dwTravelPointIndex));
    return GetNextTravelDest(x, z, GNDT_BLOCKED);
}

HRESULT CBrainNPCUnit::GetNextRandDest(float& x, float& z, GET_NEXT_DEST_TYPE type)
{
    const CDynamicObj* obj = GetObj();
    const CGameMap* map = obj ? obj->GetGameMap() : nullptr;
    if (!map || !map->GetMUList()) return E_FAIL;
    float left = map->left + kNpcMapBorder;
    float right = map->right - kNpcMapBorder;
    float bottom = map->bottom + kNpcMapBorder;
    float top = map->top - kNpcMapBorder;
    const float ux = obj->GetPos()->x;
    const float uz = obj->GetPos()->z;

    if (const auto* monster = dynamic_cast<const CMonster*>(obj); monster && monster->IsHaveReturnDist())
    {
        const float r = type == GNDT_RETURN ? monster->GetBattleReturnDist() : monster->GetReturnDist();
        const float hx = ux - m_HomePos.x;
        const float hz = uz - m_HomePos.z;
        if (hx * hx + hz * hz > r * r)
        {
            x = m_HomePos.x;
            z = m_HomePos.z;
            return 0;
        }
        if (r > 0.0f)
        {
            left = left > m_HomePos.x - r ? left : m_HomePos.x - r;
            right = right < m_HomePos.x + r ? right : m_HomePos.x + r;
            bottom = bottom > m_HomePos.z - r ? bottom : m_HomePos.z - r;
            top = top < m_HomePos.z + r ? top : m_HomePos.z + r;
        }
    }

    const float inner = type == GNDT_RETURN ? 16.0f : 4.0f;
    const float outer = type == GNDT_RETURN ? 32.0f : 16.0f;
    const SMapUnitEx* here = obj->GetCurrentMU();
    if (!here) here = map->GetSafeMU(ux, uz);
    const uint32_t layers = here ? (here->GetFlag() & SMapUnitEx::kLayerMask) : 0u;
    const uint32_t mode = static_cast<uint32_t>(obj->GetMoveMode());
    for (int i = 0; i < kNpcRandTries; ++i)
    {
        const float dx = NpcRandOffset(inner, outer);
        const float dz = NpcRandOffset(inner, outer);
        const float cx = NpcClampCoord(ux + dx, left, right);
        const float cz = NpcClampCoord(uz + dz, bottom, top);
        const SMapUnitEx* mu = map->GetSafeMU(cx, cz);
        if (mu && mu->IsPassbleToMe(layers, mode))
        {
            x = cx;
            z = cz;
            return 0;
        }
    }
    return E_FAIL;
}
