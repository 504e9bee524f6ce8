// Chat rooms: the room list, the client's room requests, member changes and the free-room
// upkeep.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "rules/chat/ChatVersionRows.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"
#include "rules/services/FactionDataBase.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kRoomJoinReply = 13734;
constexpr WORD kRoomLeaveReply = 13735;
constexpr WORD kRoomMemberNotice = 13736;
constexpr WORD kRoomMemberList = 13755;
constexpr WORD kRoomList = 13756;
constexpr WORD kRoomOwnList = 13757;
constexpr WORD kRoomUpdateReply = 13758;
constexpr int kRoomBatchBytes = 450;
constexpr int kRoomPageEntries = 10;
constexpr unsigned kRoomRecordBytes = 512;
constexpr int kRoomLogicEvery = 1001;
constexpr int kRoomFreeCounterRow = 101;
constexpr int kRoomNextIDRow = 102;

void RoomSend(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* body, size_t length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, length ? body : nullptr,
                                       static_cast<WORD>(length));
}

void RoomSendRoomID(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, int room)
{
    uint8_t body[4];
    std::memcpy(body, &room, sizeof(body));
    RoomSend(player, id, p1, p2, p3, body, sizeof(body));
}

// A record saved into at most 512 bytes; empty when it does not fit.
std::vector<uint8_t> RoomSaved(CSendInfoBase& record)
{
    std::vector<uint8_t> bytes(kRoomRecordBytes);
    const int n = record.SaveToBuffer(bytes.data(), kRoomRecordBytes);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

SChatRoomMemberInfo RoomMemberOf(const CKVPlayer* player)
{
    SChatRoomMemberInfo member;
    member.dwGlobalID = static_cast<DWORD>(player->IDGlobal());
    member.SetName(player->GetName());
    return member;
}

bool RoomNamesEqual(const char16_t* a, const char16_t* b, int units)
{
    for (int i = 0; i < units; ++i)
    {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

void RoomCreateStep(SChatRoomCreateORModiInfo* record);

const void* RoomCreateRun(const void* data)
{
    auto* record = static_cast<SChatRoomCreateORModiInfo*>(const_cast<void*>(data));
    RoomCreateStep(record);
    return record;
}

void RoomCreateStep(SChatRoomCreateORModiInfo* record)
{
    if (record->wOperate != 1) return;
    CDataBaseContainer& db = gFactionDataBaseInterFace;
    if (record->nType == 2)
    {
        int count = 0;
        if (!ChatReadVersionRow(db, kRoomFreeCounterRow, count))
        {
            record->wResult = 7;
            return;
        }
        if (count >= gFormulaParaSet.FreeRoomNum)
        {
            record->wResult = 6;
            return;
        }
        record->wResult = 0;
        ChatWriteVersionRow(db, kRoomFreeCounterRow, count + 1);
    }
    else
    {
        record->wResult = 0;
    }
    int next = 0;
    if (!ChatReadVersionRow(db, kRoomNextIDRow, next))
    {
        record->wResult = 8;
        return;
    }
    record->nRoomID = next;
    record->llCreateTime = static_cast<int64_t>(plat::Time());
    ChatWriteVersionRow(db, kRoomNextIDRow, next + 1);
}

void RoomCreateFinish(const void* data)
{
    std::unique_ptr<SChatRoomCreateORModiInfo> record(static_cast<SChatRoomCreateORModiInfo*>(const_cast<void*>(data)));
    if (CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl) chat->UpdateChatRoom(record.get());
}
}  // namespace

SChatRoomInfo* CKVChatCtrl::FindChatRoom(int room)
{
    for (auto& r : m_Rooms)
        if (r->nRoomID == room) return r.get();
    return nullptr;
}

SChatRoomInfo* CKVChatCtrl::AddChatRoom(const SChatRoomInfo& room)
{
    m_Rooms.push_back(std::make_unique<SChatRoomInfo>(room));
    return m_Rooms.back().get();
}

void CKVChatCtrl::RemoveChatRoom(int room)
{
    auto it = std::find_if(m_Rooms.begin(), m_Rooms.end(), [&](const auto& r) { return r->nRoomID == room; });
    if (it != m_Rooms.end()) m_Rooms.erase(it);
}

void CKVChatCtrl::ClearChatRooms()
{
    m_Rooms.clear();
}

void CKVChatCtrl::ChatRoomLogic()
{
    if (++m_nRoomLogicCalls < kRoomLogicEvery) return;
    m_nRoomLogicCalls = 0;
    ChatRoomLogicCheckData();
}

void CKVChatCtrl::GetRoomList(CKVPlayer* player)
{
    if (!player) return;
    std::vector<uint8_t> batch;
    int count = 0;
    for (const auto& room : m_Rooms)
    {
        SSimpleChatRoomInfo line;
        line.dwRoomID = room->dwMasterID;
        line.nValue = room->nRoomID;
        line.byType = static_cast<uint8_t>(room->nType);
        line.wValue1 = room->wMaxMember > 32767 ? 0 : room->wMaxMember;
        line.wValue2 = room->wMemberNum;
        std::memcpy(line.wszRoomName, room->wszRoomName, sizeof(line.wszRoomName));
        std::memcpy(line.wszName, room->wszGroupName, sizeof(line.wszName));
        const std::vector<uint8_t> saved = RoomSaved(line);
        if (count > 0 && batch.size() + saved.size() > static_cast<size_t>(kRoomBatchBytes))
        {
            RoomSend(player, kRoomList, 0, static_cast<WORD>(count), 0xFFFF, batch.data(), batch.size());
            batch.clear();
            count = 0;
        }
        batch.insert(batch.end(), saved.begin(), saved.end());
        ++count;
    }
    RoomSend(player, kRoomList, 1, static_cast<WORD>(count), 0xFFFF, batch.data(), batch.size());
}

void CKVChatCtrl::GetSelfRoomInfo(CKVPlayer* player)
{
    if (!player) return;
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    for (const auto& room : m_Rooms)
    {
        if (room->dwMasterID != self || room->nType == 0) continue;
        SCTOSChatRoomCreateInfo info;
        info.nType = room->nType;
        info.nRoomID = room->nRoomID;
        info.wFlag = room->wMaxMember;
        std::memcpy(info.wszText, room->wszNotice, sizeof(info.wszText));
        std::memcpy(info.wszRoomName, room->wszRoomName, sizeof(info.wszRoomName));
        std::memcpy(info.byData, room->byPassword, sizeof(info.byData));
        const std::vector<uint8_t> saved = RoomSaved(info);
        RoomSend(player, kRoomOwnList, 0, 1, 0xFFFF, saved.data(), saved.size());
    }
    RoomSend(player, kRoomOwnList, 1, 0, 0xFFFF, nullptr, 0);
}

void CKVChatCtrl::JoinChatRoom(CKVPlayer* player, int roomID)
{
    if (!player || roomID == -1) return;
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room)
    {
        RoomSend(player, kRoomJoinReply, 0, 2, 0xFFFF, nullptr, 0);
        return;
    }
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    if (room->IsBlack(self))
    {
        RoomSend(player, kRoomJoinReply, 0, 3, 0xFFFF, nullptr, 0);
        return;
    }
    if (room->IsMember(self)) return;
    if (room->wMemberNum >= room->wMaxMember && room->dwMasterID != self)
    {
        RoomSend(player, kRoomJoinReply, 0, 1, 0xFFFF, nullptr, 0);
        return;
    }
    SJoinChatRoom_R reply;
    reply.dwRoomID = room->nRoomID;
    std::memcpy(reply.wszName, room->wszRoomName, sizeof(room->wszRoomName));
    std::memcpy(reply.wszText, room->wszNotice, sizeof(reply.wszText));
    const std::vector<uint8_t> saved = RoomSaved(reply);
    RoomSend(player, kRoomJoinReply, 1, 0xFFFF, 0xFFFF, saved.data(), saved.size());

    SChatRoomMemberInfo member = RoomMemberOf(player);
    ChatRoomChangeNoticeOtherPlayer(member, roomID, 7);
    room->AddMember(member);
    NoticeOtherGSAddMember(roomID, &member);
    SendMemberListToPlayer(player, roomID, 0);
    SendMemberListToPlayer(player, roomID, 1);
    ChatRoomOfflineDeal(member, roomID);
}

void CKVChatCtrl::ManagerMember(CKVPlayer* player, int roomID, int target, WORD op)
{
    if (!player || roomID == -1 || target == -1) return;
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    if (static_cast<DWORD>(target) == self)
    {
        RoomSendRoomID(player, kRoomMemberNotice, op, 0, 1, roomID);
        return;
    }
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room)
    {
        RoomSendRoomID(player, kRoomMemberNotice, op, 0, 3, roomID);
        return;
    }
    if (room->dwMasterID != self) return;

    std::vector<SChatRoomMemberInfo>& list = op == 3 ? room->m_Blacks : room->m_Members;
    SChatRoomMemberInfo record;
    record.dwGlobalID = static_cast<DWORD>(target);
    const SChatRoomMemberInfo* found = SChatRoomInfo::Find(list, static_cast<DWORD>(target));
    const bool wasFound = found != nullptr;
    if (found)
    {
        record = *found;
        if (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(target, 0))
            NoticeOtherMemberAboutChatRoom(user, op, record, roomID);
        if (op == 3)
            room->RemoveBlack(record.dwGlobalID);
        else
            room->RemoveMember(record.dwGlobalID);
    }
    if (op == 1 || op == 2)
    {
        if (wasFound)
        {
            ChatRoomChangeNoticeOtherPlayer(record, roomID, op);
            NoticeOtherGSDelMember(roomID, target);
        }
        else
        {
            RoomSendRoomID(player, kRoomMemberNotice, op, 0, 2, roomID);
        }
    }
    if (op == 2)
    {
        room->m_Blacks.push_back(record);
        NoticeOtherGSAddBlack(roomID, &record);
    }
    if (op == 3) NoticeOtherGSDelBlack(roomID, target);
    uint8_t body[4 + sizeof(SChatRoomMemberInfo)];
    std::memcpy(body, &roomID, 4);
    std::memcpy(body + 4, &record, sizeof(record));
    RoomSend(player, kRoomMemberNotice, op, 1, 0xFFFF, body, sizeof(body));
}

