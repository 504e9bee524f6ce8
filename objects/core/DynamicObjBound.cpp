// The dynamic object's collision responses, pushes, side-steps and free destinations.
#include <cmath>

#include "brelix/TrigTable.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "system/core/MathFunctions.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr float kBoundHalfPi = 1.5707964f;
constexpr float kBoundTwoPi = 6.2831855f;
}  // namespace

bool CDynamicObj::LiesAhead(const CSceneObj* obj) const
{
    const float a = GetDirByOffset(obj->GetPos()->x - m_vPos.x, obj->GetPos()->z - m_vPos.z);
    return std::fabs(NormalizeAngleSigned(a - m_fTargetDir)) < kBoundHalfPi;
}

bool CDynamicObj::MayPush(const CColumnObj* pusher, const CDynamicObj* pushed) const
{
    if (!pushed->IsCanBePushed_Move(pusher)) return false;
    if (dynamic_cast<const CDynamicObj*>(pusher)) return !pushed->IsPlayerObj();
    return true;
}

int CDynamicObj::BandTest(CColumnObj*& obstacle)
{
    SDynamicBoundResult result;
    SBoundColumn hard = *GetHardColumn();
    SBoundColumn soft = *GetSoftColumn();
    MapBoundTest(&hard, &soft, &result, COBOUNDTEST_MOVING);
    obstacle = result.m_pObstacle;
    return result.m_bBlocked;
}

HRESULT CDynamicObj::CheckPosition()
{
    if (!IsCheckPos() || IsNoBound()) return 0;
    SDynamicBoundResult result;
    SBoundColumn hard = *GetHardColumn();
    SBoundColumn soft = *GetSoftColumn();
    MapBoundTest(&hard, &soft, &result, COBOUNDTEST_CHECKPOS);
    if (!result.m_bBlocked) SetCheckPos(0);
    return 0;
}

HRESULT CDynamicObj::PushTo(float dir, float dist)
{
    if (IsNoBound() || IsRooted() || !(dist > 0.0001f) || !std::isfinite(dir) || !std::isfinite(dist)) return 1;
    const float tx = m_vPos.x + dist * g_SinTable.Query(dir);
    const float tz = m_vPos.z + dist * g_CosTable.Query(dir);
    ChangePosition(tx, tz, 1);
    const float rx = tx - m_vPos.x, rz = tz - m_vPos.z;
    return rx * rx + rz * rz < dist * dist ? 0 : E_FAIL;
}

HRESULT CDynamicObj::PushToPos(float x, float z)
{
    if (IsNoBound() || IsRooted() || !IsFiniteXZ(x, z)) return 1;
    const float dx = x - m_vPos.x, dz = z - m_vPos.z;
    if (dx * dx + dz * dz <= 0.00001f) return 1;
    ChangePosition(x, z, 1);
    return 0;
}

void CDynamicObj::GetBePushPara(float& dir, float& dist, const CColumnObj* other, int hard) const
{
    dist = GetClockLogicElapsedTime() * 2.0f;
    dir = GetDirByOffset(m_vPos.x - other->GetPos()->x, m_vPos.z - other->GetPos()->z);
    if (IsMoving())
    {
        dist *= 0.7f;
        const float e = NormalizeAngleSigned(dir - m_fDir);
        if (std::fabs(e) > kBoundHalfPi)
        {
            const int type = other->GetObjType();
            dist *= type >= 1200 && type <= 1399 ? 6.0f : 0.5f;
        }
        if (hard)
        {
            dir = NormalizeAngle(m_fDir + 0.7f * e);
            dist *= 0.5f;
        }
        else
        {
            dir = NormalizeAngle(m_fDir + 0.5f * e);
        }
    }
    else
    {
        dist *= 4.0f;
    }
    const float radii = hard ? GetHardRadius() + other->GetHardRadius() : GetSoftRadius() + other->GetSoftRadius();
    const float overlap = radii + 0.1f - GetDist2D(other->GetPos()->x, other->GetPos()->z);
    if (dist > overlap) dist = overlap;
    if (dist < 0.0f) dist = 0.0f;
}

void CDynamicObj::SetForwardMode(ENUM_DYNAMICOBJ_FORWARD_MODE mode, const CColumnObj* obstacle)
{
    m_dwForwardTargetID = obstacle ? obstacle->GetCRID() : 0xFFFFFFFFu;
    m_eForwardMode = mode;
    m_byForwardCount = mode != DOFM_STRAIGHT ? static_cast<uint8_t>(m_byForwardCount + 1) : 0;
}

