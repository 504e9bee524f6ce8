#include "ai/BrainMonster.h"

#include "ai/BrainFunctions.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "system/command/CRIDTable.h"
#include "system/command/GameCommand.h"
#include "system/env/RandIntBetween.h"

namespace
{
constexpr int kMonsterThinkProgress = 0;
constexpr DWORD kMonsterAttackCmd = 202;
constexpr DWORD kMonsterNoCRID = 0xFFFFFFFFu;
constexpr float kMonsterCrimeTimeMin = 0.0001f;
constexpr DWORD kMonsterNotifyRoom = 128;
constexpr DWORD kMonsterNotifyMaxRoom = 512;

const CAIPossibility kMonsterCertain(2.0f);
const CAIPossibility kMonsterImpossible(-2.0f);

HRESULT MonsterSendAttack(CMonster* monster, DWORD target, DWORD byPath)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = kMonsterAttackCmd;
    cmd.m_dwParam[0] = target;
    cmd.m_dwParam[1] = byPath;
    return monster->ReceiveCmd(cmd);
}

int MonsterAttackerCount(const CKVObject* kv)
{
    const auto* person = dynamic_cast<const CKVPerson*>(kv);
    if (!person) return 0;
    const SBeAttackData& data = person->GetBeAttackData();
    return static_cast<int>(data.PlayerList.size() + data.OtherList.size());
}

float MonsterCrimeTime(const CKVObject* kv)
{
    const auto* player = dynamic_cast<const CKVPlayer*>(kv);
    return player ? player->GetCriminalTime() : 0.0f;
}
}  // namespace

