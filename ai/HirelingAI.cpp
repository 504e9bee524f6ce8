#include "ai/HirelingAI.h"

#include <bit>
#include <cmath>

#include "ai/BrainFunctions.h"
#include "objects/battle/Hireling.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Kill.h"
#include "system/command/GameCommand.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kHirelingCmdMove = 112;
constexpr DWORD kHirelingCmdAttack = 202;
constexpr int kHirerAttrib = 128;
constexpr float kRunDistSq = 25.0f;
constexpr float kFollowRunDistSq = 16.0f;
constexpr float kFollowStopDistSq = 36.0f;
constexpr float kFollowStopWhileAttackingSq = 100.0f;
constexpr float kHirerMovedSq = 25.0f;
constexpr int kHirelingSkillSlots = 15;

float HirelingDistSq(const CSceneObj* a, float x, float z)
{
    const float dx = a->GetPos()->x - x;
    const float dz = a->GetPos()->z - z;
    return dx * dx + dz * dz;
}

}  // namespace

// --- AI

void CHirelingAI::OnIdle()
{
    const CKVObject* rules = m_pHireling ? m_pHireling->GetKVObject() : nullptr;
    const DWORD hirerCRID = rules ? static_cast<DWORD>(rules->GetInt(kHirerAttrib)) : 0xFFFFFFFFu;
    if (!GetLiveCmdReceiver(hirerCRID))
    {
        if (!FindTask(HTT_SUICIDE))
        {
            auto* task = new CHirelingTask_Suicide;
            task->SetTimeout(kSuicideTimeout);
            AddTask(task);
        }
    }
    else if (m_bFollowHirer && !FindTask(HTT_FOLLOW))
    {
        auto* task = new CHirelingTask_Follow;
        task->SetHirerCRID(hirerCRID);
        task->SetInterval(kFollowInterval);
        AddTask(task);
    }
    if (m_nAttackMode == 0 && !FindTask(HTT_SEARCH_ENEMY)) AddTask(new CHirelingTask_SearchEnemy);
}

// --- task base

CHirelingAI* CHirelingTask::GetAI() const
{
    return static_cast<CHirelingAI*>(m_pOwner);
}

CHireling* CHirelingTask::GetHireling() const
{
    return m_pOwner ? GetAI()->GetHireling() : nullptr;
}

bool CHirelingTask::OrderMove(float x, float z) const
{
    CHireling* unit = GetHireling();
    if (!unit) return false;
    SGameCommand cmd;
    cmd.m_dwCmdID = kHirelingCmdMove;
    cmd.m_dwParam[0] = std::bit_cast<uint32_t>(x);
    cmd.m_dwParam[1] = std::bit_cast<uint32_t>(z);
    cmd.m_dwParam[2] = std::bit_cast<uint32_t>(-1.0f);
    cmd.m_dwParam[3] = 1;
    cmd.m_dwParam[4] = 0;
    cmd.m_dwParam[5] = 0;
    cmd.m_dwParam[6] = std::bit_cast<uint32_t>(-1.0f);
    cmd.m_dwParam[7] = 0;
    return unit->ReceiveCmd(cmd) >= 0;
}

// --- move

bool CHirelingTask_Move::Execute()
{
    return OrderMove(m_fDestX, m_fDestZ);
}

void CHirelingTask_Move::Update()
{
    CHireling* unit = GetHireling();
    if (!unit) return;
    const float distSq = HirelingDistSq(unit, m_fDestX, m_fDestZ);
    unit->SwitchRunState(distSq >= kRunDistSq ? 1 : 0);
    if (distSq < kRunDistSq) m_nState = tai::TS_PAUSED;
}

bool CHirelingTask_Move::IsSame(const tai::CTaskBase* other) const
{
    const auto* move = dynamic_cast<const CHirelingTask_Move*>(other);
    return move && CTaskBase::IsSame(other) && std::fabs(move->m_fDestX - m_fDestX) < 0.001f &&
           std::fabs(move->m_fDestZ - m_fDestZ) < 0.001f;
}

// --- follow

bool CHirelingTask_Follow::Execute()
{
    CSceneObj* hirer = dynamic_cast<CSceneObj*>(GetLiveCmdReceiver(m_dwHirerCRID));
    if (!hirer || !OrderMove(hirer->GetPos()->x, hirer->GetPos()->z)) return false;
    m_fHirerX = hirer->GetPos()->x;
    m_fHirerZ = hirer->GetPos()->z;
    m_qwLastOrder = GetTickCount64();
    return true;
}