int CDynamicObj::Circumambulate(CColumnObj* obj)
{
    const float a = GetDirByOffset(obj->GetPos()->x - m_vPos.x, obj->GetPos()->z - m_vPos.z);
    if (auto* dyn = dynamic_cast<CDynamicObj*>(obj))
    {
        if (MayPush(this, dyn)) dyn->SetCheckPos(1);
        if (MayPush(obj, this)) SetCheckPos(1);
    }
    const float h = IsMoving() ? m_fTargetDir : m_fDir;
    const float diff = NormalizeAngleSigned(h - a);
    if (std::fabs(diff) >= kBoundHalfPi) return 0;
    VANTORLINE2 line;
    line.Build(m_vPos.x, m_vPos.z, obj->GetPos()->x, obj->GetPos()->z);
    const bool side1 = std::fabs(diff) < 0.19634955f || line.Evaluate(m_NextPos.x, m_NextPos.z) > 0.0f;
    SetForwardMode(side1 ? DOFM_SIDE_1 : DOFM_SIDE_2, obj);
    return 1;
}

int CDynamicObj::OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user)
{
    auto* dyn = dynamic_cast<CDynamicObj*>(obj);
    if (dyn && dyn->IsNoBound()) return 0;
    const bool isStatic = obj->IsStaticObj() != 0;
    switch (m_eCOBoundTestType)
    {
        case COBOUNDTEST_MOVING:
            if (obj->GetSoftCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user)) return 0;
            if (obj->GetHardCircle()->IsBound(*hard) && !OnMBT_HardBound(obj, user)) return 0;
            return 1;
        case COBOUNDTEST_STANDPOS:
            if (!isStatic) return obj->GetSoftCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user) ? 0 : 1;
            return obj->GetHardCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user) ? 0 : 1;
        case COBOUNDTEST_CHECKPOS:
            if (isStatic)
            {
                if (IsMoving()) return obj->GetHardCircle()->IsBound(*hard) && !OnMBT_HardBound(obj, user) ? 0 : 1;
                return obj->GetHardCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user) ? 0 : 1;
            }
            if ((IsMoving() || (dyn && dyn->IsMoving())) && obj->GetHardCircle()->IsBound(*hard))
                return OnMBT_HardBound(obj, user);
            return obj->GetSoftCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user) ? 0 : 1;
        default:
            return CColumnObj::OnMBT_ObjTest(hard, soft, obj, user);
    }
}

int CDynamicObj::OnMBT_HardBound(CColumnObj* obj, void* user)
{
    auto* result = static_cast<SDynamicBoundResult*>(user);
    auto* dyn = dynamic_cast<CDynamicObj*>(obj);
    switch (m_eCOBoundTestType)
    {
        case COBOUNDTEST_STANDPOS:
            if (result) result->m_bBlocked = 1;
            return 0;
        case COBOUNDTEST_CHECKPOS:
        {
            float dir = 0.0f, dist = 0.0f;
            if (MayPush(obj, this))
            {
                GetBePushPara(dir, dist, obj, 1);
                PushTo(dir, dist);
                SetCheckPos(1);
            }
            if (dyn && !dyn->IsNoBound() && MayPush(this, dyn))
            {
                dyn->GetBePushPara(dir, dist, this, 1);
                dyn->PushTo(dir, dist);
                dyn->SetCheckPos(1);
            }
            if (result) result->m_bBlocked = 1;
            return 1;
        }
        case COBOUNDTEST_MOVING:
            break;
        default:
            return 1;
    }
    if (!result) return 1;
    const bool ahead = LiesAhead(obj);
    if (dyn && !dyn->IsIdle())
    {
        if (std::fabs(NormalizeAngleSigned(m_fTargetDir - dyn->GetDir())) < kBoundHalfPi)
        {
            if (ahead && Circumambulate(obj))
            {
                *result = {0, obj};
                return 0;
            }
            return 1;
        }
        if (dyn->IsWaiting()) return 1;
        m_dwForwardTargetID = obj->GetCRID();
        SetDynamicState(kStateWaiting);
        *result = {1, obj};
        SetCheckPos(1);
        return 0;
    }
    if (obj->IsStaticObj() || !dyn || !MayPush(this, dyn))
    {
        SBoundCircle atDest = m_SoftCircle;
        atDest.x = m_DestPos.x;
        atDest.z = m_DestPos.z;
        if (obj->GetSoftCircle()->IsBound(atDest))
        {
            SetCheckPos(1);
            OnAbortMove();
            return 0;
        }
    }
    else if (ahead && !obj->CanPutObjHard(this, m_DestPos.x, m_DestPos.z))
    {
        *result = {UpdateDestPos(obj) ? 1 : 0, obj};
        return 0;
    }
    if (m_eForwardMode != DOFM_STRAIGHT)
    {
        *result = {0, obj};
        SetForwardMode(m_eForwardMode, obj);
        SetCheckPos(1);
        return 0;
    }
    if (!Circumambulate(obj)) return 1;
    *result = {0, obj};
    if (obj->IsStaticObj()) SetCheckPos(0);
    return 0;
}

