// Using a rules item or skill: the use distance, the start of a use, the use step that
// approaches the target or starts an attack, the per-frame logic 2 and the client's
// prediction of the approach.

#include <cmath>

#include "objects/battle/BattleUnit.h"

#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/BaseBrain.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr DWORD kUseNone = 0xFFFFFFFFu;
constexpr int kUseLevelTop = 24;
constexpr int kUseRideSkill = 1000006;
constexpr int kUsePointSkill = 1080035;
constexpr int kUseShortGeneral1 = 1000001;
constexpr int kUseShortGeneral2 = 1000003;
constexpr DWORD kUseDefaultFigureAttack = 10000;
constexpr uint32_t kUseSkillGroundBit = 1u << 2;
constexpr uint32_t kUseSkillInPlaceBit = 1u << 3;
constexpr float kUseFarReach = 6.0f;
constexpr float kUseMovingReach = 5.8f;
constexpr float kUsePointStep = 1.5f;
constexpr float kUseTowardsTolerance = 0.19634955f;
constexpr float kUseAheadStart = 2.6f;
constexpr float kUseAheadLogic = 4.6f;
constexpr float kUseHeightLimit = 2.0f;
constexpr float kUsePathInterval = 0.4f;
constexpr DWORD kUseAltitudeMask = 6;
constexpr WORD kUseMsgRun = 2031;
constexpr WORD kUseMsgPlace = 2032;
constexpr MSG_SCOPE kUseHostScope = static_cast<MSG_SCOPE>(5);
constexpr int kUsePlayerStateAttrib = 58;

int UseWeaponIndex(int state)
{
    return state < 0 || state > 9 ? 0 : state;
}

CKVPerson* UsePersonOf(const CSceneObj* obj)
{
    CKVObject* kv = obj ? obj->GetKVObject() : nullptr;
    return IsKVPersonObject(kv) ? static_cast<CKVPerson*>(kv) : nullptr;
}

float UseGroundDistSq(float ax, float az, float bx, float bz)
{
    const float dx = ax - bx;
    const float dz = az - bz;
    return dx * dx + dz * dz;
}

float UseDistSq3(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The attack of a skill unit for a weapon state; null when any step is missing.
const CKVNewSkillAttack* UseAttackOf(CKVSkillNewMng* skills, DWORD unitID, int weapon, DWORD* attackID)
{
    const CKVNewSkillUnit* unit = skills->GetSkillUnitByExcelID(unitID);
    SSkillAttackInfo info;
    if (!unit || !unit->GetData().GetAttackIDByIndex(UseWeaponIndex(weapon), &info)) return nullptr;
    if (attackID) *attackID = info.dwAttackID;
    return skills->GetSkillAttackByExcelID(info.dwAttackID);
}

bool UseIsMovingBattleUnit(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit && obj->IsBattleUnit() && unit->IsMoving();
}
}  // namespace

float GetUseKVItemDist(CKVObject* object, int* found, DWORD level, int weaponState)
{
    if (found) *found = 0;
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!object || !skills) return 0.0f;
    const CKVNewSkill* skill = nullptr;
    if (object->GetType() == 101)
    {
        level = static_cast<DWORD>(object->GetInt(79));
        skill = skills->GetSkillByExcelID(static_cast<DWORD>(object->GetInt(105)));
    }
    else if (object->GetType() == 109)
    {
        skill = skills->GetSkillByExcelID(static_cast<DWORD>(static_cast<CKVNewSkill*>(object)->GetData().nID));
    }
    if (!skill) return 0.0f;
    if (level > static_cast<DWORD>(kUseLevelTop)) level = kUseLevelTop;
    const CKVNewSkillAttack* attack =
        UseAttackOf(skills, skill->GetData().Levels[level].dwUnitID, weaponState, nullptr);
    if (!attack) return 0.0f;
    if (found) *found = 1;
    return attack->GetData().fCol4;
}

void CBattleUnit::SendSkillPlaceRefused()
{
    if (!gpKVCmdCentral) return;
    int params[4] = {static_cast<int>(GetCRID()), 11, 0, -1};
    gpKVCmdCentral->SendMessageA(kUseHostScope, kUseMsgPlace, params, 4, nullptr, -1);
}

