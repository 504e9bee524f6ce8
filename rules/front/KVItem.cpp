#include "rules/front/KVItem.h"

BYTE CKVItem::m_AttrTypeTable[CKVItem::ATTR_COUNT] = {};

CKVItem::CKVItem()
{
    SetType(KV_TYPE_ITEM);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}
