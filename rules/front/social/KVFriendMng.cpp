#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXSafeStr.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"

CKVFriendMng* CKVFriendMng::m_pKVFriendMng = nullptr;
CKVFriendMng g_KVFriendMng;

namespace
{
const char* const kFriendMngSource = "KVFriendMng";

bool IsFriendListType(FRIEND_LIST_TYPE type)
{
    return type >= FRIEND_LIST_FRIEND && type <= FRIEND_LIST_BLACK;
}

KVFriendList::iterator FindFriend(KVFriendList& list, DWORD globalID)
{
    return std::find_if(list.begin(), list.end(), [&](const SKVFriendInfo& f) { return f.dwGlobleID == globalID; });
}

DWORD OwnerGlobalID(const CKVPlayer* owner)
{
    return static_cast<DWORD>(owner->IDGlobal());
}
}  // namespace

int CKVFriendGroup::AddFriend(const SKVFriendInfo& info, FRIEND_LIST_TYPE type, int exclusive, int replaceOldest)
{
    const DWORD globalID = info.dwGlobleID;
    if (!m_pBelongPlayer || globalID == OwnerGlobalID(m_pBelongPlayer) || globalID == 0xFFFFFFFFu ||
        info.dwUserID == 0xFFFFFFFFu || !IsFriendListType(type))
        return 0;
    if (exclusive)
        for (FRIEND_LIST_TYPE other : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
            if (other != type) RemoveFrom(*GetList(other), globalID, other, 1);

    KVFriendList& list = *GetList(type);
    const SFriendOnlineInfo watcher{OwnerGlobalID(m_pBelongPlayer), static_cast<DWORD>(m_pBelongPlayer->IDNet())};
    auto it = FindFriend(list, globalID);
    if (it != list.end())
    {
        if (CKVFriendMng::m_pKVFriendMng) CKVFriendMng::m_pKVFriendMng->AddFriendOnlineList(globalID, watcher);
        *it = info;
        return 1;
    }
    if (IsFullFriend(type))
    {
        if (!replaceOldest) return 0;
        DelFirstFriend(type, 1);
    }
    if (CKVFriendMng::m_pKVFriendMng) CKVFriendMng::m_pKVFriendMng->AddFriendOnlineList(globalID, watcher);
    list.push_back(info);
    return 1;
}

void CKVFriendGroup::RemoveEntry(KVFriendList& list, KVFriendList::iterator it, FRIEND_LIST_TYPE type, int notify)
{
    const DWORD globalID = it->dwGlobleID;
    if (notify)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, m_pBelongPlayer->IDNet(), KV_PACK_FRIEND_REMOVED, 0xFFFF,
                                           0xFFFF, static_cast<WORD>(type), &globalID, sizeof(globalID));
    if (!IsHaveFriendOtherList(globalID, type) && CKVFriendMng::m_pKVFriendMng)
        CKVFriendMng::m_pKVFriendMng->RemoveFriendOnlineList(globalID, OwnerGlobalID(m_pBelongPlayer));
    list.erase(it);
}

void CKVFriendGroup::RemoveFrom(KVFriendList& list, DWORD globalID, FRIEND_LIST_TYPE type, int notify)
{
    auto it = FindFriend(list, globalID);
    if (it != list.end()) RemoveEntry(list, it, type, notify);
}

int CKVFriendGroup::DelFriend(DWORD globalID, FRIEND_LIST_TYPE type, int notify)
{
    if (!m_pBelongPlayer || globalID == 0xFFFFFFFFu || !IsFriendListType(type)) return 0;
    RemoveFrom(*GetList(type), globalID, type, notify);
    return 1;
}

int CKVFriendGroup::DelFirstFriend(FRIEND_LIST_TYPE type, int notify)
{
    if (!m_pBelongPlayer || !IsFriendListType(type)) return 0;
    KVFriendList& list = *GetList(type);
    if (list.empty()) return 0;
    RemoveEntry(list, list.begin(), type, notify);
    return 1;
}