HRESULT CBattleUnit::StartUseKVItem(int itemID, DWORD targetCRID, float x, float z, int byPos, int force, int fromCmd,
                                    int)
{
    if (IsServer())
        if (CKVObject* own = GetKVObject()) EndInquiryForAttack(own);
    if (IsCanUseKVItem(itemID, targetCRID, x, z, byPos, force) != 1) return E_FAIL;
    bool neverSave = false;
    CKVObject* used = itemID >= 0 && itemID < 0xFFF00 && gpKVObjList ? gpKVObjList->GetByID(itemID) : nullptr;
    if (used && used->GetType() == 109)
    {
        const auto* skill = static_cast<const CKVNewSkill*>(used);
        if (skill->GetOnceFlag() == 1) return StartMoraleSkill(itemID);
        neverSave = skill->GetData().nID == kUseRideSkill;
    }
    const int custom = gFormulaParaSet.g_CustomVersion;
    if (custom >= 1 && custom <= 3 && IsPlayerObj())
        if (const auto* rider = dynamic_cast<const CSoldier*>(this); rider && rider->GetRideState()) return E_FAIL;
    if (m_eBattleUnitLogic == BUL_USEKVITEM && !neverSave)
    {
        if (fromCmd ? itemID != m_dwUseItemID
                    : targetCRID == m_dwUseTargetCRID || targetCRID == kUseNone || targetCRID == GetCRID())
            SaveLastAttack();
    }
    m_nUseSkillID = -1;
    if (itemID != m_dwUseItemID) m_nUseSkillUnitID = -1;
    m_fUseTargetX = x;
    m_fUseTargetZ = z;
    m_dwUseItemID = itemID;
    m_dwUseTargetCRID = targetCRID;
    m_bUseByPos = byPos;
    m_bForce = force;
    m_bUseFromCmd = fromCmd;
    m_AttackPara.m_dwTargetCRID = targetCRID;
    if (!IsServer() && g_CfgMirvane.m_Game.g_MsgDopeOut)
    {
        DopeOutUseKvItemInClient(nullptr, 0.0f);
        return 0;
    }
    SetBattleUnitLogic(BUL_USEKVITEM);
    if (CAttackPlayer* player = GetAttackPlayer(); player && player->IsPlaying()) player->Stop();
    SetCanStopCurrentLogic(1);
    if (!IsCanPlayNextAttack()) return 0;
    const int step = UseKVItemStep(true, GetClockAppTime());
    if (step < 0)
    {
        ComeBackToLastAttack();
        return 1;
    }
    return step;
}

