#pragma once
// The game server's online characters: the user list g_UserList (created by the server
// start-up) with its index from network id to list position, and the USER_ lookups over
// it. Main thread of the game server only; no locks.

#include <memory>

#include "win32/types.h"

class CKVObject;
class CKVPlayer;
class CUserChaInfo;

inline constexpr int KV_MAX_USER_COUNT = 3840;
inline constexpr int KV_USER_SLOT_COUNT = 4096;
inline constexpr int KV_MAX_USER_RIGHTS = 5;

// Index = network id (0 to 10000), value = list position of that user, or -1.
extern int IDNet_To_UserIndex[10001];

// Users in the first Count() slots in ascending order of global id, every other slot a
// cleared record; a user's id always equals its slot.
class CUserList
{
public:
    // Count 0, the network index all -1, 4096 cleared records.
    CUserList();
    ~CUserList();
    CUserList(const CUserList&) = delete;
    CUserList& operator=(const CUserList&) = delete;

    // Inserts a copy in global-id order and sets the caller's list index; the position,
    // or -1 when the list is full (logged) or the record null.
    int Add(CUserChaInfo* record);
    // Removes the user at that position (below Count()); any other position is refused
    // with a log line and changes nothing.
    void Remove(int position);

    // Position of the first user whose alias equals the text ignoring case (index: exactly);
    // -1 for a null or empty text or no match.
    int FindByAlias(const char* alias) const;
    int FindByIndex(const char* index) const;
    // Binary search over the users; -1 when absent.
    int FindByGlobleID(DWORD id) const;

    // Copies the slot's record whole; nothing outside the slots or for a null destination.
    void Copy(int position, CUserChaInfo* out) const;
    // The slot's record; null outside 0 to 4095.
    CUserChaInfo* Get(int position) const;
    // The first user whose object id is not -1, or null.
    CUserChaInfo* GetFirstObject() const;
    int Count() const { return m_nCount; }

private:
    // Points the network index of a moved record at its new slot.
    void Moved(int from, int to);

    int m_nCount = 0;
    CUserChaInfo* m_pSlots[KV_USER_SLOT_COUNT] = {};
    std::unique_ptr<CUserChaInfo[]> m_pRecords;
};

// The one user list of a game server; null until the server start-up creates it.
extern CUserList* g_UserList;

// Each copies the whole record into `out` when found: 1, else 0 (also for a null `out`).
int USER_FindByAlias(const char* alias, CUserChaInfo* out);
int USER_FindByIndex(const char* index, CUserChaInfo* out);
int USER_FindByGlobleID(DWORD id, CUserChaInfo* out);
int USER_FindByIDNet(int idNet, CUserChaInfo* out);
// The slot's record; null outside 0 to 4095.
CUserChaInfo* USER_Get(int position);
// 1 when the alias is listed and the rights are below 5 (stored in the list and, for a
// listed player object, in the player); else 0.
int USER_ChangeRights(const char* alias, int rights);
// Takes the user out of the list and destroys its object: a player first loses its friends
// and stops being the current player; a missing object or one that is not a player is
// reported.
void USER_Delete(CUserChaInfo* record);
// Leaves team and room, then USER_Delete.
void USER_LogOff(CUserChaInfo* record);

// The library's current player: the one the last USER_prepare made while it is listed;
// null for none.
CKVPlayer* USER_GetCurrentPlayer();
void USER_SetCurrentPlayer(CKVPlayer* player);
// The first player of the user list whose network ID differs from netID; null for none.
CKVObject* USER_FindObjectInUserList(int netID);
