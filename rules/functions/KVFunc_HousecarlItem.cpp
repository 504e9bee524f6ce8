#include "rules/functions/KVFunc_HousecarlItem.h"

#include "rules/front/KVItem.h"

void KV_InitHousecarlItemLevel(CKVItem* item)
{
    if (!item || !CKVItem::IsHousecarl(item) || item->GetItemHirelInfo()) return;
    const SKVItemHirelInfo fresh;
    item->SetItemHirelInfo(&fresh);
}