int CKVFriendGroup::DelAllFriend(int notify)
{
    if (!m_pBelongPlayer) return 0;
    for (FRIEND_LIST_TYPE type : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
    {
        KVFriendList& list = *GetList(type);
        while (!list.empty()) RemoveEntry(list, list.begin(), type, notify);
    }
    return 1;
}

int CKVFriendGroup::MoveFriend(DWORD globalID, FRIEND_LIST_TYPE from, FRIEND_LIST_TYPE to)
{
    SKVFriendInfo info;
    info.dwGlobleID = globalID;
    if (!GetFriend(info, from)) return 0;
    return AddFriend(info, to, 1, 1);
}

int CKVFriendGroup::GetFriend(SKVFriendInfo& info, FRIEND_LIST_TYPE type)
{
    if (info.dwGlobleID == 0xFFFFFFFFu || !IsFriendListType(type)) return 0;
    KVFriendList& list = *GetList(type);
    auto it = FindFriend(list, info.dwGlobleID);
    if (it == list.end()) return 0;
    info = *it;
    return 1;
}

void CKVFriendGroup::SetFriendInfo(const SKVFriendInfo* info)
{
    if (!info) return;
    // At most 19 units and a terminator, read within the 20 units of the record.
    char16_t name[SKVFriendInfo::NAME_LEN] = {};
    for (int i = 0; i < SKVFriendInfo::NAME_LEN - 1; ++i)
    {
        std::memcpy(&name[i], info->byName + 2 * i, 2);
        if (!name[i]) break;
    }
    for (FRIEND_LIST_TYPE type : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
    {
        KVFriendList& list = *GetList(type);
        auto it = FindFriend(list, info->dwGlobleID);
        if (it != list.end()) std::memcpy(it->byName, name, sizeof(name));
    }
}

int CKVFriendGroup::IsHaveFriend(DWORD globalID, FRIEND_LIST_TYPE type)
{
    if (globalID == 0xFFFFFFFFu || !IsFriendListType(type)) return 0;
    KVFriendList& list = *GetList(type);
    return FindFriend(list, globalID) != list.end() ? 1 : 0;
}

int CKVFriendGroup::IsHaveFriendOtherList(DWORD globalID, FRIEND_LIST_TYPE type)
{
    for (FRIEND_LIST_TYPE other : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
        if (other != type && IsHaveFriend(globalID, other)) return 1;
    return 0;
}

int CKVFriendGroup::IsHaveFriendAllList(DWORD globalID)
{
    return IsHaveFriendOtherList(globalID, static_cast<FRIEND_LIST_TYPE>(-1));
}

int CKVFriendGroup::IsFullFriend(FRIEND_LIST_TYPE type)
{
    if (!IsFriendListType(type)) return 0;
    return static_cast<int>(GetList(type)->size()) >= KV_FRIEND_LIST_CAPACITY[type] ? 1 : 0;
}

int CKVFriendGroup::SetFriendPrestige(DWORD globalID, float value)
{
    if (globalID == 0xFFFFFFFFu) return 0;
    auto it = FindFriend(m_FriendList, globalID);
    if (it != m_FriendList.end()) it->fPrestige = value;
    return 1;
}

float CKVFriendGroup::GetFriendPrestige(DWORD globalID)
{
    if (globalID == 0xFFFFFFFFu) return 0.0f;
    auto it = FindFriend(m_FriendList, globalID);
    return it != m_FriendList.end() ? static_cast<float>(it->fPrestige) : 0.0f;
}

float CKVFriendGroup::GetAllFriendPrestige()
{
    double sum = 0.0;
    for (const SKVFriendInfo& f : m_FriendList) sum += static_cast<float>(f.fPrestige);
    return sum > 0.0 ? static_cast<float>(sum) : 0.0f;
}

void CKVFriendGroup::Clear()
{
    m_GeneralList.clear();
    m_FriendList.clear();
    m_EnemyList.clear();
    m_BlackList.clear();
    m_pBelongPlayer = nullptr;
}

CKVFriendMng::CKVFriendMng()
{
    if (!m_pKVFriendMng) m_pKVFriendMng = this;
}

CKVFriendMng::~CKVFriendMng()
{
    Release();
    if (m_pKVFriendMng == this) m_pKVFriendMng = nullptr;
}

int CKVFriendMng::AddFriendOnlineList(DWORD listedID, const SFriendOnlineInfo& watcher)
{
    if (listedID == 0xFFFFFFFFu || watcher.dwGlobleID == 0xFFFFFFFFu || listedID == watcher.dwGlobleID) return 0;
    std::list<SFriendOnlineInfo>& watchers = (*this)[listedID];
    for (SFriendOnlineInfo& w : watchers)
        if (w.dwGlobleID == watcher.dwGlobleID)
        {
            w.dwNetID = watcher.dwNetID;
            return 1;
        }
    watchers.push_back(watcher);
    return 1;
}

int CKVFriendMng::RemoveFriendOnlineList(DWORD listedID, DWORD watcherID)
{
    if (listedID == 0xFFFFFFFFu || watcherID == 0xFFFFFFFFu) return 0;
    auto entry = find(listedID);
    if (entry == end()) return 1;
    std::list<SFriendOnlineInfo>& watchers = entry->second;
    auto it = std::find_if(watchers.begin(), watchers.end(),
                           [&](const SFriendOnlineInfo& w) { return w.dwGlobleID == watcherID; });
    if (it != watchers.end()) watchers.erase(it);
    if (watchers.empty()) erase(entry);
    return 1;
}

int CKVFriendMng::SendAllFriendMyChange(DWORD myID, const char16_t* name, int online)
{
    static uint32_t s_calls = 0;
    static uint32_t s_sends = 0;
    if (myID == 0xFFFFFFFFu || !name) return 0;
    uint8_t body[4 + 2 * SKVFriendInfo::NAME_LEN] = {};
    std::memcpy(body, &myID, 4);
    char16_t text[SKVFriendInfo::NAME_LEN] = {};
    BX_SafeStrCpyW(text, SKVFriendInfo::NAME_LEN, name);
    std::memcpy(body + 4, text, sizeof(text));
    ++s_calls;
    auto entry = find(myID);
    if (entry == end()) return 1;
    for (const SFriendOnlineInfo& w : entry->second)
    {
        ++s_sends;
        OutputInformation(0x60010000u, kFriendMngSource, __LINE__, "<%u>的好友<%u>上下线！bOnline<%d> a<%d> b<%d>",
                          w.dwGlobleID, myID, online, static_cast<int>(s_calls), static_cast<int>(s_sends));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<int>(w.dwNetID), KV_PACK_FRIEND_ONLINE,
                                           static_cast<WORD>(online), 0xFFFF, 0xFFFF, body, sizeof(body));
    }
    return 1;
}
