#pragma once
// The persons behind the rule objects that the skill manager's rules take: a person (type
// 102) or a player (type 103); anything else gives null.

#include "rules/front/player/KVPlayer.h"

inline CKVPerson* SkillPersonOf(CKVObject* object)
{
    if (!object || (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER)) return nullptr;
    return dynamic_cast<CKVPerson*>(object);
}

inline CKVPlayer* SkillPlayerOf(CKVObject* object)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return dynamic_cast<CKVPlayer*>(object);
}

inline const CKVPlayer* SkillPlayerOf(const CKVObject* object)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return dynamic_cast<const CKVPlayer*>(object);
}