// 0: done (an attack started, a move issued or nothing to do now); 1: the brain was told;
// negative: the use failed (the caller comes back to the last attack).
HRESULT CBattleUnit::UseKVItemStep(bool start, float referenceTime)
{
    constexpr HRESULT kFail = -1;
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    m_fAttackRangeUsed = -1.0f;
    SetCanStopCurrentLogic(1);
    if (!skills || !gpKVObjList) return kFail;
    const bool server = IsServer();
    CKVObject* own = GetKVObject();
    CKVPerson* person = UsePersonOf(this);

    // The target.
    CSceneObj* target = nullptr;
    if (m_dwUseTargetCRID != kUseNone)
    {
        CSceneObj* found = start ? GetLivingSceneObjByCRID(m_dwUseTargetCRID)
                                 : dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwUseTargetCRID));
        if (found && found->IsCanBeAttacked() && found->GetSceneID() == GetSceneID()) target = found;
    }
    CKVObject* targetRules = target ? target->GetKVObject() : nullptr;
    const int targetRulesID = targetRules ? targetRules->ID() : -1;

    // The item or skill, its skill id and level.
    CKVObject* used = m_dwUseItemID >= 0 ? gpKVObjList->GetByID(m_dwUseItemID) : nullptr;
    if (!used) return kFail;
    int skillID = -1;
    int level = 0;
    bool itemUse = false;
    if (used->GetType() == 101)
    {
        if (person && !person->IsCanUseSkillItemLgc(static_cast<DWORD>(used->GetInt(3)),
                                                    static_cast<DWORD>(targetRules ? targetRules->GetInt(0) : -1)))
            return kFail;
        skillID = used->GetInt(105);
        level = used->GetInt(79);
        itemUse = true;
    }
    else if (used->GetType() == 109)
    {
        skillID = static_cast<CKVNewSkill*>(used)->GetData().nID;
        if (person)
        {
            const int slot = person->FindSkillIndex(used->ID());
            if (slot >= 0)
                level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
            else if (person->EnumStaticSkillByExcelID(skillID, &level, 1) != 1)
                return kFail;
        }
    }
    if (m_dwUseTargetCRID != kUseNone && !target)
    {
        m_bSaved = 0;
        if (!IsPlayerObj() || IsSkillGenerally(skillID) || IsOnHorseSkill(skillID)) return kFail;
    }
    if (IsPlayerObj() && IsSkillGenerally(skillID))
    {
        const DWORD own2 = skillID == kUseShortGeneral1 || skillID == kUseShortGeneral2
                               ? skills->GetAttackSkillIDShortRange(static_cast<int>(GetCRID()))
                               : skills->GetAttackSkillIDLongRange(static_cast<int>(GetCRID()));
        if (static_cast<int>(own2) != skillID)
        {
            SaveLastAttack();
            skillID = static_cast<int>(own2);
            m_nUseSkillUnitID = -1;
        }
    }
    const CKVNewSkill* skill = skillID != -1 ? skills->GetSkillByExcelID(static_cast<DWORD>(skillID)) : nullptr;
    if (!skill) return kFail;
    const SKVSkillData& skillRow = skill->GetData();
    if (start && server && skillRow.byKind == 12 && targetRules && targetRules->GetType() == 103 &&
        static_cast<CKVPlayer*>(targetRules)->GetReliveState() == 0)
    {
        if (own && own->GetType() == 103 && gpKVCmdCentral)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(own)->IDNet(), 13372, 27, 0,
                                               65535, nullptr, 0);
        return kFail;
    }
    if (skillID != m_nUseSkillID)
    {
        m_nUseSkillID = skillID;
        m_nUseSkillUnitID = -1;
    }
    if (static_cast<uint32_t>(level) > static_cast<uint32_t>(kUseLevelTop)) level = kUseLevelTop;
    const int weapon = UseWeaponIndex(GetUseWeaponState());
    const bool general = IsSkillGenerally(skillID) != 0;

    int relation = 0;
    if (target)
    {
        relation = GetRelation(target, m_bForce);
        if (!IsCanAttack(static_cast<DWORD>(skillID), target, relation, m_bForce)) return kFail;
    }

    // Distances.
    int found = 0;
    const float d = GetUseKVItemDist(used, &found, static_cast<DWORD>(level), weapon);
    float approach = std::max(d - 2.0f, 0.2f);
    float reach = d + GetCanBeHitRadius();
    if (target && target->IsColumnObj()) reach += target->GetCanBeHitRadius();
    if (target && general && UseIsMovingBattleUnit(target) && reach < kUseFarReach)
        reach = start ? kUseMovingReach : reach + gFormulaParaSet.ExtraAttackRange;
    float reachSq = reach * reach;
    bool inPlace = false;
    bool toAttack = false;

    if (start && skillID == kUsePointSkill)
    {
        const float px = m_fUseTargetX, pz = m_fUseTargetZ;
        const float ground = std::sqrt(UseGroundDistSq(GetPos()->x, GetPos()->z, px, pz));
        float remaining = ground <= d ? ground : d;
        const float ux = ground > 0.0f ? (px - GetPos()->x) / ground : 0.0f;
        const float uz = ground > 0.0f ? (pz - GetPos()->z) / ground : 0.0f;
        float lx = ground <= d ? px : GetPos()->x + ux * d;
        float lz = ground <= d ? pz : GetPos()->z + uz * d;
        bool placed = false;
        CGameMap* map = GetGameMap();
        while (remaining > 0.0f)
        {
            const SMapUnitEx* mu = map ? map->GetSafeMU(lx, lz) : nullptr;
            if (mu && mu->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode())) &&
                TryMoveTo(lx, lz, INT32_MAX, INT32_MAX, nullptr))
            {
                placed = true;
                break;
            }
            remaining -= kUsePointStep;
            lx -= ux * kUsePointStep;
            lz -= uz * kUsePointStep;
        }
        if (!placed)
        {
            SendSkillPlaceRefused();
            return kFail;
        }
        m_fUseTargetX = lx;
        m_fUseTargetZ = lz;
        toAttack = true;
    }

    D3DXVECTOR3 aim(m_fUseTargetX, GetPos()->y, m_fUseTargetZ);
    if (!toAttack)
    {
        inPlace = (skillRow.dwCaps & kUseSkillInPlaceBit) != 0;
        if (!inPlace && IsPlayerObj() && !general && m_nUseSkillUnitID != -1 &&
            std::lround(skillRow.Levels[level].fLevelValue) > 0)
            inPlace = true;
        bool ground = false;
        if (m_bUseByPos && (skillRow.dwCaps & kUseSkillGroundBit))
        {
            if (target)
            {
                const D3DXVECTOR3 off = *target->GetPos() - *GetPos();
                if (D3DXVec3LengthSq(&off) > reachSq)
                {
                    m_fUseTargetX = target->GetPos()->x;
                    m_fUseTargetZ = target->GetPos()->z;
                    m_dwUseTargetCRID = kUseNone;
                    target = nullptr;
                    targetRules = nullptr;
                    m_bAttackNotified = 0;
                    m_bUseByPos = 0;
                    ground = true;
                }
                else
                {
                    toAttack = true;
                }
            }
            else
            {
                toAttack = true;
            }
        }
        else if (inPlace)
        {
            toAttack = true;
        }
        else
        {
            ground = !target;
        }
        if (!toAttack)
        {
            if (ground)
            {
                CGameMap* map = GetGameMap();
                aim = D3DXVECTOR3(m_fUseTargetX,
                                  map ? map->GetAltitude(m_fUseTargetX, m_fUseTargetZ, kUseAltitudeMask) : GetPos()->y,
                                  m_fUseTargetZ);
            }
            else
            {
                auto* dyn = dynamic_cast<CDynamicObj*>(target);
                if (dyn && target->IsBattleUnit() && !dyn->IsMoving())
                {
                    dyn->SetCheckPos(1);
                    dyn->CheckPosition();
                }
                aim = *target->GetPos();
                m_fUseTargetX = aim.x;
                m_fUseTargetZ = aim.z;
            }
        }
    }

    if (!toAttack)
    {
        // Approach.
        const float distSq =
            reachSq < 36.0f ? UseGroundDistSq(GetPos()->x, GetPos()->z, aim.x, aim.z) : UseDistSq3(aim, *GetPos());
        const float softSum = GetSoftRadius() + (target ? target->GetSoftRadius() : 0.0f);
        approach += softSum;
        const bool inRange = found && distSq <= reachSq && distSq > softSum * softSum;
        const bool tooHigh =
            reach < kUseFarReach && target && std::fabs(target->GetPos()->y - GetPos()->y) > kUseHeightLimit;
        const bool movingTarget = target && target->IsDynamicObj() && dynamic_cast<CDynamicObj*>(target) &&
                                  static_cast<CDynamicObj*>(target)->IsMoving();
        D3DXVECTOR3 place = *GetPos();
        bool issue = false;
        if (IsMoving() && !CheckArrivedPos())
        {
            if (inRange)
            {
                if (tooHigh) return 0;
                const float diff = std::fabs(NormalizeAngleSigned(target ? target->GetDir() - GetDir() : 0.0f));
                if (target && movingTarget && std::fabs(diff - D3DX_PI) < kUseTowardsTolerance)
                {
                    place = *GetPos();
                }
                else
                {
                    const float ahead = start ? kUseAheadStart : kUseAheadLogic;
                    const float destSq = UseGroundDistSq(GetPos()->x, GetPos()->z, GetDestX(), GetDestZ());
                    if (destSq > ahead * ahead)
                    {
                        const float a = D3DX_PI / 2.0f - GetDir();
                        place = D3DXVECTOR3(GetPos()->x + ahead * std::cos(a), GetPos()->y,
                                            GetPos()->z + ahead * std::sin(a));
                    }
                    else
                    {
                        place = GetDestPos();
                    }
                }
                issue = true;
            }
            else
            {
                if (!start && GetClockAppTime() - m_fMoveStartedTime <= kUsePathInterval) return 0;
                int far = 0;
                float scaled = reach;
                if (reach >= kUseFarReach)
                {
                    scaled = movingTarget ? reach * 0.7f : reach * 0.9f;
                    far = 1;
                }
                if (FindCanAttackPosPos(&place, &aim, approach, softSum, far) < 0)
                {
                    if (!m_pBrain) return -1;
                    OnAIEvent(5);
                    return 1;
                }
                if (movingTarget &&
                    (scaled - softSum) * 0.2f > UseGroundDistSq(place.x, place.z, GetDestX(), GetDestZ()))
                    place = GetDestPos();
                issue = true;
            }
        }
        else
        {
            if (inRange)
            {
                if (tooHigh) return kFail;
                m_fAttackRangeUsed = reach;
                toAttack = true;
            }
            else
            {
                if (!start && GetClockAppTime() - m_fMoveStartedTime <= kUsePathInterval) return 0;
                if (FindCanAttackPosPos(&place, &aim, approach, softSum, reach >= kUseFarReach ? 1 : 0) < 0)
                {
                    if (!m_pBrain) return -1;
                    OnAIEvent(5);
                    return 1;
                }
                issue = true;
            }
        }
        if (issue && !toAttack)
        {
            m_bAttackStarted = 0;
            if (place.x < 0.0f || place.z < 0.0f) return 0;
            if (IsMoving() && UseGroundDistSq(place.x, place.z, GetDestX(), GetDestZ()) < 0.0001f) return 0;
            if (IsMoving()) AbortMove();
            if (server && IsMonster() && IsWalking() && gpKVCmdCentral)
            {
                int params[2] = {static_cast<int>(GetCRID()), 1};
                gpKVCmdCentral->SendMessageA(kUseHostScope, kUseMsgRun, params, 2, nullptr, -1);
            }
            if (!m_bAttackNotified && person)
            {
                person->OnBeforeChaseTarget(UsePersonOf(target), reachSq, distSq);
                m_bAttackNotified = 1;
            }
            if (SUCCEEDED(MoveTo(place.x, place.z, -1.0f, nullptr, nullptr, 1)))
            {
                m_fMoveStartedTime = GetClockAppTime();
                SetCanStopCurrentLogic(1);
                if (IsPlayerObj() && own && own->GetInt(kUsePlayerStateAttrib) != 1)
                {
                    own->SetInt(kUsePlayerStateAttrib, 1);
                    SetPlayerState(1);
                    ChangeProp(118);
                }
                return 0;
            }
            if (!server)
            {
                ChangePos(place.x, place.z);
                return 0;
            }
            if (!m_pBrain) return kFail;
            SAIEvent event(5);
            event.m_dwParam[0] = 33;
            OnAIEvent(&event);
            return 1;
        }
    }

    // The attack start.
    m_bAttackNotified = 0;
    if (skillRow.byKind == 10 && skillID != kUsePointSkill)
    {
        if (!target) return kFail;
        bool straight;
        if (auto* dyn = dynamic_cast<CDynamicObj*>(target); dyn && target->IsDynamicObj())
            straight = dyn->TryMoveTo(GetPos()->x, GetPos()->z, INT32_MAX, INT32_MAX, nullptr) != 0;
        else
            straight = TryMoveTo(target->GetPos()->x, target->GetPos()->z, INT32_MAX, INT32_MAX, nullptr) != 0;
        if (!straight)
        {
            SendSkillPlaceRefused();
            return kFail;
        }
    }
    const bool first = m_nUseSkillUnitID == -1;
    DWORD unitID;
    if (first)
    {
        unitID = skillRow.Levels[level].dwUnitID;
    }
    else
    {
        if (general && (m_bUseByPos || m_bForce)) return kFail;
        const CKVNewSkillUnit* current = skills->GetSkillUnitByExcelID(static_cast<DWORD>(m_nUseSkillUnitID));
        if (!current) return kFail;
        unitID = static_cast<DWORD>(current->GetData().nLinkUnitID);
        if (unitID == static_cast<DWORD>(m_nUseSkillUnitID))
        {
            const auto* targetUnit = dynamic_cast<const CSceneObj*>(target);
            if (!target || (targetUnit && targetUnit->IsInDeadLogic()) || itemUse) return kFail;
        }
    }
    DWORD attackID = kUseNone;
    const CKVNewSkillAttack* attack = UseAttackOf(skills, unitID, weapon, &attackID);
    CAttackPlayer* player = GetAttackPlayer();
    const CActorFigure* figure = player ? player->GetActorFigure() : nullptr;
    if (!attack || !figure) return kFail;
    DWORD figureAttack = static_cast<DWORD>(attack->GetData().nGraphID);
    const SAttack* played = figure->GetConstAttack(figureAttack);
    if (!played)
    {
        figureAttack = kUseDefaultFigureAttack;
        played = figure->GetConstAttack(figureAttack);
    }
    if (!played) return kFail;
    auto* attackRow = const_cast<CKVNewSkillAttack*>(attack);
    if (first && ::IsCanUseKVItem(own ? own->ID() : -1, targetRulesID, m_dwUseItemID, m_bForce, m_bUseByPos) != 1)
        return kFail;
    if (skills->IsCanUseSkillAttack(own, targetRules, attackRow, m_bForce, itemUse ? 1 : 0) != 1) return kFail;
    if (!inPlace && target != this)
    {
        const float tx = target ? target->GetPos()->x : m_fUseTargetX;
        const float tz = target ? target->GetPos()->z : m_fUseTargetZ;
        SetDir(GetDirByOffset(tx - GetPos()->x, tz - GetPos()->z), 1);
    }
    const SKVSkillAttackData& row = attack->GetData();
    float duration = row.fCol2;
    if (row.byCol3) duration *= GetAttackSpeed();
    if (!(duration > 0.0f)) duration = 0.1f;
    const float rate = played->GetDistance() / duration;
    m_bAttackStarted = 1;
    m_bHitDuringAttack = 0;
    m_fAttackElapsed = 0.0f;
    m_fAttackStartTime = referenceTime;
    m_fAttackDuration = duration;
    m_fAttackBreakTime = duration * row.fCol5;
    if (IsMoving()) AbortMove();
    player->Play(figureAttack, rate, static_cast<ENUM_ANIPLAY_MODE>(0), 0.0f, m_dwUseTargetCRID);
    m_nUseSkillUnitID = static_cast<int32_t>(unitID);
    InsertCurrentAttackBullet(static_cast<DWORD>(skillID), unitID, attackID);
    SendUpdateCmdToClient(3, 1);
    if (first)
    {
        ::UseKVItem(own ? own->ID() : -1, targetRulesID, m_dwUseItemID, m_bForce, m_bUseByPos);
        SendUpdateCmdToClient(2, 1);
    }
    skills->UseSkillAttack(own, targetRules, attackRow, m_bForce, itemUse ? 1 : 0);
    return 0;
}

