#include "rules/front/KVRoom.h"

BYTE CKVRoom::m_AttrTypeTable[CKVRoom::ATTR_COUNT] = {};

CKVRoom::CKVRoom()
{
    SetType(KV_TYPE_ROOM);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}
