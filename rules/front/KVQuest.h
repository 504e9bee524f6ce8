#pragma once
// CKVQuest: a quest (type 108) with the base object's attributes.

#include "rules/front/KVObject.h"

class CKVQuest : public CKVObject
{
public:
    CKVQuest();
};
