#pragma once
// Small helpers that the equipment wear and effect rules of the operator manager share.

#include <vector>

#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/items/KVItem.h"

// The listed items of a panel, in panel order (a snapshot: passes move and destroy items).
inline std::vector<CKVItem*> WornItems(const CKVChildren* panel)
{
    std::vector<CKVItem*> items;
    if (!panel || !gpKVObjList) return items;
    for (POSITION pos = panel->GetHeadPosChild(); pos;)
    {
        const int id = panel->GetNextChild(pos);
        CKVObject* object = id >= 0 ? gpKVObjList->GetByID(id) : nullptr;
        if (object && object->GetType() == KV_TYPE_ITEM) items.push_back(static_cast<CKVItem*>(object));
    }
    return items;
}

// The pair group of a paired weapon: kinds 2 and 5 group 1, kinds 3 and 4 group 2; 0 for
// any other item.
inline int WearPairGroup(int excelID)
{
    switch (GetItemKindByExcelID(excelID))
    {
        case 2:
        case 5:
            return 1;
        case 3:
        case 4:
            return 2;
        default:
            return 0;
    }
}
