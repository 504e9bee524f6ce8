// The walk-to logics of a battle unit: pick up an item, walk to a stall, touch off an event
// object and do an action (mining, paired actions). Each walks up, arrives, reports to the
// host and ends in idle.

#include <cmath>

#include "objects/battle/BattleUnit.h"

#include "objects/battle/ItemBox.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/RuleHelpers.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/StallMng.h"

namespace
{
constexpr MSG_SCOPE kWalkToHostScope = static_cast<MSG_SCOPE>(5);
constexpr WORD kMsgPickItem = 2009;
constexpr WORD kMsgTouchOffOther = 2014;
constexpr WORD kMsgTouchOffBox = 2016;
constexpr WORD kMsgStall = 2018;
constexpr WORD kMsgMining = 2035;
constexpr WORD kMsgPickTargetGone = 12104;
constexpr int kWalkToMining = 210;
constexpr float kPickRange = 3.0f;
constexpr float kStallRangeSq = 36.0f;
constexpr float kBoxTriggerRange = 3.0f;
constexpr float kOtherTriggerRange = 8.0f;
constexpr float kPairGap = 0.7f;
constexpr float kPairEventTime = 5.0f;

void SendHostPair(WORD id, DWORD a, DWORD b)
{
    if (!gpKVCmdCentral) return;
    int params[2] = {static_cast<int>(a), static_cast<int>(b)};
    gpKVCmdCentral->SendMessageA(kWalkToHostScope, id, params, 2, nullptr, -1);
}

float GroundDistSq(const CSceneObj* a, const D3DXVECTOR3* b)
{
    const float dx = a->GetPos()->x - b->x;
    const float dz = a->GetPos()->z - b->z;
    return dx * dx + dz * dz;
}

bool IsOpenedItemBox(const CSceneObj* obj)
{
    const auto* box = obj->IsItemBox() ? dynamic_cast<const CItemBox*>(obj) : nullptr;
    return box && box->IsEmptyBox();
}

// The looked-up target; a dead one counts as none.
CSceneObj* LiveTarget(DWORD crid)
{
    return crid == 0xFFFFFFFFu ? nullptr : GetLivingSceneObjByCRID(crid);
}
}  // namespace

HRESULT CBattleUnit::StartPickItem(DWORD itemCRID)
{
    if (m_eBattleUnitLogic == BUL_DEATH || m_eBattleUnitLogic == BUL_RUNEVENT) return E_FAIL;
    if (m_eBattleUnitLogic == BUL_PICKITEM && m_dwPickItemCRID == itemCRID) return 0;
    m_dwPickItemCRID = itemCRID;
    SetCanStopCurrentLogic(1);
    SetBattleUnitLogic(BUL_PICKITEM);
    return 0;
}

HRESULT CBattleUnit::Logic_PickItem()
{
    if (!IsPlayerObj() && !IsMonster())
    {
        StartIdle();
        return E_FAIL;
    }
    CSceneObj* item = LiveTarget(m_dwPickItemCRID);
    if (!item)
    {
        const uint32_t body = m_dwPickItemCRID;
        SendMessageToClient(GetCharacterID(), kMsgPickTargetGone, 3, 0xFFFF, 0xFFFF, &body, sizeof(body));
        StartIdle();
        return E_FAIL;
    }
    if (!item->IsItemObj())
    {
        StartIdle();
        return E_FAIL;
    }
    if (CheckArrivedPos() && GroundDistSq(this, item->GetPos()) <= kPickRange * kPickRange)
    {
        StartIdle();
        if (IsServer()) SendHostPair(kMsgPickItem, GetCRID(), item->GetCRID());
        return 0;
    }
    HRESULT hr = 0;
    D3DXVECTOR3 place;
    if (FindCanAttackPosPos(&place, item->GetPos(), kPickRange * 0.7f, 0.2f, 0) == 0)
    {
        if (IsMoving()) AbortMove();
        hr = MoveTo(place.x, place.z, -1.0f, nullptr, nullptr, 1);
        if (hr < 0)
        {
            StartIdle();
            return E_FAIL;
        }
    }
    if (IsMoving())
    {
        hr = CDynamicObj::Logic_Move();
        if (hr < 0) StartIdle();
    }
    return hr;
}

HRESULT CBattleUnit::StartStall(DWORD stallID)
{
    if (m_eBattleUnitLogic == BUL_DEATH || m_eBattleUnitLogic == BUL_RUNEVENT) return E_FAIL;
    if (m_eBattleUnitLogic == BUL_STALL && m_dwStallID == stallID) return 0;
    m_dwStallID = stallID;
    SetBattleUnitLogic(BUL_STALL);
    return 0;
}

