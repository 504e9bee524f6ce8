#pragma once
// Friends: a listed character (SKVFriendInfo), a player's four friend lists
// (CKVFriendGroup) and the map of players watching a listed character (CKVFriendMng).

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CBXArchive;
class CKVPlayer;

#pragma pack(push, 1)
struct SKVFriendInfo
{
    static constexpr int NAME_LEN = 20;

    DWORD dwGlobleID;  // -1: empty
    DWORD dwUserID;
    uint8_t byKind;
    float fPrestige;
    uint8_t byName[NAME_LEN * 2];  // 20 UTF-16 characters

    // Both IDs -1, every other byte 0.
    SKVFriendInfo() { Clear(); }
    // Keeps b as the global ID, c as the user ID and the kind; a, d and f are not kept.
    // The other bytes are zeroed.
    SKVFriendInfo(DWORD a, DWORD b, DWORD c, DWORD d, uint8_t kind, float f);

    void Clear();
    // Equal when the global IDs are equal.
    bool operator==(const SKVFriendInfo& other) const { return dwGlobleID == other.dwGlobleID; }
};
#pragma pack(pop)
static_assert(sizeof(SKVFriendInfo) == 53);
static_assert(offsetof(SKVFriendInfo, dwUserID) == 4 && offsetof(SKVFriendInfo, byKind) == 8 &&
              offsetof(SKVFriendInfo, fPrestige) == 9 && offsetof(SKVFriendInfo, byName) == 13);

enum FRIEND_LIST_TYPE : int
{
    FRIEND_LIST_FRIEND = 0,
    FRIEND_LIST_ENEMY = 1,
    FRIEND_LIST_GENERAL = 2,
    FRIEND_LIST_BLACK = 3,
};

using KVFriendList = std::list<SKVFriendInfo, kelmor::TaggedAllocator<SKVFriendInfo, "__ALLOC__KV_FRIEND_MNG__H__">>;

// Capacity of each list: friends 50, enemies 10, general list 100, black list 20.
inline constexpr int KV_FRIEND_LIST_CAPACITY[4] = {50, 10, 100, 20};
// Game packs of the friend lists: an entry left a list; a listed character went on- or offline.
inline constexpr WORD KV_PACK_FRIEND_REMOVED = 13381;
inline constexpr WORD KV_PACK_FRIEND_ONLINE = 13362;

// A player's four lists. Every operation that needs the owner answers 0 without one.
class CKVFriendGroup
{
public:
    // Version written by Serialize; the oldest one it reads.
    static constexpr DWORD FILE_VERSION = 1003;
    static constexpr DWORD FILE_VERSION_OLDEST = 1001;
    // Longest list a file may hold.
    static constexpr int FILE_MAX_COUNT = 100;

    CKVFriendGroup() = default;
    CKVFriendGroup(const CKVFriendGroup&) = default;
    CKVFriendGroup& operator=(const CKVFriendGroup&) = default;
    virtual ~CKVFriendGroup() = default;

    // The friend file: stores when storing, loads otherwise; 1, or 0 (reported) on a failure.
    // Loaded entries pass through AddFriend (no exclusivity, no replacement); those read
    // before a failure stay. A short file throws the archive's end-of-data exception.
    virtual int Serialize(CBXArchive& ar);

    KVFriendList& GetGeneralList() { return m_GeneralList; }
    KVFriendList& GetFriendList() { return m_FriendList; }
    KVFriendList& GetEnemyList() { return m_EnemyList; }
    KVFriendList& GetBlackList() { return m_BlackList; }
    // 0 friends, 1 enemies, 2 general, 3 black list; null for any other type.
    KVFriendList* GetList(FRIEND_LIST_TYPE type);

    void SetBelongPlayer(CKVPlayer* player) { m_pBelongPlayer = player; }
    CKVPlayer* GetBelongPlayer() const { return m_pBelongPlayer; }

