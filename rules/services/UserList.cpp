#include "rules/services/UserList.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "base/log/ErrorReport.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserChaInfo.h"
#include "rules/services/UserLogon.h"
#include "win32/crt.h"

int IDNet_To_UserIndex[10001];
CUserList* g_UserList = nullptr;

namespace
{
constexpr const char* kUserListSource = "KVUser";

bool ValidIDNet(int id)
{
    return id >= 0 && id <= CUserChaInfo::MAX_IDNET;
}

int g_nUserCurrentPlayer = -1;

CKVPlayer* UserListPlayer(int objectID)
{
    CKVObject* object = gpKVObjList ? gpKVObjList->GetByID(objectID) : nullptr;
    return object && object->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(object) : nullptr;
}

void OnDeletePlayer(CKVPlayer* player, const CUserChaInfo& record)
{
    player->GetFriendGroup().DelAllFriend(0);
    CKVPlayer* current = USER_GetCurrentPlayer();
    if (current && current->IDNet() == record.IDNet())
        USER_SetCurrentPlayer(static_cast<CKVPlayer*>(USER_FindObjectInUserList(record.IDNet())));
}
}  // namespace

CUserList::CUserList()
{
    std::fill(std::begin(IDNet_To_UserIndex), std::end(IDNet_To_UserIndex), -1);
    m_pRecords.reset(new (std::nothrow) CUserChaInfo[KV_USER_SLOT_COUNT]);
    if (!m_pRecords)
    {
        OutputError(0xE0010004u, kUserListSource, 415, "CUserList系统内存不足<%d>!", 0);
        return;
    }
    for (int i = 0; i < KV_USER_SLOT_COUNT; ++i) m_pSlots[i] = &m_pRecords[i];
}

CUserList::~CUserList() = default;

void CUserList::Moved(int from, int to)
{
    CUserChaInfo* record = m_pSlots[to];
    record->SetID(to);
    // A network id that a newer user has taken stays with that user.
    const int net = record->IDNet();
    if (ValidIDNet(net) && IDNet_To_UserIndex[net] == from) IDNet_To_UserIndex[net] = to;
}

int CUserList::Add(CUserChaInfo* record)
{
    if (!record || !m_pRecords) return -1;
    if (m_nCount >= KV_MAX_USER_COUNT)
    {
        OutputError(0xE0010004u, kUserListSource, 439, "用户数量超过最大值<%d>!", m_nCount);
        return -1;
    }
    // The users fill slots 0 to count - 1, so the first free slot is count.
    int p = 0;
    while (p < m_nCount && m_pSlots[p]->IDGloble() <= record->IDGloble()) ++p;
    const int freeSlot = m_nCount;
    CUserChaInfo* freeRecord = m_pSlots[freeSlot];
    for (int i = freeSlot; i > p; --i)
    {
        m_pSlots[i] = m_pSlots[i - 1];
        Moved(i - 1, i);
    }
    m_pSlots[p] = freeRecord;

    *freeRecord = *record;
    freeRecord->SetID(p);
    ++m_nCount;
    record->SetListIndex(p);

    const int net = freeRecord->IDNet();
    if (ValidIDNet(net))
    {
        const int old = IDNet_To_UserIndex[net];
        if (old >= 0 && old != p)
            OutputWarning(0x50010000u, kUserListSource, 500,
                          "添加新用户时，老用户没有及时删除，IDNet:%d，IDGloble:%d，Index:%d\r\n", net,
                          static_cast<int>(freeRecord->IDGloble()), p);
        IDNet_To_UserIndex[net] = p;
    }
    return p;
}

void CUserList::Remove(int position)
{
    if (m_nCount < 1 || m_nCount > KV_MAX_USER_COUNT || position < 0 || position >= m_nCount)
    {
        OutputError(0xE0010004u, kUserListSource, 572, "Remove出错，用户数量超过最大值<%d>! nID <%d>", m_nCount,
                    position);
        return;
    }
    const int last = m_nCount - 1;
    --m_nCount;
    CUserChaInfo* removed = m_pSlots[position];
    const int net = removed->IDNet();
    if (ValidIDNet(net) && IDNet_To_UserIndex[net] == position) IDNet_To_UserIndex[net] = -1;
    removed->Clear();
    for (int i = position; i < last; ++i)
    {
        m_pSlots[i] = m_pSlots[i + 1];
        Moved(i + 1, i);
    }
    m_pSlots[last] = removed;
}

int CUserList::FindByAlias(const char* alias) const
{
    if (!alias || !*alias) return -1;
    for (int i = 0; i < m_nCount; ++i)
    {
        if (_stricmp(m_pSlots[i]->GetAlias(), alias) == 0) return i;
    }
    return -1;
}

int CUserList::FindByIndex(const char* index) const
{
    if (!index || !*index) return -1;
    for (int i = 0; i < m_nCount; ++i)
    {
        if (std::strcmp(m_pSlots[i]->GetIndex(), index) == 0) return i;
    }
    return -1;
}