void CKVChatCtrl::LeaveChatRoom(CKVPlayer* player, int roomID, WORD kind)
{
    if (!player || roomID == -1) return;
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room || (kind != 1 && kind != 2) || (kind == 1 && !room->IsMember(self)) ||
        (kind == 2 && room->dwMasterID != self))
    {
        RoomSendRoomID(player, kRoomLeaveReply, kind, 0, 0xFFFF, roomID);
        return;
    }
    if (kind == 1)
    {
        room->RemoveMember(self);
        ChatRoomChangeNoticeOtherPlayer(RoomMemberOf(player), roomID, 8);
        NoticeOtherGSDelMember(roomID, static_cast<int>(self));
        RoomSendRoomID(player, kRoomLeaveReply, 1, 1, 0xFFFF, roomID);
        return;
    }
    SChatRoomMemberInfo master;
    master.dwGlobalID = room->dwMasterID;
    master.SetName(room->wszMasterName);
    ChatRoomChangeNoticeOtherPlayer(master, roomID, 9);
    NoticeOtherGSDelRoom(roomID);
    RemoveChatRoom(roomID);
    RoomSendRoomID(player, kRoomLeaveReply, 2, 1, 0xFFFF, roomID);
}

void CKVChatCtrl::GetMemberInfo(CKVPlayer* player, int roomID)
{
    if (!player || roomID == -1 || !FindChatRoom(roomID)) return;
    SendMemberListToPlayer(player, roomID, 0);
    SendMemberListToPlayer(player, roomID, 1);
}

