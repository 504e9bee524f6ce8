#pragma once
// CKVOperatorMng: the operations facade of the rules library. Its object lookups read only
// the global object list and need no instance.

class CKVPlayer;

class CKVOperatorMng
{
public:
    // The listed player (type 103) of that object ID; null for a negative ID, an unlisted
    // ID or another type.
    static CKVPlayer* GetPlayerByCRID(int id);
};