CBrainMonster::CBrainMonster(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainNPCUnit(pBody, bActived, fIQ)
{
    m_nMissCount = 0;
    if (CNPC* npc = GetNPC()) npc->SwitchRunState(0);
    m_fThinkInterval = ReadThinkInterval();
    m_nReturnFireChance = gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability.C2;
    m_nChaseReturnFireChance = gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability.C4;
}

CPointerArray& CBrainMonster::GetNotifyList()
{
    static CPointerArray list;
    if (!list.IsBuilt()) list.Build(kMonsterNotifyRoom, 1, kMonsterNotifyRoom, 0, 0);
    return list;
}

CMonster* CBrainMonster::GetMonster() const
{
    return dynamic_cast<CMonster*>(GetBody());
}

int CBrainMonster::IsBodyCanBeInactived()
{
    const CMonster* monster = GetMonster();
    if (!monster) return 1;
    return monster->GetMonsterState() != 0 || IsInReturnTime() ? 0 : 1;
}

CAIPossibility CBrainMonster::OnThinkProgressing(int kind)
{
    if (kind != kMonsterThinkProgress) return CBrainNPCUnit::OnThinkProgressing(kind);
    CMonster* monster = GetMonster();
    if (!monster) return kMonsterImpossible;
    if (IsInReturnTime() && monster->GetDynamicState() == 0)
    {
        const VANTORPOINT2& home = GetHomePos();
        if (IsOnPointRoute() || monster->GetDistSq2D(home.x, home.z) <= monster->GetReturnDistSq())
            monster->SwitchRunState(0);
        SetReturnTimer(-1.0f);
    }
    switch (monster->GetMonsterState())
    {
        case 1:
            return kMonsterImpossible;
        case 2:
            return FightStep();
        default:
            return PatrolStep();
    }
}

CAIPossibility CBrainMonster::PatrolStep()
{
    if (!IsInReturnTime())
    {
        SearchStep();
        const CMonster* monster = GetMonster();
        if (monster && monster->GetMonsterState() != 0) return kMonsterCertain;
    }
    if (IsHoldPos()) return kMonsterImpossible;
    return ThinkProgressing_FollowTravelPoint(0);
}

CAIPossibility CBrainMonster::SearchStep()
{
    CMonster* monster = GetMonster();
    if (!monster || monster->GetFireMode() != 0 || monster->IsDoingAttack() || !monster->GetKVObject())
        return kMonsterImpossible;
    if (CPointerArray* found = monster->SearchEnemy())
    {
        SAIEvent event(1);
        event.m_pObjList = found;
        event.m_dwParam[1] = monster->IsCanBeAttacked() ? 1u : 0u;
        monster->OnAIEvent(&event);
    }
    return kMonsterCertain;
}

void CBrainMonster::ClearAttackPerson()
{
    const CMonster* monster = GetMonster();
    auto* person = monster ? dynamic_cast<CKVPerson*>(monster->GetKVObject()) : nullptr;
    if (person && (person->GetType() == KV_TYPE_PERSON || person->GetType() == KV_TYPE_PLAYER))
        person->SetMonsterAttackPersonCRID(kMonsterNoCRID);
}

CAIPossibility CBrainMonster::StopFight()
{
    if (CMonster* monster = GetMonster())
    {
        monster->SwitchRunState(0);
        monster->SetMonsterState(0);
    }
    PatrolStep();
    return kMonsterImpossible;
}

CAIPossibility CBrainMonster::StartReturn(int bForcedRoute)
{
    if (CMonster* monster = GetMonster())
    {
        monster->SwitchRunState(1);
        monster->SetMonsterState(0);
    }
    SetReturnTimer(kReturnTime);
    StopBemusement();
    return bForcedRoute ? ThinkProgressing_FollowTravelPoint(1) : PatrolStep();
}

CAIPossibility CBrainMonster::FightStep()
{
    CMonster* monster = GetMonster();
    if (!monster->IsDoingAttack())
    {
        monster->SwitchRunState(0);
        monster->SetMonsterState(0);
        PatrolStep();
        return kMonsterImpossible;
    }
    auto* target = dynamic_cast<CDynamicObj*>(g_CRTable.GetSafeCmdReceiver(monster->GetAttackPara().m_dwTargetCRID));
    if (!target)
    {
        ClearAttackPerson();
        return StopFight();
    }
    const float chaseSq = monster->GetChaseDistSq();
    if (chaseSq > 0.001f && monster->GetDistSq2D(target->GetPos()) > chaseSq)
    {
        ClearAttackPerson();
        return StopFight();
    }
    const VANTORPOINT2& post = GetHoldPos();
    if (monster->GetTravelAreaID() >= 0 && monster->GetReturnDistSq() > 0.001f && monster->IsMoving() &&
        !IsInReturnTime() && monster->GetDistSq2D(post.x, post.z) > monster->GetBattleReturnDistSq())
    {
        ClearAttackPerson();
        StartReturn(0);
        return kMonsterCertain;
    }
    if (monster->IsLawman() && target->IsPlayerObj())
    {
        if (MonsterCrimeTime(target->GetKVObject()) > kMonsterCrimeTimeMin) return kMonsterImpossible;
        if (GS_GetRelation(monster, target, 0) == 2) return kMonsterImpossible;
        return StopFight();
    }
    return kMonsterImpossible;
}

int CBrainMonster::IsSwitchToAttacker(const CMonster* monster, DWORD attackerCRID) const
{
    const DWORD current = monster->GetAttackPara().m_dwTargetCRID;
    if (current == attackerCRID) return 0;
    const int missLimit = gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability.ChangeTargetHitMissCount;
    if (IsSimpleReturnFire())
    {
        if (m_nMissCount >= missLimit) return 1;
        return RandIntBetween(0, 99) < kSimpleReturnFireChance ? 1 : 0;
    }
    const CKVObject* kv = monster->GetKVObject();
    if (!kv) return 0;
    if (current == kMonsterNoCRID) return 1;
    const auto* target = dynamic_cast<const CDynamicObj*>(GetLiveCmdReceiver(current));
    if (!target) return 1;
    int chance = m_nReturnFireChance;
    if (m_nMissCount >= missLimit)
        chance = 100;
    else if (target->IsMoving() && !monster->IsDoingAttackAction())
        chance = m_nChaseReturnFireChance;
    return KVF_NPC_Dice_ReturnFire(chance, MonsterAttackerCount(kv)) ? 1 : 0;
}

CAIPossibility CBrainMonster::OnBeHit(DWORD attackerCRID)
{
    CMonster* monster = GetMonster();
    if (!monster || IsInReturnTime()) return kMonsterImpossible;
    if (!monster->IsCanDoAttack() && monster->IsCanBeAttacked()) return StartReturn(1);
    if (monster->GetFireMode() == 2 || !g_CRTable.GetSafeCmdReceiver(attackerCRID)) return kMonsterImpossible;
    if (monster->IsDoingAttack() && !IsSwitchToAttacker(monster, attackerCRID)) return kMonsterImpossible;
    if (MonsterSendAttack(monster, attackerCRID, 1) >= 0)
    {
        m_nMissCount = 0;
        monster->SwitchRunState(1);
        if (monster->GetMonsterState() != 2) monster->SetMonsterState(2);
        return kMonsterCertain;
    }
    return StartReturn(1);
}

void CBrainMonster::NotifyOthers(CPointerArray* list)
{
    CMonster* monster = GetMonster();
    CPointerArray& notify = GetNotifyList();
    if (notify.GetLength() > kMonsterNotifyMaxRoom) notify.Shrink();
    notify.RemoveAllPointer();
    notify.InsertPointerGrow(monster, 1);
    SAIEvent event(1);
    event.m_pObjList = &notify;
    event.m_dwParam[1] = 0;
    const DWORD self = monster->GetCRID();
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        auto* unit = dynamic_cast<CBattleUnit*>(static_cast<CSceneObj*>(list->GetPointer(i)));
        if (!unit || unit->GetCRID() == self || unit->IsDead() || unit->IsDeathLogic()) continue;
        unit->OnAIEvent(&event);
    }
}

