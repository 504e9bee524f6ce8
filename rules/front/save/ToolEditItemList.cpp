// The reserve list frees what it still holds.

#include "rules/front/ToolEditItemList.h"

#include "rules/front/KVItem.h"
#include "rules/functions/KVFunc_Factory.h"

CToolEditItemList::~CToolEditItemList()
{
    FreeAll();
}

void CToolEditItemList::FreeAll()
{
    for (CKVItem* item : *this) FreeObject(item);
    clear();
}
