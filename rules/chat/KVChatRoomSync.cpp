// Chat rooms between game servers: the world packs of every change, the restart recovery,
// the load of t_chatroom and the free-room counters of t_versioncontrol.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "quillet/Convert.h"
#include "rules/chat/ChatVersionRows.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/commands/GameServerIP.h"
#include "rules/commands/WorldPackBase.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/services/DataBaseResult.h"
#include "rules/services/FactionDataBase.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kPackAddMember = 10001;
constexpr WORD kPackDelMember = 10002;
constexpr WORD kPackAddRoom = 10003;
constexpr WORD kPackDelRoom = 10004;
constexpr WORD kPackChangeRoom = 10005;
constexpr WORD kPackAddBlack = 10006;
constexpr WORD kPackDelBlack = 10007;
constexpr WORD kPackRestartMembers = 10009;
constexpr unsigned kSyncRecordBytes = 462;
constexpr int kSyncFreeCounterRow = 101;
constexpr int kSyncNextIDRow = 102;
constexpr int kSyncFirstRoomID = 1001;
constexpr int kSyncRoomColumns = 11;

std::vector<uint8_t> SyncPack(WORD command, const void* body, int length, DWORD param = 0)
{
    SWorldPackBase head;
    head.dwGSIP = GetGSIP();
    head.dwParam = param;
    head.wCommand = command;
    head.wLength = static_cast<WORD>(length);
    head.wIndex = 0;
    head.wTotalLength = static_cast<WORD>(length);
    std::vector<uint8_t> pack(sizeof(head) + static_cast<size_t>(length));
    std::memcpy(pack.data(), &head, sizeof(head));
    if (length > 0) std::memcpy(pack.data() + sizeof(head), body, static_cast<size_t>(length));
    return pack;
}

std::vector<uint8_t> SyncSaved(CSendInfoBase& record)
{
    std::vector<uint8_t> bytes(kSyncRecordBytes);
    const int n = record.SaveToBuffer(bytes.data(), kSyncRecordBytes);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

std::vector<uint8_t> SyncRoomAndMember(int room, const SChatRoomMemberInfo* member)
{
    std::vector<uint8_t> body(4 + sizeof(SChatRoomMemberInfo));
    std::memcpy(body.data(), &room, 4);
    std::memcpy(body.data() + 4, member, sizeof(SChatRoomMemberInfo));
    return body;
}

std::vector<uint8_t> SyncTwoInts(int a, int b)
{
    std::vector<uint8_t> body(8);
    std::memcpy(body.data(), &a, 4);
    std::memcpy(body.data() + 4, &b, 4);
    return body;
}

int SyncInt(const uint8_t* at)
{
    int value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

template <size_t N>
void SyncCopyAnsi(char16_t (&to)[N], const CDataBaseResultAtom& cell)
{
    const std::u16string text = quillet::GbkToUtf16(std::string_view(cell.c_str(), cell.size()));
    chat_text::Copy(to, static_cast<int>(N), text.c_str());
}

// "%d-%d-%d %d:%d:%d" as local time; -1 when it does not read.
int64_t SyncCreateTime(const CDataBaseResultAtom& cell)
{
    const std::string text(cell.c_str(), std::min<size_t>(cell.size(), 19));
    std::tm local{};
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                    &local.tm_min, &local.tm_sec) != 6)
        return -1;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

const void* SyncLoadRoomsRun(const void*)
{
    CDataBaseContainer& db = gFactionDataBaseInterFace;
    if (db.Query("select F_RoomID, F_RoomName, F_Type ,F_SmallType,F_GroupName, F_Password, F_MasterID, "
                 "F_MasterName, F_MaxMember,F_Notice, F_CreateTime from t_chatroom") != 0)
        return nullptr;
    auto result = std::make_unique<CDataBaseResult>();
    if (db.GetStoreResult(result.get()) < 0 || result->GetRowNum() == 0) return nullptr;
    return result.release();
}

void SyncLoadRoomsFinish(const void* data)
{
    std::unique_ptr<CDataBaseResult> result(static_cast<CDataBaseResult*>(const_cast<void*>(data)));
    if (result && CKVChatCtrl::m_pKVChatCtrl) CKVChatCtrl::m_pKVChatCtrl->FillExistChatRoom(*result);
}

// Sets a counter row: updated when it exists, inserted when it is missing (or, with
// `onlyMissing`, left alone when it exists).
void SyncSetCounter(CDataBaseContainer& db, int row, int value, bool onlyMissing)
{
    int held = 0;
    if (!ChatReadVersionRow(db, row, held))
        db.Query("INSERT INTO t_versioncontrol (F_ID, F_Version) values (%d, %d);", row, value);
    else if (!onlyMissing)
        ChatWriteVersionRow(db, row, value);
}

const void* SyncResetCountersRun(const void* data)
{
    const int count = static_cast<int>(reinterpret_cast<intptr_t>(data));
    CDataBaseContainer& db = gFactionDataBaseInterFace;
    SyncSetCounter(db, kSyncFreeCounterRow, count, false);
    SyncSetCounter(db, kSyncNextIDRow, kSyncFirstRoomID, true);
    return nullptr;
}
}  // namespace