HRESULT CBattleUnit::Logic_UseKVItem()
{
    CAttackPlayer* player = GetAttackPlayer();
    if (!player)
    {
        StartIdle();
        return 0;
    }
    const float e = GetClockLogicElapsedTime();
    if (!IsServer())
    {
        m_fAttackElapsed += e;
        if (IsMoving())
        {
            if (!IsInOssification())
                Logic_Move();
            else if (IsCanStopCurrentLogic(5))
                StartIdle();
            return 0;
        }
        if (m_bPendingPos || IsInOssification())
        {
            StartIdle();
            return 0;
        }
        if (IsCanPlayNextAttack())
        {
            if (CSceneObj* target = GetLivingSceneObjByCRID(m_dwUseTargetCRID))
            {
                if (target->IsInDeadLogic())
                {
                    StartIdle();
                    return 0;
                }
                if (target != this)
                    SetDir(GetDirByOffset(target->GetPos()->x - GetPos()->x, target->GetPos()->z - GetPos()->z), 1);
            }
            SetCanStopCurrentLogic(1);
        }
        return 0;
    }

    // Server: a waiting command first.
    if (m_pCmdCache && m_pCmdCache->GetDoingCmdID() != 0 && m_pCmdCache->m_bDeferred == 1 && IsCanStopCurrentLogic(4))
    {
        if (IsInOssification())
        {
            SaveLastAttack();
            StartIdle();
            return 0;
        }
        SGameCommand cmd;
        m_pCmdCache->FillCommand(&cmd);
        const HRESULT hr = ReceiveCmd(cmd);
        if (hr >= 0)
        {
            m_pCmdCache->m_bDeferred = 0;
            return 0;
        }
        m_pCmdCache->CleanUp();
    }
    else if (IsInOssification() && IsCanStopCurrentLogic(5))
    {
        SaveLastAttack();
        StartIdle();
        return 0;
    }

    for (int pass = 0; pass < 3; ++pass)
    {
        if (IsCanPlayNextAttack())
        {
            const float reference = m_bAttackStarted ? m_fAttackStartTime + m_fAttackDuration : GetClockAppTime();
            const HRESULT step = UseKVItemStep(false, reference);
            if (step < 0)
            {
                if (ComeBackToLastAttack() == 1) return 1;
                continue;
            }
            if (step > 0) return 1;
        }
        if (IsMoving())
        {
            SetCanStopCurrentLogic(1);
            const HRESULT hr = Logic_Move();
            if (hr < 0) StartIdle();
            return hr;
        }
        if (!player->IsPlaying()) return 0;
        if (!IsCanPlayNextAttack())
        {
            m_fAttackElapsed += e;
            player->FrameMoveE(e);
            SetCanStopCurrentLogic(player->IsPlaying() ? 0 : 1);
            return 0;
        }
        m_fAttackElapsed += m_fAttackDuration;
        player->FrameMoveE(m_fAttackDuration);
        Logic_Bullet();
        SetCanStopCurrentLogic(player->IsPlaying() ? 0 : 1);
    }
    m_fAttackStartTime = GetClockAppTime();
    m_fAttackDuration = 0.0f;
    return E_FAIL;
}

