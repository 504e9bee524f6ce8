#pragma once
// The monster's brain: it walks its route looking for enemies, fights what it sees or what
// hits it, gives up a chase that leads too far and runs back to its post after a fight.

#include <cstdint>

#include "ai/BrainNPCUnit.h"

class CMonster;
class CPointerArray;

class CBrainMonster : public CBrainNPCUnit
{
public:
    static constexpr float kReturnTime = 4.0f;
    // Simple mode: a new attacker is taken with this chance in 100.
    static constexpr int kSimpleReturnFireChance = 30;

    // The unit walks; the return-fire chances are the formula parameters' upper bounds.
    CBrainMonster(CCommandReceiver* pBody, int bActived, float fIQ);
    ~CBrainMonster() override = default;
    CBrainMonster(const CBrainMonster&) = delete;
    CBrainMonster& operator=(const CBrainMonster&) = delete;

    // 0 while the monster is not patrolling (state 0) or is running back.
    int IsBodyCanBeInactived() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    // Kinds 0 (hit), 1 (enemies seen), 5 (attack given up), 6 (attached), 7 and 8 (missile
    // hit a building or a unit); the rest as the NPC unit brain.
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;

    int GetReturnFireChance() const { return m_nReturnFireChance; }
    int GetChaseReturnFireChance() const { return m_nChaseReturnFireChance; }
    int GetMissCount() const { return m_nMissCount; }
    int IsSimpleReturnFire() const { return m_nReturnFireChance < 0 ? 1 : 0; }
    // The list every monster tells the units it sees with; reused from call to call.
    static CPointerArray& GetNotifyList();

protected:
    CMonster* GetMonster() const;
    CAIPossibility PatrolStep();
    CAIPossibility SearchStep();
    CAIPossibility FightStep();
    // Run, patrol state, return timer, no rest; then the forced route step or the patrol step.
    CAIPossibility StartReturn(int bForcedRoute);
    // Walk, patrol state and the patrol step: impossible.
    CAIPossibility StopFight();
    // The rules object's attack person cleared.
    void ClearAttackPerson();
    // Kind 0: hit by the unit of the CRID.
    CAIPossibility OnBeHit(DWORD attackerCRID);
    // Whether a monster busy attacking turns to the attacker.
    int IsSwitchToAttacker(const CMonster* monster, DWORD attackerCRID) const;
    // Kind 1: the units of the list seen; tells them about this unit when notify is set.
    CAIPossibility OnEnemiesSeen(CPointerArray* list, int bNotify);
    void NotifyOthers(CPointerArray* list);

    int32_t m_nReturnFireChance = -1;
    int32_t m_nChaseReturnFireChance = -1;
    int32_t m_nMissCount = 0;
};