int CDynamicObj::OnMBT_SoftBound(CColumnObj* obj, void* user)
{
    auto* result = static_cast<SDynamicBoundResult*>(user);
    auto* dyn = dynamic_cast<CDynamicObj*>(obj);
    switch (m_eCOBoundTestType)
    {
        case COBOUNDTEST_MOVING:
            if (m_eForwardMode != DOFM_STRAIGHT) return 1;
            if (obj->IsStaticObj())
            {
                SetCheckPos(1);
                return 1;
            }
            if (!LiesAhead(obj)) return 1;
            if (obj->CanPutObjSoft(this, m_DestPos.x, m_DestPos.z)) return 1;
            if (result) *result = {UpdateDestPos(obj) ? 1 : 0, obj};
            return 0;
        case COBOUNDTEST_STANDPOS:
            if (result) result->m_bBlocked = 1;
            return 0;
        case COBOUNDTEST_CHECKPOS:
        {
            float dir = 0.0f, dist = 0.0f;
            if (MayPush(obj, this))
            {
                GetBePushPara(dir, dist, obj, 0);
                PushTo(dir, dist);
            }
            if (dyn && !dyn->IsNoBound())
            {
                if (MayPush(this, dyn))
                {
                    dyn->GetBePushPara(dir, dist, this, 0);
                    dyn->PushTo(dir, dist);
                    dyn->SetCheckPos(1);
                }
                else if (!IsMoving() && !dyn->IsMoving())
                {
                    if (IsPlayerObj())
                    {
                        GetBePushPara(dir, dist, obj, 0);
                        PushTo(dir, 0.7f * dist);
                    }
                    if (dyn->IsPlayerObj())
                    {
                        dyn->GetBePushPara(dir, dist, this, 0);
                        dyn->PushTo(dir, 0.5f * dist);
                        dyn->SetCheckPos(1);
                    }
                }
            }
            if (result) result->m_bBlocked = 1;
            return 1;
        }
        default:
            return 1;
    }
}

int CDynamicObj::UpdateDestPos(CColumnObj* obj)
{
    CGameMap* map = GetGameMap();
    if (!m_pCurrentMU || !map) return 0;
    const float soft = GetSoftRadius();
    SBoundCircle atDest;
    atDest.x = m_DestPos.x;
    atDest.z = m_DestPos.z;
    SetCircleRadius(atDest, soft);
    SDynamicBoundResult spot;
    MapBoundTest(&atDest, &atDest, &spot, COBOUNDTEST_STANDPOS);
    if (spot.m_bBlocked && GetDistSq2D(m_DestPos.x, m_DestPos.z) < 2.0f * soft)
    {
        m_eCOBoundTestType = COBOUNDTEST_MOVING;
        OnArrived();
        return 1;
    }
    const float base = GetDirByOffset(m_DestPos.x - obj->GetPos()->x, m_DestPos.z - obj->GetPos()->z);
    const float objRadius = obj->IsStaticObj() ? obj->GetHardRadius() : obj->GetSoftRadius();
    const float spacing = soft + objRadius + soft + 0.1f;
    const float hardR = GetHardRadius();
    int result = 0;
    for (int k = 1; k <= 9 && !result; ++k)
    {
        const int count = 6 * k;
        for (int i = 0; i < count; ++i)
        {
            const float a = base + kBoundTwoPi * static_cast<float>(i) / static_cast<float>(count);
            const float cx = obj->GetPos()->x + k * spacing * g_SinTable.Query(a);
            const float cz = obj->GetPos()->z + k * spacing * g_CosTable.Query(a);
            if (!(cx >= map->left + hardR && cx <= map->right - hardR && cz >= map->bottom + hardR &&
                  cz <= map->top - hardR))
                continue;
            const int ux = FloorToInt(cx), uz = FloorToInt(cz);
            if (ux == m_DestMU.x && uz == m_DestMU.z) continue;
            const SMapUnitEx* mu = map->GetSafeMU(ux, uz);
            if (!mu || !mu->IsPassFiatToMe(m_Pedestal.m_byMoveMode)) continue;
            SBoundCircle c;
            c.x = cx;
            c.z = cz;
            SetCircleRadius(c, soft);
            SDynamicBoundResult free;
            MapBoundTest(&c, &c, &free, COBOUNDTEST_STANDPOS);
            if (free.m_bBlocked) continue;
            const SPathNode* from = m_Path.GetNode(m_nPathIndex);
            const int fx = from ? from->m_nX : m_CurMU.x, fz = from ? from->m_nY : m_CurMU.z;
            CGamePath found;
            if (map->SearchPathA(&found, fx, fz, ux, uz, m_Pedestal.m_byMoveMode, 0, 0, 0) && found.GetCount() <= 10 &&
                m_Path.ChangeTo(found, m_nPathIndex) >= 0)
            {
                m_Path.CalcNodeDistance();
                m_DestPos = VANTORPOINT2(cx, cz);
                m_DestMU = {ux, uz};
                UpdateNextPos();
                result = 1;
            }
            break;  // the rest of this ring is skipped either way
        }
    }
    m_eCOBoundTestType = COBOUNDTEST_MOVING;
    return result;
}
