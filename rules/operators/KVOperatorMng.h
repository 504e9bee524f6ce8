#pragma once
// CKVOperatorMng: the operations facade of the rules library. Its object lookups read only
// the global object list and need no instance.

class CKVPlayer;
class CSortMissionDBMng;

class CKVOperatorMng
{
public:
    // The game server's operator manager; null in the client and until a host makes one.
    static CKVOperatorMng* m_pKVOperatorMng;

    // The ranking-mission database manager; null without one.
    CSortMissionDBMng* m_pSortMissionDBMng = nullptr;

    // The listed player (type 103) of that object ID; null for a negative ID, an unlisted
    // ID or another type.
    static CKVPlayer* GetPlayerByCRID(int id);
};
