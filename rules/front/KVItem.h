#pragma once
// CKVItem: an item (type 101) with the item's 110 attributes; the item rules extend it.

#include "rules/front/KVObject.h"

class CKVItem : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 110;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVItem();
};