void CKVChatCtrl::SendMemberListToPlayer(CKVPlayer* player, int roomID, int which)
{
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!player || !room) return;
    const std::vector<SChatRoomMemberInfo>& list = which == 0 ? room->m_Members : room->m_Blacks;
    std::vector<uint8_t> body(4);
    std::memcpy(body.data(), &roomID, 4);
    int entries = 0;
    for (const SChatRoomMemberInfo& member : list)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&member);
        body.insert(body.end(), bytes, bytes + sizeof(member));
        ++entries;
        if (body.size() > static_cast<size_t>(kRoomBatchBytes) || entries == kRoomPageEntries)
        {
            RoomSend(player, kRoomMemberList, 0, static_cast<WORD>(entries), static_cast<WORD>(which), body.data(),
                     body.size());
            body.resize(4);
            entries = 0;
        }
    }
    RoomSend(player, kRoomMemberList, 1, static_cast<WORD>(entries), static_cast<WORD>(which), body.data(),
             body.size());
}

void CKVChatCtrl::UpdateChatRoom(CKVPlayer* player, SCTOSChatRoomCreateInfo* request, WORD op)
{
    if (!player || !request) return;
    request->wszRoomName[std::size(request->wszRoomName) - 1] = 0;
    request->wszText[std::size(request->wszText) - 1] = 0;
    if ((op != 1 && op != 2) || (request->nType != 1 && request->nType != 2)) return;
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    if (op == 1)
    {
        for (const auto& room : m_Rooms)
        {
            if (RoomNamesEqual(room->wszRoomName, request->wszRoomName, SChatRoomInfo::ROOM_NAME_UNITS))
            {
                RoomSend(player, kRoomUpdateReply, 0, 19, 1, nullptr, 0);
                return;
            }
        }
        for (const auto& room : m_Rooms)
        {
            if (room->dwMasterID == self)
            {
                RoomSend(player, kRoomUpdateReply, 0, 20, op, nullptr, 0);
                return;
            }
        }
    }
    if (request->nType == 1)
    {
        RoomSend(player, kRoomUpdateReply, 0, 20, op, nullptr, 0);
        return;
    }
    SChatRoomInfo* own = nullptr;
    if (op == 2)
    {
        SChatRoomInfo* room = FindChatRoom(request->nRoomID);
        own = room && room->dwMasterID == self ? room : nullptr;
        if (!own)
        {
            RoomSend(player, kRoomUpdateReply, 0, 2, 2, nullptr, 0);
            return;
        }
    }
    if (request->wFlag > gFormulaParaSet.FreeMemberNum)
    {
        RoomSend(player, kRoomUpdateReply, 0, 3, op, nullptr, 0);
        return;
    }
    if (op == 2)
    {
        own->wMaxMember = request->wFlag;
        std::memcpy(own->wszNotice, request->wszText, sizeof(own->wszNotice));
        std::memcpy(own->wszRoomName, request->wszRoomName, sizeof(own->wszRoomName));
        std::memcpy(own->byPassword, request->byData, sizeof(own->byPassword));
        NoticeOtherGSChangeRoom(*request);
        const std::vector<uint8_t> saved = RoomSaved(*request);
        RoomSend(player, kRoomUpdateReply, 1, 0, 2, saved.data(), saved.size());
        return;
    }
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::m_pSrvAsyncTaskMng;
    if (!tasks) return;
    auto record = std::make_unique<SChatRoomCreateORModiInfo>();
    static_cast<SCTOSChatRoomCreateInfo&>(*record) = *request;
    record->dwMasterID = self;
    record->wOperate = op;
    record->wResult = 0xFFFF;
    std::copy(player->GetName(), player->GetName() + std::min(chat_text::Units(player->GetName()), 19),
              record->wszMasterName);
    SSrvAsyncTask task;
    task.bCritical = 0;
    task.pfnRun = RoomCreateRun;
    task.pData = record.get();
    task.pfnFinish = RoomCreateFinish;
    if (SUCCEEDED(tasks->PushTask(task, 1))) record.release();
}

