#include "ai/BrainSoldier.h"

#include <cmath>

#include "ai/BrainFunctions.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/battle/Soldier.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/TimeToken.h"
#include "system/command/CRIDTable.h"
#include "system/scene/map/GameMap.h"
#include "win32/clock.h"

namespace
{
constexpr float kSoldierCertain = 2.0f;
constexpr float kSoldierImpossible = -2.0f;
// The grid the scan walks: the map blocks of 4 units.
constexpr float kSoldierScanCell = 4.0f;
constexpr float kSoldierNoBestScore = 1.0e10f;
constexpr DWORD kSoldierNoCRID = 0xFFFFFFFFu;
constexpr int kSoldierSkillPlaces = 10;
constexpr int kSoldierShortcutSkillType = 4;
constexpr int kSoldierShortcutBar = 5;

// The cell of the coordinate on one axis, clamped to 0 .. cells - 1 (computed in floats, so
// a far or odd coordinate never overflows the conversion).
int SoldierScanCellOf(float coord, DWORD cells)
{
    const float cell = std::floor(coord / kSoldierScanCell);
    const float last = static_cast<float>(cells) - 1.0f;
    if (!(cell > 0.0f)) return 0;
    if (cell > last) return static_cast<int>(last);
    return static_cast<int>(cell);
}

CSceneObj* SoldierLiveObj(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(GetLiveCmdReceiver(crid));
}
}  // namespace

CBrainSoldier::CBrainSoldier(CCommandReceiver* pBody, int bActived, float fIQ)
    : CBrainNPCUnit(pBody, bActived, fIQ), m_pSearchToken(std::make_unique<orlan::CTimeToken>(1000.0f, 6.0f))
{
    // The agent runs. Only a game server installs the command central; elsewhere nothing is
    // posted.
    if (pBody && gpKVCmdCentral)
    {
        int data[2] = {static_cast<int>(pBody->GetCRID()), 1};
        gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(5), 2031, data, 2, nullptr, -1);
    }
}

CBrainSoldier::~CBrainSoldier() = default;

CSoldier* CBrainSoldier::GetSoldier() const
{
    return dynamic_cast<CSoldier*>(GetBody());
}

HRESULT CBrainSoldier::OnInitThinkProgress()
{
    const HRESULT hr = AddThinkProgress(0, GetThinkInterval(), 1);
    if (hr < 0) return hr;
    if (const CSoldier* soldier = GetSoldier()) m_StartPoint = VANTORPOINT2(soldier->GetPos()->x, soldier->GetPos()->z);
    BuildSkillList();
    return 0;
}

void CBrainSoldier::BuildSkillList()
{
    m_Skills.clear();
    int places[kSoldierSkillPlaces];
    for (int& place : places) place = -1;
    const CSoldier* soldier = GetSoldier();
    auto* person = soldier ? dynamic_cast<CKVPerson*>(soldier->GetKVObject()) : nullptr;
    if (!person) return;
    CPointerArray& entries = person->GetShortcutDataList();
    for (DWORD i = 0; i < entries.GetLength(); ++i)
    {
        const auto* entry = static_cast<const SShortcutData*>(entries.GetPointer(i));
        if (!entry || entry->nLinkPanel != kSoldierShortcutSkillType || entry->nBar != kSoldierShortcutBar) continue;
        if (entry->nX < 0 || entry->nX >= kSoldierSkillPlaces) continue;
        places[entry->nX] = person->GetSkillData().GetSkillID(static_cast<DWORD>(entry->nLinkX));
    }
    for (const int place : places)
        if (place >= 0) m_Skills.push_back(static_cast<DWORD>(place));
}

CAIPossibility CBrainSoldier::OnThinkProgressing(int kind)
{
    if (!IfCanUseAngent())
    {
        m_byDestroy = 1;
        return CAIPossibility(kSoldierImpossible);
    }
    if (kind != 0) return CBrainNPCUnit::OnThinkProgressing(kind);
    return m_dwMode == 1 ? FightStep() : SearchStep();
}

CAIPossibility CBrainSoldier::SearchStep()
{
    if (m_dwMode != 0) return CAIPossibility(kSoldierCertain);
    if (ScanEnemies() == 0) return CAIPossibility(kSoldierImpossible);
    SAIEvent event(1);
    event.m_pObjList = nullptr;
    event.m_dwParam[1] = 0;
    if (CSoldier* soldier = GetSoldier()) soldier->OnAIEvent(&event);
    return CAIPossibility(kSoldierCertain);
}