void CHirelingTask_Follow::Update()
{
    CHireling* unit = GetHireling();
    CSceneObj* hirer = dynamic_cast<CSceneObj*>(GetLiveCmdReceiver(m_dwHirerCRID));
    if (!unit || !hirer)
    {
        m_nState = tai::TS_DONE;
        return;
    }
    const tai::CTaskBase* current = GetAI()->GetCurTask();
    const float stopSq = current && current->GetType() == HTT_ATTACK ? kFollowStopWhileAttackingSq : kFollowStopDistSq;
    const float distSq = HirelingDistSq(unit, hirer->GetPos()->x, hirer->GetPos()->z);
    unit->SwitchRunState(distSq >= kFollowRunDistSq ? 1 : 0);
    if (distSq < stopSq)
    {
        m_nState = tai::TS_PAUSED;
        return;
    }
    if (GetTickCount64() - m_qwLastOrder >= m_qwInterval &&
        HirelingDistSq(hirer, m_fHirerX, m_fHirerZ) >= kHirerMovedSq)
        m_nState = tai::TS_READY;
}

bool CHirelingTask_Follow::IsSame(const tai::CTaskBase* other) const
{
    const auto* follow = dynamic_cast<const CHirelingTask_Follow*>(other);
    return follow && CTaskBase::IsSame(other) && follow->m_dwHirerCRID == m_dwHirerCRID;
}

// --- attack

bool CHirelingTask_Attack::Execute()
{
    CHireling* unit = GetHireling();
    if (!unit) return false;
    SGameCommand cmd;
    cmd.m_dwCmdID = kHirelingCmdAttack;
    cmd.m_dwParam[0] = m_dwDestCRID;
    cmd.m_dwParam[1] = 0;
    return unit->ReceiveCmd(cmd) >= 0;
}

void CHirelingTask_Attack::Update()
{
    CHireling* unit = GetHireling();
    if (!unit) return;
    if (!GetLiveCmdReceiver(m_dwDestCRID))
    {
        m_nState = tai::TS_PAUSED;
        unit->SetFightState(0);
        unit->SetPlayerState(0);
        return;
    }
    unit->SetFightState(1);
    unit->SetPlayerState(1);
    CKVObject* rules = unit->GetKVObject();
    if (!rules || !IsKVPersonObject(rules)) return;
    auto* person = static_cast<CKVPerson*>(rules);
    const int slot = msvc_rand() % kHirelingSkillSlots;
    if (person->GetSkillData().GetSkillID(static_cast<DWORD>(slot)) != -1)
        person->SetMonsterCurrentSkillIndex(slot, 0, 1, 0);
}

bool CHirelingTask_Attack::IsSame(const tai::CTaskBase* other) const
{
    const auto* attack = dynamic_cast<const CHirelingTask_Attack*>(other);
    return attack && CTaskBase::IsSame(other) && attack->m_dwDestCRID == m_dwDestCRID;
}

// --- search enemy

bool CHirelingTask_SearchEnemy::Execute()
{
    CHireling* unit = GetHireling();
    CPointerArray* found = unit ? unit->SearchEnemy() : nullptr;
    if (!found) return true;
    for (DWORD i = 0; i < found->GetLength(); ++i)
    {
        const auto* enemy = static_cast<const CSceneObj*>(found->GetPointer(i));
        if (!enemy) continue;
        auto* attack = new CHirelingTask_Attack;
        attack->SetDestCRID(enemy->GetCRID());
        m_pOwner->AddTask(attack);
        m_pOwner->AddTask(new CHirelingTask_SearchEnemy);
        break;
    }
    return true;
}

void CHirelingTask_SearchEnemy::Update()
{
    if (m_nState != tai::TS_READY) m_nState = tai::TS_PAUSED;
}

bool CHirelingTask_SearchEnemy::IsSame(const tai::CTaskBase* other) const
{
    return dynamic_cast<const CHirelingTask_SearchEnemy*>(other) && CTaskBase::IsSame(other);
}

// --- suicide

bool CHirelingTask_Suicide::Execute()
{
    GetAI()->SetAttackMode(1);
    m_qwStart = GetTickCount64();
    return true;
}

void CHirelingTask_Suicide::Update()
{
    CHireling* unit = GetHireling();
    if (!unit) return;
    if (GetLiveCmdReceiver(unit->GetHirerCRID()))
    {
        m_nFlags = 1;
        m_nState = tai::TS_PAUSED;
        return;
    }
    if (m_bKillQueued || m_nState == tai::TS_READY || GetTickCount64() - m_qwStart < m_qwTimeout) return;
    CKVObject* rules = unit->GetKVObject();
    if (!rules || !IsKVPersonObject(rules)) return;
    NeedPersonKill(static_cast<CKVPerson*>(rules), 0, nullptr, 0);
    m_bKillQueued = true;
}

bool CHirelingTask_Suicide::IsSame(const tai::CTaskBase* other) const
{
    return dynamic_cast<const CHirelingTask_Suicide*>(other) && CTaskBase::IsSame(other);
}
