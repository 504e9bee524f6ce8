// NPC ghost claims and mines: who may take an NPC's ghost and sucks it into a pot, who
// mines a mine, the timing of a mine's cycles, and a monster spawned at a person.

#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kMineKindAttr = 137;
constexpr int kMineKind = 3;
constexpr DWORD kNoClaimer = 0xFFFFFFFFu;
constexpr WORD kGhostPack = 13372;
constexpr int kGhostDoublingActivity = 8;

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

int CKVPerson::SuckGhostFormNpc()
{
    if (GetType() == KV_TYPE_PLAYER) return 0;
    if (static_cast<int32_t>(m_dwNpcGhostClaimExpiry - GetTickCount()) < 0) return 0;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(m_dwNpcGhostClaimer));
    if (!player || player->GetInt(1) != GetInt(1)) return 0;
    CKVItem* pot = CKVOperatorMng::GetItemByID(static_cast<int>(player->GetPlayerNowGhostPotKVID()));
    if (!pot) return 0;
    int count = GetRandActivityState() == kGhostDoublingActivity ? 2 : 1;
    const int32_t templateID = GetInt(0);
    const bool all = PutGhostItemOn(player, pot->GetInt(3), count, pot->ID()) && count < 1;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kGhostPack, all ? 15 : 16, 0, 0xFFFF,
                                       &templateID, sizeof(templateID));
    return all ? 1 : 0;
}

CKVObject* CKVPerson::CreateMonsterByOwnerPos(int excelID, const char* alias) const
{
    float x = 0.0f;
    float y = 0.0f;
    if (!CKVOperatorMng::GetPersonPos(GetActorCRID(), x, y)) return nullptr;
    StructCreatePara para;
    para.nKind = 2;
    para.nExcelID = excelID;
    return SetObjectInRoomEx(static_cast<DWORD>(GetInt(1)), alias, x, y, 0.0f, 0.0f, -1, &para);
}
