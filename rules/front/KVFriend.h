#pragma once
// Friends: a listed character (SKVFriendInfo), a player's four friend lists
// (CKVFriendGroup) and the map of players watching a listed character (CKVFriendMng).

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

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

class CKVFriendGroup
{
public:
    CKVFriendGroup() = default;
    CKVFriendGroup(const CKVFriendGroup&) = default;
    CKVFriendGroup& operator=(const CKVFriendGroup&) = default;
    virtual ~CKVFriendGroup() = default;

    KVFriendList& GetGeneralList() { return m_GeneralList; }
    KVFriendList& GetFriendList() { return m_FriendList; }
    KVFriendList& GetEnemyList() { return m_EnemyList; }
    KVFriendList& GetBlackList() { return m_BlackList; }
    // 0 friends, 1 enemies, 2 general, 3 black list; null for any other type.
    KVFriendList* GetList(FRIEND_LIST_TYPE type);

    void SetBelongPlayer(CKVPlayer* player) { m_pBelongPlayer = player; }
    CKVPlayer* GetBelongPlayer() const { return m_pBelongPlayer; }

private:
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
// watching it.
class CKVFriendMng : public std::map<DWORD, std::list<SFriendOnlineInfo>>
{
public:
    std::map<DWORD, std::list<SFriendOnlineInfo>>& GetFriendOnlineInfoMap() { return *this; }
};
