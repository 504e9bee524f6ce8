#include "rules/functions/KVFunc_StarLevel.h"

#include "rules/front/KVItem.h"

void AddEffectToPlayer(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || item->GetProStarLv() == 0) return;
}