int CUserList::FindByGlobleID(DWORD id) const
{
    int lo = 0;
    int hi = m_nCount - 1;
    while (lo <= hi)
    {
        const int mid = lo + (hi - lo) / 2;
        const DWORD v = m_pSlots[mid]->IDGloble();
        if (v == id) return mid;
        if (v < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void CUserList::Copy(int position, CUserChaInfo* out) const
{
    CUserChaInfo* record = Get(position);
    if (record && out) *out = *record;
}

CUserChaInfo* CUserList::Get(int position) const
{
    return position >= 0 && position < KV_USER_SLOT_COUNT ? m_pSlots[position] : nullptr;
}

CUserChaInfo* CUserList::GetFirstObject() const
{
    for (int i = 0; i < m_nCount; ++i)
    {
        if (m_pSlots[i]->IDObj() != -1) return m_pSlots[i];
    }
    return nullptr;
}

// ---- USER_ functions --------------------------------------------------------------

namespace
{
int CopyFound(int position, CUserChaInfo* out)
{
    if (position < 0) return 0;
    g_UserList->Copy(position, out);
    return 1;
}
}  // namespace

int USER_FindByAlias(const char* alias, CUserChaInfo* out)
{
    if (!out || !g_UserList) return 0;
    return CopyFound(g_UserList->FindByAlias(alias), out);
}

int USER_FindByIndex(const char* index, CUserChaInfo* out)
{
    if (!out || !g_UserList) return 0;
    return CopyFound(g_UserList->FindByIndex(index), out);
}

int USER_FindByGlobleID(DWORD id, CUserChaInfo* out)
{
    if (!out || !g_UserList) return 0;
    const int count = g_UserList->Count();
    if (count < 0 || count > KV_MAX_USER_COUNT)
    {
        OutputBadlyError(0xE0010004u, kUserListSource, 1999, "太严重的错误，UserList个数非法");
        return 0;
    }
    return CopyFound(g_UserList->FindByGlobleID(id), out);
}

int USER_FindByIDNet(int idNet, CUserChaInfo* out)
{
    if (!out || !g_UserList || !ValidIDNet(idNet)) return 0;
    const int position = IDNet_To_UserIndex[idNet];
    if (position == -1) return 0;
    if (position < 0 || position >= KV_USER_SLOT_COUNT)
    {
        OutputError(0xE0010000u, kUserListSource, 2069,
                    "Error: in USER_FindByIDNet() IDNet_To_UserIndex[%d]=%d invalid!!!\n", idNet, position);
        return 0;
    }
    return CopyFound(position, out);
}

CUserChaInfo* USER_Get(int position)
{
    return g_UserList ? g_UserList->Get(position) : nullptr;
}

int USER_ChangeRights(const char* alias, int rights)
{
    if (!g_UserList) return 0;
    const int position = g_UserList->FindByAlias(alias);
    if (position < 0 || rights >= KV_MAX_USER_RIGHTS) return 0;
    CUserChaInfo* record = g_UserList->Get(position);
    record->SetRights(rights);
    CKVObject* object = gpKVObjList ? gpKVObjList->GetByID(record->IDObj()) : nullptr;
    if (object && object->GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(object)->SetRights(rights, 0);
    return 1;
}

void USER_Delete(CUserChaInfo* record)
{
    if (!record) return;
    CKVObject* object = gpKVObjList ? gpKVObjList->GetByID(record->IDObj()) : nullptr;
    if (!object)
        OutputBadlyError(0xE0010000u, kUserListSource, 939,
                         "USER_Delete():删除角色时，在对象列表中没有找到相应的对象，IDNet:%d", record->IDNet());
    else if (object->GetType() != KV_TYPE_PLAYER)
        OutputBadlyError(0xE0010000u, kUserListSource, 946,
                         "USER_Delete():删除角色时，在对象不是KVPlayer对象，IDNet:%d", record->IDNet());
    else
        OnDeletePlayer(static_cast<CKVPlayer*>(object), *record);
    if (g_UserList) g_UserList->Remove(record->ID());
    if (object) DestroyObject(object);
}

void USER_LogOff(CUserChaInfo* record)
{
    if (!record) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->DoLeaveTeam(record->IDNet(), 2);
    USER_LeaveRoom(record);
    USER_Delete(record);
}

CKVPlayer* USER_GetCurrentPlayer()
{
    return UserListPlayer(g_nUserCurrentPlayer);
}

void USER_SetCurrentPlayer(CKVPlayer* player)
{
    g_nUserCurrentPlayer = player ? player->ID() : -1;
}

CKVObject* USER_FindObjectInUserList(int netID)
{
    if (!g_UserList) return nullptr;
    for (int position = 0; position < g_UserList->Count(); ++position)
    {
        const CUserChaInfo* record = g_UserList->Get(position);
        CKVPlayer* player = record ? UserListPlayer(record->IDObj()) : nullptr;
        if (player && player->IDNet() != netID) return player;
    }
    return nullptr;
}