HRESULT CBattleUnit::DopeOutUseKvItemInClient(CMoveInfo* move, float extra)
{
    if (m_eBattleUnitLogic == BUL_DEATH || IsInOssification() || m_eBattleUnitLogic == BUL_RUNEVENT ||
        (m_eBattleUnitLogic == BUL_BEHIT && (m_nBeHitKind == 4 || m_nBeHitKind == 5)))
        return E_FAIL;
    DWORD targetCRID;
    if (!move)
    {
        targetCRID = m_dwUseTargetCRID;
    }
    else if (move->m_fAttackTimer < 0.0f)
    {
        if (!IsCurrentPlayerCRID(GetCRID())) return E_FAIL;
        targetCRID = m_dwUseTargetCRID;
        move = nullptr;
    }
    else
    {
        targetCRID = move->m_dwTargetCRID;
    }
    if (targetCRID == kUseNone) return E_FAIL;
    CSceneObj* target = GetSceneObjByCRID(targetCRID);
    if (!target) return E_FAIL;

    float reach;
    if (move)
    {
        reach = extra + move->m_fAttackTimer;
    }
    else
    {
        CPlayerData* data = CPlayerData::GetPlayerData();
        CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
        SPDItem* item = data ? data->GetPDItemByKVID(m_dwUseItemID) : nullptr;
        const CKVNewSkill* skill = item && skills ? skills->GetSkillByExcelID(item->GetSkillID()) : nullptr;
        if (!skill) return E_FAIL;
        const int level = item->GetSkillLevel();
        if (level > 25) return E_FAIL;
        const int entry = level > 0 ? level - 1 : 0;
        const CKVNewSkillAttack* attack =
            UseAttackOf(skills, skill->GetData().Levels[entry].dwUnitID, GetUseWeaponState(), nullptr);
        if (!attack) return E_FAIL;
        reach = extra + attack->GetData().fCol4 + GetCanBeHitRadius();
        if (target->IsColumnObj()) reach += target->GetCanBeHitRadius();
    }
    const float reachSq = reach * reach;
    const float distSq = reachSq < 36.0f
                             ? UseGroundDistSq(GetPos()->x, GetPos()->z, target->GetPos()->x, target->GetPos()->z)
                             : UseDistSq3(*target->GetPos(), *GetPos());
    const float softSum = GetSoftRadius() + target->GetSoftRadius();
    if (distSq <= reachSq && distSq > softSum * softSum) return E_FAIL;
    int far = 0;
    if (reach >= kUseFarReach)
    {
        const auto* dyn = dynamic_cast<const CDynamicObj*>(target);
        reach = dyn && target->IsDynamicObj() && dyn->IsMoving() ? reach * 0.7f : reach - 1.0f;
        far = 1;
    }
    D3DXVECTOR3 place = *GetPos();
    if (FindCanAttackPosPos(&place, target->GetPos(), reach, softSum, far) < 0) return E_FAIL;
    if (IsMoving()) AbortMove();
    if (move)
        MoveTo(place.x, place.z, -1.0f, nullptr, nullptr, 1);
    else
        StartMove(place.x, place.z, -1.0f, nullptr, nullptr, 1);
    return 0;
}
