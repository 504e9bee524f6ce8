#pragma once
// CKVQuest: a quest (type 108) with the base object's attributes.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include "rules/front/KVObject.h"

class CKVQuest : public CKVObject
{
public:
    CKVQuest();

    using CKVObject::Create;

    void Create() override;
    // Does nothing.
    void Destroy() override;
    // Returns 1.
    virtual int OnBegin();
    // Does nothing.
    virtual void OnEnd(int result);
};