    // Refused (0) without owner, for the owner's own global ID, a global or user ID of -1 or
    // a bad type. `exclusive` first removes the character from the other lists (notified);
    // an entry already listed is overwritten; a full list refuses unless `replaceOldest`
    // drops its oldest entry (notified). The owner becomes a watcher of the character; 1.
    int AddFriend(const SKVFriendInfo& info, FRIEND_LIST_TYPE type, int exclusive, int replaceOldest);
    // 0 without owner, for -1 or a bad type; else removes the entry when listed and 1.
    int DelFriend(DWORD globalID, FRIEND_LIST_TYPE type, int notify);
    // Removes the oldest entry; 0 without owner, for a bad type or an empty list.
    int DelFirstFriend(FRIEND_LIST_TYPE type, int notify);
    // Removes every entry, list by list in type order; 1 (0 without owner).
    int DelAllFriend(int notify);
    // Copies the entry out of `from` and adds it to `to` exclusively, replacing the oldest.
    int MoveFriend(DWORD globalID, FRIEND_LIST_TYPE from, FRIEND_LIST_TYPE to);
    // Copies the entry with info's global ID into info; 0 for -1, a bad type or when absent.
    int GetFriend(SKVFriendInfo& info, FRIEND_LIST_TYPE type);
    // Gives every entry of info's global ID info's name (terminated within 20 units).
    void SetFriendInfo(const SKVFriendInfo* info);
    int IsHaveFriend(DWORD globalID, FRIEND_LIST_TYPE type);
    int IsHaveFriendOtherList(DWORD globalID, FRIEND_LIST_TYPE type);
    int IsHaveFriendAllList(DWORD globalID);
    int IsFullFriend(FRIEND_LIST_TYPE type);
    // The prestige a friend gives: set on the friends list entry (0 for -1, else 1).
    int SetFriendPrestige(DWORD globalID, float value);
    float GetFriendPrestige(DWORD globalID);
    // Sum over the friends list in double; 0 when not positive.
    float GetAllFriendPrestige();
    // Empties the lists and forgets the owner, without notifications.
    void Clear();

private:
    // Unlinks the entry of `it` (notifying the owner's client) and drops the owner as a
    // watcher once no list names the character.
    void RemoveEntry(KVFriendList& list, KVFriendList::iterator it, FRIEND_LIST_TYPE type, int notify);
    void RemoveFrom(KVFriendList& list, DWORD globalID, FRIEND_LIST_TYPE type, int notify);
    int Store(CBXArchive& ar);
    int Load(CBXArchive& ar);

    KVFriendList m_GeneralList;
    KVFriendList m_FriendList;
    KVFriendList m_EnemyList;
    KVFriendList m_BlackList;
    CKVPlayer* m_pBelongPlayer = nullptr;
};

// A player watching a listed character.
struct SFriendOnlineInfo
{
    DWORD dwGlobleID = 0xFFFFFFFFu;
    DWORD dwNetID = 0xFFFFFFFFu;
};

// The friend manager is itself the map from a listed character's global ID to the players
// watching it; an entry lives while its list is not empty.
class CKVFriendMng : public std::map<DWORD, std::list<SFriendOnlineInfo>>
{
public:
    // The first manager made; cleared by its destructor.
    static CKVFriendMng* m_pKVFriendMng;

    CKVFriendMng();
    ~CKVFriendMng();
    CKVFriendMng(const CKVFriendMng&) = delete;
    CKVFriendMng& operator=(const CKVFriendMng&) = delete;

    std::map<DWORD, std::list<SFriendOnlineInfo>>& GetFriendOnlineInfoMap() { return *this; }

    int Build() { return 1; }
    // 0 for -1 on either side or a watcher of itself; a known watcher gets the new net ID,
    // another is appended; 1.
    int AddFriendOnlineList(DWORD listedID, const SFriendOnlineInfo& watcher);
    // 0 for -1 on either side; removes the watcher's first entry and an emptied entry; 1.
    int RemoveFriendOnlineList(DWORD listedID, DWORD watcherID);
    // Pack 13362 {online, 0xFFFF, 0xFFFF} with {myID, the name in 20 units} to every watcher
    // of myID, each logged; 0 for -1 or a null name, else 1.
    int SendAllFriendMyChange(DWORD myID, const char16_t* name, int online);
    void Release() { clear(); }
};
