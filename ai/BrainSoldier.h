#pragma once
// The soldier agent's brain: it plays a soldier unit the server runs itself. It scans the
// map around the character for hostile monsters, attacks the best one with the skills of the
// first ten places of a shortcut bar, avoids targets it could not reach for a while, walks
// back to where it started when nothing is left, and ends itself once the agent may no
// longer act.

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "ai/BrainNPCUnit.h"
#include "kelmor/TaggedAllocator.h"
#include "vantor/Plane.h"

namespace orlan
{
class CTimeToken;
}
class CBattleUnit;
class CSoldier;

class CBrainSoldier : public CBrainNPCUnit
{
public:
    template <class T>
    using TagAlloc = kelmor::TaggedAllocator<T, "__ALLOC__BRAIN_SOLDIER__H__">;
    using CRIDList = std::vector<DWORD, TagAlloc<DWORD>>;
    using SkillList = std::vector<DWORD, TagAlloc<DWORD>>;
    // (seconds since 1970 when stored, CRID), oldest first.
    using UnreachableList = std::list<std::pair<time_t, DWORD>, TagAlloc<std::pair<time_t, DWORD>>>;

    // Seconds an unreachable target is avoided.
    static constexpr time_t kUnreachableSeconds = 300;

    // Switches the character to running (message 2031 to the command central, when there is one).
    CBrainSoldier(CCommandReceiver* pBody, int bActived, float fIQ);
    ~CBrainSoldier() override;
    // The search token is owned: a brain is never copied.
    CBrainSoldier(const CBrainSoldier&) = delete;
    CBrainSoldier& operator=(const CBrainSoldier&) = delete;

    int IsBodyCanBeInactived() override { return 1; }
    // Think progress 0 at the think interval, then the start point and the skill list.
    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
    int IfNeedDestory() override { return m_byDestroy; }
    // Hands the brain back to the character, which destroys it: nothing may touch it after.
    void DestorySelf() override;

    // The hostile monsters in the scan range: their number (the candidates untouched when the
    // token refuses the scan; kept while the character is not yet placed).
    DWORD ScanEnemies();
    // Whether the CRID is listed unreachable; drops the expired entries passed on the way.
    bool IsUnreachable(DWORD crid);
    // The skill list from the character's shortcut entries.
    void BuildSkillList();

    CSoldier* GetSoldier() const;
    DWORD GetMode() const { return m_dwMode; }
    const VANTORPOINT2& GetStartPoint() const { return m_StartPoint; }
    DWORD GetChosenTarget() const { return m_dwChosenTarget; }
    const CRIDList& GetCandidates() const { return m_Candidates; }
    const SkillList& GetSkills() const { return m_Skills; }
    const UnreachableList& GetUnreachable() const { return m_Unreachable; }

private:
    CAIPossibility SearchStep();
    CAIPossibility FightStep();
    // 0 when a listed skill started on the target (it becomes the chosen target), else E_FAIL.
    HRESULT TakeTarget(DWORD crid);
    CAIPossibility OnHit(DWORD attackerCRID, CBattleUnit* best, float bestScore);
    CAIPossibility OnEnemiesSeen(const SAIEvent* pEvent, CBattleUnit* best, float bestScore);
    CAIPossibility OnAttackGivenUp(DWORD reason);
    // Drops entries stored more than the avoid time before `now`, oldest first, up to the
    // first that is still kept.
    void DropExpiredUnreachable(time_t now);

    DWORD m_dwMode = 0;
    VANTORPOINT2 m_StartPoint{};
    DWORD m_dwChosenTarget = 0xFFFFFFFFu;
    [[maybe_unused]] float m_fSpareDist = 1.0e7f;
    CRIDList m_Candidates;
    std::unique_ptr<orlan::CTimeToken> m_pSearchToken;
    SkillList m_Skills;
    UnreachableList m_Unreachable;
    uint8_t m_byDestroy = 0;
};
