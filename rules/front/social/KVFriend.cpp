#include "rules/front/social/KVFriend.h"

#include <cstring>

SKVFriendInfo::SKVFriendInfo(DWORD, DWORD b, DWORD c, DWORD, uint8_t kind, float)
{
    Clear();
    dwGlobleID = b;
    dwUserID = c;
    byKind = kind;
}

void SKVFriendInfo::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    dwGlobleID = 0xFFFFFFFFu;
    dwUserID = 0xFFFFFFFFu;
}

KVFriendList* CKVFriendGroup::GetList(FRIEND_LIST_TYPE type)
{
    switch (type)
    {
        case FRIEND_LIST_FRIEND:
            return &m_FriendList;
        case FRIEND_LIST_ENEMY:
            return &m_EnemyList;
        case FRIEND_LIST_GENERAL:
            return &m_GeneralList;
        case FRIEND_LIST_BLACK:
            return &m_BlackList;
        default:
            return nullptr;
    }
}
