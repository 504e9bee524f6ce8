// The operation-log entry of a player's item with a value: "Excel ID<tab>value".

#include <cstdio>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* player, CKVItem* item, int value, WORD extra)
{
    if (gFormulaParaSet.WriteOperaLogToDB == 0) return 0;
    if (!player || player->GetType() != KV_TYPE_PLAYER || !item) return -1;
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%d\t%d", item->GetInt(3), value);
    InitOutputOperaLogPara(record, type, 4, player, nullptr, item, extra);
    return ::OutputOperaLog(record);
}