void CKVChatCtrl::SendChatRoomPack(WORD command, const void* body, int length)
{
    if (!gpKVCmdCentral) return;
    std::vector<uint8_t> pack = SyncPack(command, body, length);
    gpKVCmdCentral->SendPackToOtherGSFromWorldServer(reinterpret_cast<const SWorldPackBase*>(pack.data()),
                                                     static_cast<int>(pack.size()));
}

void CKVChatCtrl::NoticeOtherGSAddMember(int room, const SChatRoomMemberInfo* member)
{
    if (!member) return;
    const std::vector<uint8_t> body = SyncRoomAndMember(room, member);
    SendChatRoomPack(kPackAddMember, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::NoticeOtherGSDelMember(int room, int globalID)
{
    const std::vector<uint8_t> body = SyncTwoInts(room, globalID);
    SendChatRoomPack(kPackDelMember, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::NoticeOtherGSAddRoom(SChatRoomInfo& room)
{
    const std::vector<uint8_t> body = SyncSaved(room);
    SendChatRoomPack(kPackAddRoom, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::NoticeOtherGSDelRoom(int room)
{
    SendChatRoomPack(kPackDelRoom, &room, 4);
}

void CKVChatCtrl::NoticeOtherGSChangeRoom(SCTOSChatRoomCreateInfo& request)
{
    const std::vector<uint8_t> body = SyncSaved(request);
    SendChatRoomPack(kPackChangeRoom, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::NoticeOtherGSAddBlack(int room, const SChatRoomMemberInfo* member)
{
    if (!member) return;
    const std::vector<uint8_t> body = SyncRoomAndMember(room, member);
    SendChatRoomPack(kPackAddBlack, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::NoticeOtherGSDelBlack(int room, int globalID)
{
    const std::vector<uint8_t> body = SyncTwoInts(room, globalID);
    SendChatRoomPack(kPackDelBlack, body.data(), static_cast<int>(body.size()));
}

void CKVChatCtrl::AddMemberOtherGS(int roomID, const SChatRoomMemberInfo* member)
{
    if (roomID == -1 || !member) return;
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room || room->IsMember(member->dwGlobalID)) return;
    room->AddMember(*member);
}

void CKVChatCtrl::DelMemberOtherGS(int roomID, int globalID)
{
    if (roomID == -1 || globalID == -1) return;
    if (SChatRoomInfo* room = FindChatRoom(roomID)) room->RemoveMember(static_cast<DWORD>(globalID));
}

void CKVChatCtrl::AddRoomFromOtherGS(SChatRoomInfo& room)
{
    if (FindChatRoom(room.nRoomID)) return;
    SChatRoomInfo* added = AddChatRoom(room);
    added->m_Members.clear();
    added->m_Blacks.clear();
    added->wMemberNum = 0;
    if (!gpKVCmdCentral) return;
    const int roomID = room.nRoomID;
    std::vector<uint8_t> pack = SyncPack(kPackRestartMembers, &roomID, 4, 0xFFFFFFFFu);
    gpKVCmdCentral->SendPackToMainGSFromWorldServer(pack.data(), static_cast<int>(pack.size()));
}

void CKVChatCtrl::DelRoomFromOtherGS(int room)
{
    RemoveChatRoom(room);
}

void CKVChatCtrl::ChangeRoomFromOtherGS(SCTOSChatRoomCreateInfo* request)
{
    if (!request) return;
    for (auto& room : m_Rooms)
    {
        if (room->nType != request->nType || room->nRoomID != request->nRoomID) continue;
        if (request->wFlag < gFormulaParaSet.FreeMemberNum) room->wMaxMember = request->wFlag;
        std::memcpy(room->wszNotice, request->wszText, sizeof(room->wszNotice));
        room->wszNotice[SChatRoomInfo::NOTICE_UNITS - 1] = 0;
        std::memcpy(room->wszRoomName, request->wszRoomName, sizeof(room->wszRoomName));
        room->wszRoomName[SChatRoomInfo::ROOM_NAME_UNITS - 1] = 0;
        std::memcpy(room->byPassword, request->byData, sizeof(room->byPassword));
        return;
    }
}

void CKVChatCtrl::AddBlackFromOtherGS(int roomID, const SChatRoomMemberInfo* member)
{
    if (!member) return;
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room || room->IsBlack(member->dwGlobalID)) return;
    room->m_Blacks.push_back(*member);
}

void CKVChatCtrl::DelBlackFromOtherGS(int roomID, int globalID)
{
    if (SChatRoomInfo* room = FindChatRoom(roomID)) room->RemoveBlack(static_cast<DWORD>(globalID));
}

void CKVChatCtrl::SendChatRoomToRestartGS(WORD zone, WORD gameServer)
{
    if (!gpKVCmdCentral) return;
    for (auto& room : m_Rooms)
    {
        if (room->nType == 0) continue;
        const std::vector<uint8_t> body = SyncSaved(*room);
        std::vector<uint8_t> pack = SyncPack(kPackAddRoom, body.data(), static_cast<int>(body.size()));
        gpKVCmdCentral->SendPackToOneZoneFromWorldServer(reinterpret_cast<const SWorldPackBase*>(pack.data()),
                                                         static_cast<int>(pack.size()), zone, gameServer);
    }
}

void CKVChatCtrl::SendMemberToRestartGS(int roomID)
{
    SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room) return;
    const std::vector<SChatRoomMemberInfo> members = room->m_Members;
    const std::vector<SChatRoomMemberInfo> blacks = room->m_Blacks;
    for (const auto& m : members) NoticeOtherGSAddMember(roomID, &m);
    for (const auto& b : blacks) NoticeOtherGSAddBlack(roomID, &b);
}

int CKVChatCtrl::OnChatRoomWorldPack(const void* pack, int length)
{
    if (!pack || length < static_cast<int>(sizeof(SWorldPackBase))) return 0;
    SWorldPackBase head;
    std::memcpy(&head, pack, sizeof(head));
    const auto* body = static_cast<const uint8_t*>(pack) + sizeof(head);
    const int size = length - static_cast<int>(sizeof(head));
    if (head.wLength > size) return 0;
    auto need = [&](int bytes) { return head.wLength >= bytes; };
    switch (head.wCommand)
    {
        case kPackAddMember:
        case kPackAddBlack:
        {
            if (!need(4 + static_cast<int>(sizeof(SChatRoomMemberInfo)))) return 0;
            SChatRoomMemberInfo member;
            std::memcpy(&member, body + 4, sizeof(member));
            member.wszName[SChatRoomMemberInfo::NAME_UNITS - 1] = 0;
            if (head.wCommand == kPackAddMember)
                AddMemberOtherGS(SyncInt(body), &member);
            else
                AddBlackFromOtherGS(SyncInt(body), &member);
            return 1;
        }
        case kPackDelMember:
        case kPackDelBlack:
            if (!need(8)) return 0;
            if (head.wCommand == kPackDelMember)
                DelMemberOtherGS(SyncInt(body), SyncInt(body + 4));
            else
                DelBlackFromOtherGS(SyncInt(body), SyncInt(body + 4));
            return 1;
        case kPackAddRoom:
        {
            SChatRoomInfo room;
            if (room.LoadFromBuffer(body, head.wLength) < 0) return 0;
            AddRoomFromOtherGS(room);
            return 1;
        }
        case kPackChangeRoom:
        {
            SCTOSChatRoomCreateInfo request;
            if (request.LoadFromBuffer(body, head.wLength) < 0) return 0;
            ChangeRoomFromOtherGS(&request);
            return 1;
        }
        case kPackDelRoom:
            if (!need(4)) return 0;
            DelRoomFromOtherGS(SyncInt(body));
            return 1;
        case kPackRestartMembers:
            if (!need(4)) return 0;
            SendMemberToRestartGS(SyncInt(body));
            return 1;
        default:
            return 0;
    }
}

void CKVChatCtrl::ReadExistChatRoom()
{
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::m_pSrvAsyncTaskMng;
    if (!tasks) return;
    SSrvAsyncTask task;
    task.bCritical = 0;
    task.pfnRun = SyncLoadRoomsRun;
    task.pfnFinish = SyncLoadRoomsFinish;
    tasks->PushTask(task, 0);
}

void CKVChatCtrl::FillExistChatRoom(CDataBaseResult& result)
{
    if (result.GetFieldNum() < static_cast<uint32_t>(kSyncRoomColumns)) return;
    const int64_t now = static_cast<int64_t>(plat::Time());
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (row.size() < static_cast<size_t>(kSyncRoomColumns)) continue;
        SChatRoomInfo room;
        room.nRoomID = std::atoi(row[0].c_str());
        SyncCopyAnsi(room.wszRoomName, row[1]);
        room.nType = std::atoi(row[2].c_str());
        if (room.nType != 0 && room.nType != 1) continue;
        room.bySmallType = static_cast<uint8_t>(std::atoi(row[3].c_str()));
        SyncCopyAnsi(room.wszGroupName, row[4]);
        std::memcpy(room.byPassword, row[5].c_str(), std::min<size_t>(row[5].size(), sizeof(room.byPassword)));
        room.dwMasterID = static_cast<DWORD>(std::strtoul(row[6].c_str(), nullptr, 10));
        SyncCopyAnsi(room.wszMasterName, row[7]);
        room.wMaxMember = static_cast<WORD>(std::atoi(row[8].c_str()));
        if (room.bySmallType == 0) room.wMaxMember = static_cast<WORD>(gFormulaParaSet.OfficeMemberNum);
        SyncCopyAnsi(room.wszNotice, row[9]);
        room.llCreateTime = SyncCreateTime(row[10]);
        // A create time that does not read cannot age the room: it is kept.
        if (room.bySmallType == 1 && room.llCreateTime >= 0 &&
            (now - room.llCreateTime) / 86400 > gFormulaParaSet.ChargeDestoryTime)
        {
            gFactionDataBaseInterFace.Query("delete  from t_chatroom where F_RoomID = %d", room.nRoomID);
            continue;
        }
        room.wMemberNum = 0;
        AddChatRoom(room);
    }
}

void CKVChatCtrl::InitDBChatInfo()
{
    int freeRooms = 0;
    for (const auto& room : m_Rooms)
        if (room->nType == 2) ++freeRooms;
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::m_pSrvAsyncTaskMng;
    if (!tasks) return;
    SSrvAsyncTask task;
    task.bCritical = 0;
    task.pfnRun = SyncResetCountersRun;
    task.pData = reinterpret_cast<const void*>(static_cast<intptr_t>(freeRooms));
    tasks->PushTask(task, 1);
}