HRESULT CBattleUnit::Logic_Stall()
{
    CScene* scene = IsPlayerObj() ? GetScene() : nullptr;
    CStallMng* stalls = scene ? scene->GetStallMng() : nullptr;
    const SStallEx* stall = stalls ? stalls->GetStall(static_cast<int>(m_dwStallID)) : nullptr;
    if (!stall)
    {
        StartIdle();
        return E_FAIL;
    }
    const D3DXVECTOR3 at(stall->x, 0.0f, stall->z);
    if (GroundDistSq(this, &at) <= kStallRangeSq)
    {
        StartIdle();
        if (IsServer()) SendHostPair(kMsgStall, m_dwStallID, GetCRID());
        return 0;
    }
    HRESULT hr = 0;
    if (IsMoving())
    {
        hr = CDynamicObj::Logic_Move();
        if (hr < 0) StartIdle();
        return hr;
    }
    const float x = GetPos()->x > stall->x ? stall->x + 2.0f : stall->x - 2.0f;
    const float z = GetPos()->z > stall->z ? stall->z + 2.0f : stall->z - 2.0f;
    hr = MoveTo(x, z, -1.0f, nullptr, nullptr, 1);
    if (hr < 0) StartIdle();
    return hr;
}

HRESULT CBattleUnit::StartTouchOffEvent(DWORD targetCRID)
{
    if (m_eBattleUnitLogic == BUL_DEATH || m_eBattleUnitLogic == BUL_RUNEVENT) return E_FAIL;
    CSceneObj* target = LiveTarget(targetCRID);
    if (!target) return E_FAIL;
    if (target->IsItemBox())
    {
        if (IsOpenedItemBox(target)) return E_FAIL;
    }
    else
    {
        const auto* unit = dynamic_cast<const CBattleUnit*>(target);
        if (!unit || unit->IsProtectedState() || unit->GetBattleUnitLogic() == BUL_USEKVITEM) return E_FAIL;
    }
    if (m_eBattleUnitLogic == BUL_TOUCHOFFEVENT && m_dwTouchOffCRID == targetCRID) return 0;
    m_dwTouchOffCRID = targetCRID;
    SetBattleUnitLogic(BUL_TOUCHOFFEVENT);
    return Logic_TouchOffEvent();
}

HRESULT CBattleUnit::Logic_TouchOffEvent()
{
    CSceneObj* target = (IsPlayerObj() || IsMonster()) ? LiveTarget(m_dwTouchOffCRID) : nullptr;
    if (!target || !target->GetKVObject())
    {
        StartIdle();
        return E_FAIL;
    }
    if (IsOpenedItemBox(target))
    {
        StartIdle();
        return 0;
    }
    const bool box = target->IsItemBox() != 0;
    const float range = box ? kBoxTriggerRange : kOtherTriggerRange;
    if (GroundDistSq(this, target->GetPos()) <= range * range)
    {
        StartIdle();
        if (IsServer()) SendHostPair(box ? kMsgTouchOffBox : kMsgTouchOffOther, target->GetCRID(), GetCRID());
        return 0;
    }
    HRESULT hr = 0;
    if (IsMoving())
    {
        hr = CDynamicObj::Logic_Move();
        if (hr < 0) StartIdle();
        return hr;
    }
    D3DXVECTOR3 place;
    if (FindCanAttackPosPos(&place, target->GetPos(), box ? 1.5f : 6.0f, target->GetHardRadius() + GetHardRadius(), 1) <
        0)
        place = *target->GetPos();
    hr = MoveTo(place.x, place.z, -1.0f, nullptr, nullptr, 1);
    if (hr < 0) StartIdle();
    return hr;
}

HRESULT CBattleUnit::StartDoAction(int action, DWORD targetCRID, int apply)
{
    if (action == m_nCurrentDoActionIndex && targetCRID == m_dwDoActionTargetCRID) return E_FAIL;
    if (IsServer() && m_bMining) SendHostPair(kMsgMining, 0xFFFFFFFFu, GetCRID());
    if (m_eBattleUnitLogic == BUL_DEATH || m_eBattleUnitLogic == BUL_RUNEVENT) return E_FAIL;
    if (IsInOssification())
    {
        m_bSaved = 0;
        return 0;
    }
    if (m_eBattleUnitLogic == BUL_BEHIT && (m_nBeHitKind == 4 || m_nBeHitKind == 5)) return E_FAIL;
    if (IsServer() && !IsCanStopCurrentLogic(4)) return E_FAIL;
    SetBattleUnitLogic(BUL_DOACTION);
    m_dwDoActionTargetCRID = targetCRID;
    m_bApplyPlayerDoAction = apply;
    m_bMining = 0;
    m_nCurrentDoActionIndex = action;
    CSceneObj* target = LiveTarget(targetCRID);
    if (!IsServer() && action == kWalkToMining)
    {
        if (target)
            SetDir(NormalizeAngle(GetDirByOffset(target->GetPos()->x - GetPos()->x, target->GetPos()->z - GetPos()->z)),
                   1);
        SetBattleUnitState(BUS_DOACTION);
    }
    if (targetCRID != 0xFFFFFFFFu)
    {
        RemoveAllNoTestBoundObj();
        AddNoTestBoundObj(targetCRID);
    }
    return 0;
}

