// The soldier's update commands: equipment and ride-equipment shapes (14, 17), the action
// with its partner (15), riding (16) and the controlled ball (18), the server's record of the
// changed equipment slot that feeds them, and the moving centre.
#include <cfloat>
#include <cmath>
#include <numbers>

#include "base/time/GameClock.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendInfoCmd.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kPairedActionA = 204;
constexpr int kPairedActionB = 205;
constexpr int kMiningAction = 210;
constexpr int kFirstPlainAction = 190;
constexpr int kLastPlainAction = 209;
constexpr int kEquipPanel = 3;
constexpr int kRideEquipPanel = 13;
constexpr int kRidePanel = 37;

bool IsPairedAction(int a)
{
    return a == kPairedActionA || a == kPairedActionB;
}
bool IsWeaponSlot(int pos)
{
    return pos == 4 || pos == 5;
}

// Saves a soldier record into the caller's buffer: 0 with the bytes written, or E_FAIL and
// length 0 when it does not fit (nothing is sent then).
HRESULT SaveSoldierRecord(CSendInfoBase& record, void* data, WORD* size)
{
    const int saved = record.SaveToBuffer(data, *size);
    if (saved < 0)
    {
        *size = 0;
        return E_FAIL;
    }
    *size = static_cast<WORD>(saved);
    return 0;
}

template <class T>
bool LoadSoldierRecord(T& record, const void* data, WORD size)
{
    return data && size > 0 && record.LoadFromBuffer(data, size) >= 0;
}

// The shape of an item on the body: its attribute 104 when attribute 99 is set, else -1.
DWORD ItemShapeID(CKVObject* owner, int itemID)
{
    if (!owner || !CKVOperatorMng::m_pKVOperatorMng || itemID == -1 || !gpKVObjList) return 0xFFFFFFFFu;
    CKVObject* item = gpKVObjList->GetByID(itemID);
    if (!item || !item->GetInt(99)) return 0xFFFFFFFFu;
    return static_cast<DWORD>(item->GetInt(104));
}

// Panel 3 slots seen by others: 0, 2, 3, 4, 5, 8, 9, 10 and 13.
bool IsShownEquipSlot(int pos)
{
    switch (pos)
    {
        case 0:
        case 2:
        case 3:
        case 4:
        case 5:
        case 8:
        case 9:
        case 10:
        case 13:
            return true;
        default:
            return false;
    }
}
}  // namespace

void CSoldier::ChangeEquipmentID(int panel, int pos, int itemID, int /*unused*/)
{
    if (!IsServer()) return;
    switch (panel)
    {
        case kEquipPanel:
            m_nLastChangedEquipPos = pos;
            m_dwNewEquipShapeID = ItemShapeID(GetKVObject(), itemID);
            if (IsWeaponSlot(pos)) UpdateUseWeaponState();
            if (IsShownEquipSlot(pos)) SendUpdateCmdToClient(14, 1);
            return;
        case kRideEquipPanel:
            m_nLastChangedEquipPos = pos;
            m_dwNewEquipShapeID = ItemShapeID(GetKVObject(), itemID);
            if (pos == 0 || pos == 1 || (pos >= 3 && pos <= 8)) SendUpdateCmdToClient(17, 1);
            return;
        case kRidePanel:
            m_nLastChangedEquipPos = pos;
            m_dwRidePanelShapeID = ItemShapeID(GetKVObject(), itemID);
            if (pos >= 0 && pos <= 22 && pos % 2 == 0) SendUpdateCmdToClient(19, 1);
            return;
        default:
            return;
    }
}

HRESULT CSoldier::ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size)
{
    if (cmdID < 14 || cmdID > 18) return CHuman::ServerFillUpdateCmd(cmdID, data, size);
    if (!data || !size) return E_FAIL;
    switch (cmdID)
    {
        case 14:
        {
            CChangeEquipmentInfo info;
            info.m_nPart = m_nLastChangedEquipPos;
            info.m_dwItemID = m_dwNewEquipShapeID;
            if (IsWeaponSlot(info.m_nPart)) info.m_nWeaponUseState = GetUseWeaponState();
            const HRESULT hr = SaveSoldierRecord(info, data, size);
            if (hr == 0 && info.m_nPart == 0) ChangeProp(12);
            return hr;
        }
        case 15:
        {
            CDoActionInfo info;
            info.m_dwActionIndex = static_cast<uint32_t>(m_nCurrentDoActionIndex);
            info.m_dwTargetCRID = m_dwDoActionTargetCRID;
            info.m_bApplyPlayer = m_bApplyPlayerDoAction;
            if (IsPairedAction(m_nCurrentDoActionIndex))
            {
                info.m_fOwnX = m_vPos.x;
                info.m_fOwnZ = m_vPos.z;
                info.m_fOwnDir = GetDir();
                if (const CSceneObj* target = GetSceneObjByCRID(m_dwDoActionTargetCRID))
                {
                    info.m_fTargetX = target->GetPos()->x;
                    info.m_fTargetZ = target->GetPos()->z;
                    info.m_fTargetDir = target->GetDir();
                }
                else
                {
                    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
                    float dir = std::fmod(GetDir() + std::numbers::pi_v<float>, kTwoPi);
                    if (dir < 0.0f) dir += kTwoPi;
                    info.m_fTargetX = m_vPos.x + 1.0f;
                    info.m_fTargetZ = m_vPos.z;
                    info.m_fTargetDir = dir;
                }
            }
            return SaveSoldierRecord(info, data, size);
        }
        case 16:
        {
            CRideInfo info;
            info.m_dwRideID = m_dwRideExcelID;
            info.m_nRideState = GetRideState();
            return SaveSoldierRecord(info, data, size);
        }
        case 17:
        {
            CChangeRideEquipInfo info;
            info.m_nPart = m_nLastChangedEquipPos;
            info.m_dwItemID = m_dwNewEquipShapeID;
            return SaveSoldierRecord(info, data, size);
        }
        default:
        {
            CFootballInfo info;
            info.m_dwBallCRID = m_dwFootballCRID;
            return SaveSoldierRecord(info, data, size);
        }
    }
}

