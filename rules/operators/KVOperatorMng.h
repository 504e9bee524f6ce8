#pragma once
// CKVOperatorMng: the operations facade of the rules library. Its object lookups read only
// the global object list and need no instance.

#include <list>

#include "win32/types.h"

class CKVPerson;
class CKVPlayer;
class CSortMissionDBMng;

// A kill waiting for its due tick (GetTickCount clock).
struct SNeedKillPerson
{
    int nVictim;  // object ID
    int nKiller;  // object ID, -1 for none
    DWORD dwDue;
    int nKillType;  // handed to the kill
};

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

    // Queues a kill of the victim (nothing for a null one). A delay of 0 or more becomes the
    // victim's dead delay first; the kill falls due that dead delay after now. Past 1000
    // waiting kills each new one is reported and still queued.
    void AddNeedKillPerson(CKVPerson* victim, CKVPerson* killer, int killType, int delay);
    const std::list<SNeedKillPerson>& GetNeedKillPersonList() const { return m_NeedKillPersonList; }

private:
    std::list<SNeedKillPerson> m_NeedKillPersonList;
};