void CKVChatCtrl::UpdateChatRoom(SChatRoomCreateORModiInfo* record)
{
    if (!record) return;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(record->dwMasterID));
    if (record->wResult != 0)
    {
        if (player) RoomSend(player, kRoomUpdateReply, 0, record->wResult, record->wOperate, nullptr, 0);
        return;
    }
    if (record->wOperate != 1 || (record->nType != 1 && record->nType != 2)) return;
    SChatRoomInfo room;
    room.nType = record->nType;
    room.nRoomID = record->nRoomID;
    room.llCreateTime = record->llCreateTime;
    room.wMaxMember = record->wFlag;
    std::memcpy(room.byPassword, record->byData, sizeof(room.byPassword));
    std::memcpy(room.wszRoomName, record->wszRoomName, sizeof(room.wszRoomName));
    std::memcpy(room.wszNotice, record->wszText, sizeof(room.wszNotice));
    room.dwMasterID = record->dwMasterID;
    chat_text::Copy(room.wszMasterName, SChatRoomInfo::MASTER_NAME_UNITS, record->wszMasterName);
    room.bySmallType = 0;
    room.wMemberNum = 0;
    room.byMasterOnline =
        CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(record->dwMasterID), 1) ? 1 : 0;
    room.llMasterOfflineTime = static_cast<int64_t>(plat::Time());
    SChatRoomInfo* added = AddChatRoom(room);
    if (player)
    {
        const std::vector<uint8_t> saved = RoomSaved(static_cast<SCTOSChatRoomCreateInfo&>(*record));
        RoomSend(player, kRoomUpdateReply, 1, 0, record->wOperate, saved.data(), saved.size());
    }
    NoticeOtherGSAddRoom(*added);
}