CAIPossibility CBrainSoldier::FightStep()
{
    CSoldier* soldier = GetSoldier();
    if (!soldier) return CAIPossibility(kSoldierImpossible);
    if (!soldier->IsDoingAttack())
    {
        m_dwMode = 0;
        SearchStep();
        return CAIPossibility(kSoldierImpossible);
    }
    if (dynamic_cast<CDynamicObj*>(g_CRTable.GetSafeCmdReceiver(soldier->GetAttackPara().m_dwTargetCRID)))
        return CAIPossibility(kSoldierImpossible);
    CKVObject* kv = soldier->GetKVObject();
    if (kv && (kv->GetType() == 102 || kv->GetType() == 103))
        if (auto* person = dynamic_cast<CKVPerson*>(kv)) person->SetMonsterAttackPersonCRID(kSoldierNoCRID);
    m_dwMode = 0;
    SearchStep();
    return CAIPossibility(kSoldierImpossible);
}

DWORD CBrainSoldier::ScanEnemies()
{
    if ((*m_pSearchToken)(3.0f) < 0.0f) return 0;
    const CSoldier* soldier = GetSoldier();
    CGameMap* map = soldier ? soldier->GetGameMap() : nullptr;
    if (!map) return static_cast<DWORD>(m_Candidates.size());
    const D3DXVECTOR3& pos = *soldier->GetPos();
    if (pos.x <= 0.01f && pos.y <= 0.01f && pos.z <= 0.01f) return static_cast<DWORD>(m_Candidates.size());
    m_Candidates.clear();
    m_Candidates.reserve(20);

    const DWORD cols = map->GetDWBlockPitchX();
    const DWORD rows = cols ? map->GetNumBlocks() / cols : 0;
    if (cols == 0 || rows == 0) return 0;
    const float r = soldier->GetUpdateChaRange() * sFormulaParamenter_ATA_SearchEnemyDis;
    const int x0 = SoldierScanCellOf(pos.x - r, cols);
    const int x1 = SoldierScanCellOf(pos.x + r, cols);
    const int z0 = SoldierScanCellOf(pos.z - r, rows);
    const int z1 = SoldierScanCellOf(pos.z + r, rows);
    for (int bz = z0; bz <= z1; ++bz)
        for (int bx = x0; bx <= x1; ++bx)
        {
            CMapBlock* block = map->GetBlock(static_cast<DWORD>(bz) * cols + static_cast<DWORD>(bx));
            if (!block) continue;
            for (CSceneObj* obj : block->GetObjChain())
                if (obj && obj->IsMonster() && GS_GetRelation(soldier, obj, 0) == 2)
                    m_Candidates.push_back(obj->GetCRID());
        }
    return static_cast<DWORD>(m_Candidates.size());
}

HRESULT CBrainSoldier::TakeTarget(DWORD crid)
{
    CSoldier* soldier = GetSoldier();
    if (!soldier || !CKVOperatorMng::GetPersonByCRID(static_cast<int>(crid))) return E_FAIL;
    for (const DWORD skill : m_Skills)
        if (soldier->StartUseKVItem(static_cast<int>(skill), crid, -1.0f, -1.0f, 0, 0, 0, 0) == 0)
        {
            m_dwChosenTarget = crid;
            return 0;
        }
    return E_FAIL;
}

CAIPossibility CBrainSoldier::OnEventProgressing(SAIEvent* pEvent)
{
    CSoldier* soldier = GetSoldier();
    if (!soldier || !pEvent) return CAIPossibility(kSoldierImpossible);
    CSceneObj* chosen = SoldierLiveObj(m_dwChosenTarget);
    if (chosen && chosen->IsPlayerObj() && soldier->IsDoingAttack()) return CAIPossibility(kSoldierCertain);
    CBattleUnit* best = nullptr;
    float bestScore = kSoldierNoBestScore;
    if (chosen && !chosen->IsPlayerObj())
        if ((best = dynamic_cast<CBattleUnit*>(chosen)) != nullptr)
            bestScore = best->GetDistSq(soldier->GetPos()) - soldier->GetWeaponAttackRange();

    switch (pEvent->m_nKind)
    {
        case 0:
            return OnHit(pEvent->m_dwParam[0], best, bestScore);
        case 1:
            return OnEnemiesSeen(pEvent, best, bestScore);
        case 5:
            return OnAttackGivenUp(pEvent->m_dwParam[0]);
        default:
            return CBrainNPCUnit::OnEventProgressing(pEvent);
    }
}

