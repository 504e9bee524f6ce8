#pragma once
// CKVRoom: a room (type 100) with the room's three attributes; the room rules extend it.

#include "rules/front/KVObject.h"

class CKVRoom : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 3;
    // {0, 0, 1}, filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVRoom();
};