CAIPossibility CBrainMonster::OnEnemiesSeen(CPointerArray* list, int bNotify)
{
    CMonster* monster = GetMonster();
    if (!monster || !list) return kMonsterImpossible;
    if (bNotify) NotifyOthers(list);
    const CKVObject* kv = monster->GetKVObject();
    if (IsInReturnTime() || monster->GetFireMode() != 0 || !kv) return kMonsterImpossible;

    const int levelLimited = gFormulaParaSet.AIIgnoreHighLevelEnemy >= 0 ? 1 : 0;
    const int levelLimit = levelLimited ? kv->GetInt(92) + gFormulaParaSet.AIIgnoreHighLevelEnemy : 0;

    CBattleUnit* current = nullptr;
    if (monster->GetMonsterState() == 2)
        current = dynamic_cast<CBattleUnit*>(GetLiveCmdReceiver(monster->GetAttackPara().m_dwTargetCRID));

    const int lawman = monster->IsLawman();
    if (!current && lawman && monster->GetTravelAreaID() >= 0 && monster->GetReturnDistSq() > 0.001f &&
        !IsInReturnTime())
    {
        const VANTORPOINT2& post = GetHoldPos();
        if (monster->GetDistSq2D(post.x, post.z) > monster->GetReturnDistSq())
        {
            StartReturn(0);
            return kMonsterCertain;
        }
    }

    const float sight = (monster->GetVisualRange() + 0.5f) * (monster->GetVisualRange() + 0.5f);
    const int hasNation = kv->GetInt(44) == 1 ? 1 : 0;
    const float nation = (monster->GetAntiNation() + 0.5f) * (monster->GetAntiNation() + 0.5f);
    const float lawRange = monster->GetLawmanRange() * monster->GetLawmanRange();
    const DWORD self = monster->GetCRID();
    const float currentSq = current ? monster->GetDistSq(current->GetPos()) : 0.0f;

    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        auto* unit = dynamic_cast<CBattleUnit*>(static_cast<CSceneObj*>(list->GetPointer(i)));
        if (!unit || unit->GetCRID() == self || unit->IsDead() || unit->IsDeathLogic() || !unit->IsCanBeAttacked())
            continue;
        const CKVObject* other = unit->GetKVObject();
        if (!other) continue;
        if (!monster->IsCanDoAttack() && monster->IsCanBeAttacked()) return StartReturn(1);
        if (levelLimited && other->GetInt(44) == 1 && unit->IsPlayerObj())
        {
            const auto* soldier = dynamic_cast<const CSoldier*>(unit);
            if (!(soldier && soldier->IsBot()) && unit->GetUseWeaponState() != 0 && other->GetInt(3) > levelLimit)
                continue;
        }
        if (unit == current) continue;
        float range = sight;
        if (lawman && other->GetType() == KV_TYPE_PLAYER && MonsterCrimeTime(other) > kMonsterCrimeTimeMin)
            range = lawRange;
        else if (hasNation && other->GetInt(135) != -1)
            range = nation;
        const float distSq = monster->GetDistSq(unit->GetPos());
        if (distSq > range) continue;
        if (current)
        {
            if (!(currentSq < distSq)) continue;
        }
        else if (monster->TryAttackUnit(unit->GetCRID(), nullptr, nullptr, nullptr) == 0)
        {
            continue;
        }
        monster->SwitchRunState(1);
        if (MonsterSendAttack(monster, unit->GetCRID(), 0) >= 0)
        {
            m_nMissCount = 0;
            if (monster->GetMonsterState() != 2) monster->SetMonsterState(2);
            return kMonsterCertain;
        }
        StopBemusement();
        return ThinkProgressing_FollowTravelPoint(1);
    }
    return kMonsterImpossible;
}

CAIPossibility CBrainMonster::OnEventProgressing(SAIEvent* pEvent)
{
    if (!pEvent) return CBrainNPCUnit::OnEventProgressing(pEvent);
    switch (pEvent->m_nKind)
    {
        case 0:
            return OnBeHit(pEvent->m_dwParam[0]);
        case 1:
            return OnEnemiesSeen(pEvent->m_pObjList, pEvent->m_dwParam[1] != 0 ? 1 : 0);
        case 5:
            return StartReturn(1);
        case 6:
            if (const CMonster* monster = GetMonster())
            {
                m_HomePos.x = monster->GetPos()->x;
                m_HomePos.z = monster->GetPos()->z;
            }
            m_nMissCount = 0;
            if (DicePercent(gFormulaParaSet.NPCReturnFireSimply))
            {
                m_nReturnFireChance = -1;
                m_nChaseReturnFireChance = -1;
            }
            else
            {
                KVF_NPC_Calc_ReturnFireProbability(m_nReturnFireChance, m_nChaseReturnFireChance);
            }
            return CBrainNPCUnit::OnEventProgressing(pEvent);
        case 7:
            ++m_nMissCount;
            return CBrainNPCUnit::OnEventProgressing(pEvent);
        case 8:
            m_nMissCount = 0;
            return CBrainNPCUnit::OnEventProgressing(pEvent);
        default:
            return CBrainNPCUnit::OnEventProgressing(pEvent);
    }
}