void CKVChatCtrl::ChatRoomOnlineDeal(int globalID)
{
    for (auto& room : m_Rooms)
        if (room->dwMasterID == static_cast<DWORD>(globalID)) room->byMasterOnline = 1;
}

void CKVChatCtrl::ChatRoomOfflineDeal(SChatRoomMemberInfo& member, int keepRoom)
{
    if (member.dwGlobalID == 0xFFFFFFFFu) return;
    std::vector<int> left;
    for (auto& room : m_Rooms)
        if (room->nRoomID != keepRoom && room->RemoveMember(member.dwGlobalID)) left.push_back(room->nRoomID);
    for (int roomID : left)
    {
        ChatRoomChangeNoticeOtherPlayer(member, roomID, 8);
        NoticeOtherGSDelMember(roomID, static_cast<int>(member.dwGlobalID));
    }
    if (keepRoom != -1) return;
    const int64_t now = static_cast<int64_t>(plat::Time());
    for (auto& room : m_Rooms)
    {
        if (room->dwMasterID != member.dwGlobalID) continue;
        room->byMasterOnline = 0;
        room->llMasterOfflineTime = now;
    }
}

void CKVChatCtrl::NoticeOtherMemberAboutChatRoom(const SOnlineUserInfo* user, int kind,
                                                 const SChatRoomMemberInfo& member, int room)
{
    if (!user || !chat_user::Connected(*user)) return;
    uint8_t body[4 + sizeof(SChatRoomMemberInfo)];
    std::memcpy(body, &room, 4);
    std::memcpy(body + 4, &member, sizeof(member));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, user->nNetID, kRoomMemberNotice, static_cast<WORD>(kind), 1,
                                       0xFFFF, body, sizeof(body));
}

void CKVChatCtrl::ChatRoomChangeNoticeOtherPlayer(const SChatRoomMemberInfo& member, int roomID, int kind)
{
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room) return;
    const std::vector<DWORD> ids = room->MemberIDs();
    for (DWORD id : ids)
    {
        if (id == 0xFFFFFFFFu) continue;
        if (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(id), 0))
            NoticeOtherMemberAboutChatRoom(user, kind, member, roomID);
    }
}

void CKVChatCtrl::ChatRoomLogicCheckData()
{
    const int64_t now = static_cast<int64_t>(plat::Time());
    for (auto& room : m_Rooms)
    {
        if (room->nType != 2 || room->byMasterOnline != 0) continue;
        const int64_t elapsed = now - room->llMasterOfflineTime;
        // The minutes part of the elapsed time, not the total minutes: this only delays a
        // dissolution, as the rooms have always behaved.
        const int64_t minutes = elapsed / 60 - (elapsed / 3600) * 60;
        if (minutes <= gFormulaParaSet.FreeDestoryTime) continue;
        if (CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(room->dwMasterID), 0))
        {
            room->byMasterOnline = 1;
            return;
        }
        const int roomID = room->nRoomID;
        SChatRoomMemberInfo master;
        master.dwGlobalID = room->dwMasterID;
        master.SetName(room->wszMasterName);
        NoticeOtherGSDelRoom(roomID);
        ChatRoomChangeNoticeOtherPlayer(master, roomID, 9);
        RemoveChatRoom(roomID);
        return;
    }
}