CAIPossibility CBrainSoldier::OnHit(DWORD attackerCRID, CBattleUnit* best, float bestScore)
{
    CSoldier* soldier = GetSoldier();
    if (!soldier->IsCanDoAttack() && soldier->IsCanBeAttacked())
    {
        m_dwMode = 1;
        StopBemusement();
        return CAIPossibility(kSoldierCertain);
    }
    if (!g_CRTable.GetSafeCmdReceiver(attackerCRID)) return CAIPossibility(kSoldierImpossible);
    if (soldier->IsDoingAttack() && best)
    {
        if (attackerCRID == soldier->GetAttackPara().m_dwTargetCRID) return CAIPossibility(kSoldierImpossible);
        const CSceneObj* attacker = SoldierLiveObj(attackerCRID);
        if (attacker && !(attacker->GetHP() < best->GetHP()) && !(attacker->GetDistSq(soldier->GetPos()) < bestScore))
            return CAIPossibility(kSoldierImpossible);
    }
    TakeTarget(attackerCRID);
    return CAIPossibility(kSoldierImpossible);
}

CAIPossibility CBrainSoldier::OnEnemiesSeen(const SAIEvent* pEvent, CBattleUnit* best, float bestScore)
{
    CSoldier* soldier = GetSoldier();
    if (CPointerArray* seen = pEvent->m_pObjList; seen && seen->GetNumber() >= 1)
    {
        const auto* first = static_cast<const CSceneObj*>(seen->GetPointer(0));
        if (first && GS_GetRelation(first, soldier, 0) == 2) m_Candidates.push_back(first->GetCRID());
    }
    if (!soldier->GetKVObject()) return CAIPossibility(kSoldierImpossible);
    if (m_Candidates.empty())
    {
        soldier->MoveTo(m_StartPoint.x, m_StartPoint.z, -1.0f, nullptr, nullptr, 1);
        return CAIPossibility(kSoldierCertain);
    }
    CSceneObj* picked = nullptr;
    for (const DWORD crid : m_Candidates)
    {
        CSceneObj* unit = SoldierLiveObj(crid);
        if (!unit || unit == soldier || unit->IsDead() || unit->IsInDeadLogic() || !unit->IsCanBeAttacked() ||
            !unit->GetKVObject() || unit == best)
            continue;
        const float score = unit->GetDistSq(soldier->GetPos()) - soldier->GetWeaponAttackRange();
        if (!picked)
        {
            if (unit->IsPlayerObj()) continue;
        }
        else if (!picked->IsCanBeAttacked())
            continue;
        if (score < bestScore && !IsUnreachable(crid))
        {
            picked = unit;
            bestScore = score;
        }
    }
    if (!picked) return CAIPossibility(kSoldierImpossible);
    if (!picked->IsCanBeAttacked()) return CAIPossibility(kSoldierCertain);
    TakeTarget(picked->GetCRID());
    return CAIPossibility(kSoldierImpossible);
}

CAIPossibility CBrainSoldier::OnAttackGivenUp(DWORD reason)
{
    if (reason == 33)
    {
        const time_t now = plat::Time();
        m_Unreachable.emplace_back(now, m_dwChosenTarget);
        DropExpiredUnreachable(now);
        return CAIPossibility(kSoldierCertain);
    }
    GetSoldier()->ComeBackToLastAttack();
    return CAIPossibility(kSoldierCertain);
}

void CBrainSoldier::DropExpiredUnreachable(time_t now)
{
    while (!m_Unreachable.empty() && now - m_Unreachable.front().first > kUnreachableSeconds) m_Unreachable.pop_front();
}

bool CBrainSoldier::IsUnreachable(DWORD crid)
{
    // An expired entry is dropped before it is compared, so a target is avoided only for
    // the avoid time.
    const time_t now = plat::Time();
    for (auto it = m_Unreachable.begin(); it != m_Unreachable.end();)
    {
        if (now - it->first > kUnreachableSeconds)
        {
            it = m_Unreachable.erase(it);
            continue;
        }
        if (it->second == crid) return true;
        ++it;
    }
    return false;
}

void CBrainSoldier::DestorySelf()
{
    if (!m_byDestroy) return;
    CSoldier* soldier = GetSoldier();
    // Only the character's own brain is handed back; this object is gone afterwards.
    if (soldier && soldier->GetBrain() == this) soldier->DestoryBrain();
}
