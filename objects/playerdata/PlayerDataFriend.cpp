// The friend, layfolk and enemy lists and their marks on the players' units.

#include <algorithm>
#include <cstring>

#include "base/packs/PackHeader.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr int kFriendRecordSize = 55;
constexpr int kFriendBillboard = 64;
constexpr int kLayfolkBillboard = 16;
constexpr int kEnemyBillboard = 128;

uint32_t FriendU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

int CPlayerData::RemovePerson(SFriendList::SList& list, DWORD globalID)
{
    for (auto it = list.vecPerson.begin(); it != list.vecPerson.end(); ++it)
        if (it->dwGlobleID == globalID)
        {
            list.vecPerson.erase(it);
            list.dwCount = static_cast<DWORD>(list.vecPerson.size());
            list.dwChanged = 1;
            return 1;
        }
    return 0;
}

void CPlayerData::AppendPerson(SFriendList::SList& list, const char16_t* name, DWORD crid, DWORD globalID, DWORD value,
                               DWORD online, DWORD kind)
{
    SFriendList_Person person;
    person.SetName(name);
    person.dwOnline = online;
    person.dwGlobleID = globalID;
    person.dwValue = value;
    person.dwCRID = crid;
    person.nShield = IsShield(globalID);
    person.dwKind = kind;
    list.vecPerson.push_back(person);
    list.dwCount = static_cast<DWORD>(list.vecPerson.size());
    list.dwChanged = 1;
}

void CPlayerData::AddFriend(const char16_t* name, DWORD crid, DWORD globalID, DWORD value, DWORD online)
{
    // A layfolk or enemy entry of the player goes, with its mark.
    const struct
    {
        SFriendList::SList* list;
        int billboard;
    } others[] = {{&m_FriendList.m_Layfolk, kLayfolkBillboard}, {&m_FriendList.m_Enemy, kEnemyBillboard}};
    for (const auto& other : others)
    {
        const int at = SFriendListFind(*other.list, globalID);
        if (at < 0) continue;
        const DWORD oldCRID = other.list->vecPerson[static_cast<size_t>(at)].dwCRID;
        RemovePerson(*other.list, globalID);
        ChangeBillboardTypeByCRID(oldCRID, globalID, other.billboard, 0);
    }
    if (IsFriend(globalID))
    {
        UINotice(4, 42818, 0, 9);
        return;
    }
    AppendPerson(m_FriendList.m_Friend, name, crid, globalID, value, online, 1);
    DelLayfolk(globalID);
    DelEnemy(globalID);
    ChangeBillboardTypeByCRID(crid, globalID, kFriendBillboard, 1);
    RefreshPanel(63, 0, 0);
}

void CPlayerData::AddLayfolk(const char16_t* name, DWORD crid, DWORD globalID)
{
    if (IsFriend(globalID) || IsNormal(globalID)) return;
    AppendPerson(m_FriendList.m_Layfolk, name, crid, globalID, 0xFFFFFFFFu, 1, 2);
    ChangeBillboardTypeByCRID(crid, globalID, kLayfolkBillboard, 1);
    RefreshPanel(63, 0, 0);
}

void CPlayerData::AddEnemy(const char16_t* name, DWORD crid, DWORD globalID)
{
    if (IsFriend(globalID) || IsEnemy(globalID)) return;
    AppendPerson(m_FriendList.m_Enemy, name, crid, globalID, 0xFFFFFFFFu, 1, 3);
    ChangeBillboardTypeByCRID(crid, globalID, kEnemyBillboard, 1);
    RefreshPanel(63, 0, 0);
}

void CPlayerData::DelPerson(SFriendList::SList& list, DWORD globalID, int billboard)
{
    const int at = SFriendListFind(list, globalID);
    const DWORD crid = at >= 0 ? list.vecPerson[static_cast<size_t>(at)].dwCRID : 0xFFFFFFFFu;
    if (RemovePerson(list, globalID)) ChangeBillboardTypeByCRID(crid, globalID, billboard, 0);
    RefreshPanel(63, 0, 0);
}

int CPlayerData::SFriendListFind(const SFriendList::SList& list, DWORD globalID)
{
    for (size_t i = 0; i < list.vecPerson.size() && i < list.dwCount; ++i)
        if (list.vecPerson[i].dwGlobleID == globalID) return static_cast<int>(i);
    return -1;
}

void CPlayerData::DelFriend(DWORD globalID)
{
    DelPerson(m_FriendList.m_Friend, globalID, kFriendBillboard);
}

void CPlayerData::DelLayfolk(DWORD globalID)
{
    DelPerson(m_FriendList.m_Layfolk, globalID, kLayfolkBillboard);
}

void CPlayerData::DelEnemy(DWORD globalID)
{
    DelPerson(m_FriendList.m_Enemy, globalID, kEnemyBillboard);
}

