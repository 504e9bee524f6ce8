// NPC ghost claims and mines: who may take an NPC's ghost, who mines a mine, and the
// timing of a mine's cycles.

#include "rules/data/FormulaParameter.h"
#include "rules/data/ItemIdentifiers.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVPerson.h"
#include "rules/front/KVPlayer.h"
#include "win32/clock.h"

namespace
{
constexpr int kMineKindAttr = 137;
constexpr int kMineKind = 3;
constexpr DWORD kNoClaimer = 0xFFFFFFFFu;

// A claim ending at `expiry` still runs at `now`.
bool ClaimRuns(DWORD expiry, DWORD now)
{
    return static_cast<int32_t>(expiry - now) > 0;
}
}  // namespace

int CKVPerson::ReadMineRow(SMineCycleRow& row) const
{
    row = SMineCycleRow();
    const int id = GetInt(0);
    const int line = g_MineInfoTable.FindLn(0, id);
    if (line < 0) return -1;
    row.nTemplateID = id;
    for (int c = 0; c < 4; ++c)
    {
        g_MineInfoTable.Get(line, 4 * c + 1, row.fChance[c], 0.0f);
        g_MineInfoTable.Get(line, 4 * c + 2, row.nMin[c], -1);
        g_MineInfoTable.Get(line, 4 * c + 3, row.nMax[c], -1);
        g_MineInfoTable.Get(line, 4 * c + 4, row.nTraitKey[c], -1);
    }
    return id;
}

int CKVPerson::SetMiningPlayer(int globalID)
{
    const int64_t now = plat::Time();
    const int64_t age = now - m_tMiningClaimTime;
    if (m_nMiningPlayer == -1 || age < 0 || age > MINING_CLAIM_SECONDS)
    {
        m_nMiningPlayer = globalID;
        m_tMiningClaimTime = now;
    }
    return m_nMiningPlayer;
}

int CKVPerson::IfCanBeMining(const CKVPlayer* player) const
{
    if (GetInt(kMineKindAttr) != kMineKind) return 0;
    if (m_nMiningPlayer == -1 || (player && player->IDGlobal() == m_nMiningPlayer)) return 1;
    const int64_t age = plat::Time() - m_tMiningClaimTime;
    return age > MINING_CLAIM_SECONDS ? 1 : 0;
}

ENUM_MINE_CYCLE CKVPerson::ReCalcMineCycle()
{
    SMineCycleRow row;
    if (ReadMineRow(row) < 0) return m_eMineCycle;
    m_MineCycleRow = row;
    int phase = m_eMineCycle;
    int64_t stamp = m_tMineLastChange;
    m_tMineNextChange = RollTimedItemValues(phase, stamp);
    m_tMineLastChange = stamp;
    m_eMineCycle = static_cast<ENUM_MINE_CYCLE>(phase);
    return m_eMineCycle;
}

void CKVPerson::LogicMineFrame()
{
    if (GetInt(kMineKindAttr) != kMineKind) return;
    const int64_t now = plat::Time();
    if (m_tMineNextChange <= 0)
    {
        SMineCycleRow row;
        ReadMineRow(row);
        if (row.nTemplateID < 1) return;
        m_MineCycleRow = row;
        m_tMineLastChange = now;
        m_tMineNextChange = now + RandomInRangeOf(m_eMineCycle);
    }
    else if (now >= m_tMineNextChange)
    {
        ReCalcMineCycle();
    }
}

int CKVPerson::SetNpcGhostData(DWORD playerGlobalID)
{
    if (GetType() == KV_TYPE_PLAYER) return 0;
    const DWORD now = GetTickCount();
    if (m_dwNpcGhostClaimer != kNoClaimer && m_dwNpcGhostClaimer != playerGlobalID &&
        ClaimRuns(m_dwNpcGhostClaimExpiry, now))
        return 0;
    m_dwNpcGhostClaimer = playerGlobalID;
    m_dwNpcGhostClaimExpiry = now + static_cast<DWORD>(gFormulaParaSet.NPCGhostSkillTime);
    return 1;
}

int CKVPerson::IsCanGetNpcGhost(DWORD playerGlobalID) const
{
    return m_dwNpcGhostClaimer == playerGlobalID && playerGlobalID != kNoClaimer &&
                   ClaimRuns(m_dwNpcGhostClaimExpiry, GetTickCount())
               ? 1
               : 0;
}

int CKVPlayer::SetPlayerNowGhostPot(const CKVItem* pot)
{
    if (!pot || GetUIItemTypeByID(pot->GetInt(3)) != 7) return 0;
    SetPlayerNowGhostPotKVID(static_cast<DWORD>(pot->ID()));
    return 1;
}