HRESULT CSoldier::ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size)
{
    switch (cmdID)
    {
        case 14:
        {
            CChangeEquipmentInfo info;
            if (!LoadSoldierRecord(info, data, size)) return 0;
            ChangeEquipmentShapeID(info.m_nPart, info.m_dwItemID);
            if (IsWeaponSlot(info.m_nPart)) SetUseWeaponState(info.m_nWeaponUseState);
            return 0;
        }
        case 15:
        {
            CDoActionInfo info;
            if (!LoadSoldierRecord(info, data, size)) return 0;
            const auto action = static_cast<int32_t>(info.m_dwActionIndex);
            if (IsPairedAction(action))
            {
                ApplyPairedAction(info);
                return 0;
            }
            if (action == kMiningAction)
            {
                if (IsMoving()) AbortMove();
                StartDoAction(action, info.m_dwTargetCRID, info.m_bApplyPlayer);
                return 0;
            }
            if (action >= kFirstPlainAction && action <= kLastPlainAction)
            {
                m_nCurrentDoActionIndex = action;
                return 0;
            }
            return CHuman::ClientReceiveUpdateCmd(cmdID, data, size);
        }
        case 16:
        {
            CRideInfo info;
            if (!LoadSoldierRecord(info, data, size)) return 0;
            m_dwRideExcelID = info.m_dwRideID;
            SetRideState(info.m_nRideState, static_cast<int>(m_eBattleUnitLogic) != 8 ? 1 : 0);
            return 0;
        }
        case 17:
        {
            CChangeRideEquipInfo info;
            if (!LoadSoldierRecord(info, data, size)) return 0;
            ChangeRideEquipmentShapeID(info.m_nPart, info.m_dwItemID);
            return 0;
        }
        case 18:
        {
            CFootballInfo info;
            if (!LoadSoldierRecord(info, data, size)) return 0;
            SetControledFootball(info.m_dwBallCRID);
            return 0;
        }
        default:
            return CHuman::ClientReceiveUpdateCmd(cmdID, data, size);
    }
}

void CSoldier::ApplyPairedAction(const CDoActionInfo& info)
{
    const auto action = static_cast<int>(info.m_dwActionIndex);
    if (IsMoving()) AbortMove();
    StartDoAction(action, info.m_dwTargetCRID, info.m_bApplyPlayer);
    SetDynamicStateChanged(0);
    auto* target = dynamic_cast<CDynamicObj*>(GetSceneObjByCRID(info.m_dwTargetCRID));
    if (!target || target == this || !target->IsPlayerObj()) return;
    JumpToPos(info.m_fOwnX, info.m_fOwnZ, 0);
    SetDir(info.m_fOwnDir, 1);
    target->JumpToPos(info.m_fTargetX, info.m_fTargetZ, 0);
    target->SetDir(info.m_fTargetDir, 1);
    SetPos(m_vPos.x, target->GetPos()->y, m_vPos.z, 1);
    const auto slot = static_cast<uint8_t>(action);
    PlayAni(slot, static_cast<ENUM_ANIPLAY_MODE>(0), 1.0f, 0.0f);
    target->PlayAni(slot, static_cast<ENUM_ANIPLAY_MODE>(0), 1.0f, 0.0f);
    if (auto* unit = dynamic_cast<CBattleUnit*>(target))
    {
        if (unit->IsMoving()) unit->AbortMove();
        unit->StartDoAction(action, GetCRID(), info.m_bApplyPlayer);
        unit->SetDynamicStateChanged(0);
    }
}

void CSoldier::OnAbortMove()
{
    ResetMovingCenter();
    CHuman::OnAbortMove();
}

void CSoldier::LogicMovingCenter()
{
    const float ahead = gFormulaParaSet.MaxUpdateChaCenterDist;
    if (!gFormulaParaSet.IsEnableUpdateChaCenterMove())
    {
        ResetMovingCenter();
        return;
    }
    float tx = m_vPos.x;
    float tz = m_vPos.z;
    if (m_nDynamicState == 1)
    {
        const float a = std::numbers::pi_v<float> / 2.0f - GetDir();
        tx += ahead * std::cos(a);
        tz += ahead * std::sin(a);
    }
    if (gFormulaParaSet.IsUnlimitedUpdateChaCenterSpeed())
    {
        SetMovingCenter(tx, tz);
        return;
    }
    float s = gFormulaParaSet.UpdateChaCenterSpeed;
    if (s < 0.00001f || s > 1000.0f) s = 1.0f;
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
    const float step = (s + GetRealSpeed()) * dt;
    const auto toward = [step](float from, float to)
    {
        if (to > from) return from + std::fmin(step, to - from);
        return from - std::fmin(step, from - to);
    };
    SetMovingCenter(toward(m_fMovingCenterX, tx), toward(m_fMovingCenterZ, tz));
}