int CPlayerData::IsFriend(DWORD globalID) const
{
    return SFriendListFind(m_FriendList.m_Friend, globalID) >= 0 ? 1 : 0;
}

int CPlayerData::IsNormal(DWORD globalID) const
{
    return SFriendListFind(m_FriendList.m_Layfolk, globalID) >= 0 ? 1 : 0;
}

int CPlayerData::IsEnemy(DWORD globalID) const
{
    return SFriendListFind(m_FriendList.m_Enemy, globalID) >= 0 ? 1 : 0;
}

int CPlayerData::FindFriendByGlobleID(DWORD globalID) const
{
    return SFriendListFind(m_FriendList.m_Friend, globalID);
}

long CPlayerData::UpdateAllFriend(const void* pack, int length)
{
    if (!pack || length < static_cast<int>(HPACK_HEADER_SIZE)) return E_FAIL;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    if (header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > length) return E_FAIL;
    const int count = header.wPara[1];
    const int64_t bodyLength = header.wPackSize - static_cast<int>(HPACK_HEADER_SIZE);
    // Every record the count names must lie in the body.
    if (static_cast<int64_t>(count) * kFriendRecordSize > bodyLength) return E_FAIL;
    if (count == 0) return S_OK;
    const int kind = header.wPara[3] == 1 ? 3 : header.wPara[3] == 2 ? 2 : 1;
    SFriendList::SList& list = kind == 3   ? m_FriendList.m_Enemy
                               : kind == 2 ? m_FriendList.m_Layfolk
                                           : m_FriendList.m_Friend;
    if (header.wPara[2] == 1)
    {
        list.vecPerson.clear();
        list.dwCount = 0;
    }
    const auto* body = static_cast<const uint8_t*>(pack) + HPACK_HEADER_SIZE;
    for (int i = 0; i < count; ++i)
    {
        // Records are 55 bytes: their fields sit at any alignment.
        const uint8_t* r = body + static_cast<size_t>(i) * kFriendRecordSize;
        const DWORD crid = FriendU32(r);
        const DWORD globalID = FriendU32(r + 4);
        const DWORD value = FriendU32(r + 8);
        const DWORD online = r[12];
        char16_t name[PD_WIDE_NAME_LEN];
        std::memcpy(name, r + 15, sizeof(name));
        name[PD_WIDE_NAME_LEN - 1] = 0;
        if (kind == 2 && IsFriend(globalID)) continue;
        list.dwCount = static_cast<DWORD>(list.vecPerson.size());
        AppendPerson(list, name, crid, globalID, value, online, static_cast<DWORD>(kind));
        // The unit learns the relation; its name plate keeps its types.
        if (CSoldier* soldier = TeamUnit(crid, globalID))
            SetRelationByBillboard(*soldier,
                                   kind == 3   ? kEnemyBillboard
                                   : kind == 2 ? kLayfolkBillboard
                                               : kFriendBillboard,
                                   1);
    }
    list.dwCount = static_cast<DWORD>(list.vecPerson.size());
    RefreshPanel(63, 0, 0);
    return S_OK;
}

long CPlayerData::ReceiveDeleteFriend(int p3, const void* body, int length)
{
    if (!body || length < 4) return E_FAIL;
    const DWORD globalID = FriendU32(static_cast<const uint8_t*>(body));
    if (p3 == 0)
        DelFriend(globalID);
    else if (p3 == 1)
        DelEnemy(globalID);
    else if (p3 == 2)
        DelLayfolk(globalID);
    RefreshPanel(63, 0, 0);
    return S_OK;
}

long CPlayerData::ReceiveFriendOnLine(int p1, const void* body, int length)
{
    if (!body || length < 4) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(body);
    const DWORD globalID = FriendU32(bytes);
    if (globalID == 0xFFFFFFFFu) return S_OK;
    if (CChecker* checker = CChecker::GetChecker())
        if (CSceneObj* player = checker->GetCurrentPlayer())
            if (player->GetGlobalID() == globalID) return S_OK;
    SFriendList::SList* lists[3] = {&m_FriendList.m_Friend, &m_FriendList.m_Layfolk, &m_FriendList.m_Enemy};
    for (int which = 0; which < 3; ++which)
    {
        const int at = SFriendListFind(*lists[which], globalID);
        if (at < 0) continue;
        SFriendList_Person& person = lists[which]->vecPerson[static_cast<size_t>(at)];
        person.dwOnline = static_cast<DWORD>(p1);
        // The name is what the body holds of its 20 units, terminated.
        char16_t name[PD_WIDE_NAME_LEN] = {};
        const size_t bytesOfName = std::min<size_t>(sizeof(name), static_cast<size_t>(length - 4));
        std::memcpy(name, bytes + 4, bytesOfName);
        name[PD_WIDE_NAME_LEN - 1] = 0;
        person.SetName(name);
        RefreshPanel(63, static_cast<BYTE>(which), static_cast<BYTE>(at + 1));
        return S_OK;
    }
    return S_OK;
}
