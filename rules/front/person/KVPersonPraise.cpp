// The praises of the praise table: handed to a player with their row, and their sub-effects
// taken off the player again.

#include <algorithm>
#include <iterator>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PraiseTable.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Monster.h"

namespace
{
// The praise's row of the praise table (the praise ID in column 0): -1 without the row, -2
// without the table.
int PraiseRow(DWORD praiseID, CExcelTableMng*& table)
{
    table = GetExcelTextTableFromType(ETT_PRESTIGE_EFFECT, nullptr);
    if (!table) return -2;
    return table->FindLn(0, static_cast<int>(praiseID));
}

int PraiseCell(CExcelTableMng* table, int row, int col, int def)
{
    int value = def;
    table->Get(row, col, value, def);
    return value;
}

// The five effect pairs, columns 7 and 8 to 15 and 16.
void ReadPraiseEffects(CExcelTableMng* table, int row, SPraiseInfo& praise)
{
    for (int i = 0; i < SPraiseInfo::EFFECT_COUNT; ++i)
    {
        praise.Effects[i].nEffectID = PraiseCell(table, row, 7 + 2 * i, -1);
        praise.Effects[i].nLevel = PraiseCell(table, row, 8 + 2 * i, -1);
        praise.Effects[i].nReserved = -1;
    }
}
}  // namespace

int CKVPerson::AddOnePlayerPraisWithEffect(CKVPlayer* player, DWORD praiseID)
{
    if (!player || praiseID == 0) return 0;
    SPraiseInfo praise;
    praise.dwPraiseID = praiseID;
    praise.nReserved24 = -1;
    praise.nState = -1;
    CExcelTableMng* table = nullptr;
    const int row = PraiseRow(praiseID, table);
    if (row == -1) return 0;
    if (row >= 0)
    {
        praise.dwTextID = static_cast<DWORD>(PraiseCell(table, row, 1, -1));
        praise.dwInfoID = static_cast<DWORD>(PraiseCell(table, row, 2, -1));
        praise.nReserved5 = PraiseCell(table, row, 5, -1);
        praise.nReserved6 = PraiseCell(table, row, 6, 0);
        praise.nMinutes = PraiseCell(table, row, 22, 0);
        praise.nState = PraiseCell(table, row, 23, -1);
        praise.nReserved24 = PraiseCell(table, row, 24, -1);
        ReadPraiseEffects(table, row, praise);
    }
    return player->AddPraise(praise) ? 1 : 0;
}

bool ReadPraiseTableEffects(DWORD praiseID, SPraiseInfo::SEffect (&effects)[SPraiseInfo::EFFECT_COUNT])
{
    CExcelTableMng* table = nullptr;
    const int row = PraiseRow(praiseID, table);
    if (row < 0) return false;
    SPraiseInfo praise;
    ReadPraiseEffects(table, row, praise);
    std::copy(std::begin(praise.Effects), std::end(praise.Effects), std::begin(effects));
    return true;
}

void CKVPerson::DelOnePlayerPraiseEffect(CKVPlayer* player, DWORD praiseID)
{
    if (!player) return;
    SPraiseInfo praise;
    if (!ReadPraiseTableEffects(praiseID, praise.Effects)) return;
    for (const SPraiseInfo::SEffect& effect : praise.Effects)
        if (effect.nEffectID != -1)
            SetMonsterSubEffect(player, effect.nEffectID, effect.nLevel, static_cast<int>(praiseID), 0, 1, -1.0f, 1);
}
