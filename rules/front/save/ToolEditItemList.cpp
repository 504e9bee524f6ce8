// The reserve list frees what it still holds.

#include "rules/front/save/ToolEditItemList.h"

#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"

CToolEditItemList::~CToolEditItemList()
{
    FreeAll();
}

void CToolEditItemList::FreeAll()
{
    for (CKVItem* item : *this) FreeObject(item);
    clear();
}