HRESULT CBattleUnit::Logic_DoAction()
{
    auto endAction = [this]()
    {
        m_nCurrentDoActionIndex = -1;
        StartIdle();
    };
    if (m_dwDoActionTargetCRID == 0xFFFFFFFFu || m_dwDoActionTargetCRID == GetCRID())
    {
        endAction();
        return 0;
    }
    CSceneObj* target = LiveTarget(m_dwDoActionTargetCRID);
    if (m_nCurrentDoActionIndex == kWalkToMining)
    {
        if (!IsServer())
        {
            if (IsInOssification()) StartIdle();
            return 0;
        }
        if (!target)
        {
            endAction();
            return 0;
        }
        const float reach = target->GetCanBeHitRadius() + GetCanBeHitRadius() + 1.0f;
        if (GroundDistSq(this, target->GetPos()) <= reach * reach)
        {
            if (IsMoving()) AbortMove();
            if (m_bMining) return 0;
            CKVObject* own = GetKVObject();
            CKVObject* mine = target->GetKVObject();
            if (IsPlayerObject(own) && IsPersonObject(mine) &&
                static_cast<CKVPlayer*>(own)->IfCanMining(static_cast<CKVPerson*>(mine)) &&
                static_cast<CKVPerson*>(mine)->IfCanBeMining(static_cast<CKVPlayer*>(own)))
            {
                m_bMining = 1;
                SendHostPair(kMsgMining, target->GetCRID(), GetCRID());
                SendUpdateCmdToClient(15, 1);
                ChangeProp(158);
                return 0;
            }
            endAction();
            return 0;
        }
        if (IsMoving()) AbortMove();
        HRESULT hr = MoveTo(target->GetPos()->x, target->GetPos()->z, -1.0f, nullptr, nullptr, 1);
        if (hr < 0)
        {
            endAction();
            return hr;
        }
        if (IsMoving())
        {
            hr = CDynamicObj::Logic_Move();
            if (hr < 0) endAction();
        }
        return hr;
    }

    // Paired actions between two player characters.
    auto* partner = dynamic_cast<CBattleUnit*>(target);
    if (!IsPlayerObj() || !target || !target->IsPlayerObj())
    {
        endAction();
        return 0;
    }
    if (!partner || partner->GetBattleUnitLogic() != BUL_DOACTION)
    {
        if (partner) partner->m_nCurrentDoActionIndex = -1;
        endAction();
        return 0;
    }
    if (IsMale()) return 0;
    auto bothEnd = [&]()
    {
        partner->m_nCurrentDoActionIndex = -1;
        endAction();
    };
    if (GetDist(target->GetPos()) >= 1.0f)
    {
        if (IsMoving()) AbortMove();
        HRESULT hr = MoveTo(target->GetPos()->x, target->GetPos()->z, -1.0f, nullptr, nullptr, 1);
        if (hr < 0)
        {
            bothEnd();
            return hr;
        }
        if (IsMoving())
        {
            hr = CDynamicObj::Logic_Move();
            if (hr < 0) bothEnd();
        }
        return hr;
    }
    if (IsMoving()) AbortMove();
    if (!IsServer()) return E_FAIL;
    if (m_nCurrentDoActionIndex != 204 && m_nCurrentDoActionIndex != 205)
    {
        if (!IsInEventTime())
        {
            StartIdle();
            partner->StartIdle();
        }
        return 0;
    }
    const D3DXVECTOR3* to = target->GetPos();
    float dx = to->x - GetPos()->x;
    float dz = to->z - GetPos()->z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const float ux = len > 0.0f ? dx / len : 0.0f;
    const float uz = len > 0.0f ? dz / len : 0.0f;
    JumpToPos(to->x - kPairGap * ux, to->z - kPairGap * uz, 0);
    dx = to->x - GetPos()->x;
    dz = to->z - GetPos()->z;
    const float d = NormalizeAngle(GetDirByOffset(dx, dz));
    SetDir(d, 0);
    partner->SetDir(NormalizeAngle(d + D3DX_PI), 1);
    SendUpdateCmdToClient(15, 1);
    const float end = GetClockAppTime() + kPairEventTime;
    SetEventEndTime(end);
    partner->SetEventEndTime(end);
    partner->m_nCurrentDoActionIndex = -1;
    m_nCurrentDoActionIndex = -1;
    return 0;
}
