#pragma once
// The chat rooms of a game server: a room with its members and blacklist, a member, and a
// creation in progress.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/records/ChatRoomRecords.h"
#include "base/records/SendInfoBase.h"
#include "win32/types.h"

#pragma pack(push, 1)
// One member or blacklist entry; 44 bytes on the wire.
struct SChatRoomMemberInfo
{
    static constexpr int NAME_UNITS = 20;

    DWORD dwGlobalID = 0xFFFFFFFFu;
    char16_t wszName[NAME_UNITS] = {};

    void SetName(const char16_t* name);
};
#pragma pack(pop)
static_assert(sizeof(SChatRoomMemberInfo) == 44);

class SChatRoomInfo : public CSendInfoBase
{
public:
    static constexpr int ROOM_NAME_UNITS = 10;
    static constexpr int GROUP_NAME_UNITS = 20;
    static constexpr int MASTER_NAME_UNITS = 20;
    static constexpr int NOTICE_UNITS = 128;
    static constexpr int PASSWORD_BYTES = 16;

    SChatRoomInfo() = default;
    SChatRoomInfo(const SChatRoomInfo&) = default;
    SChatRoomInfo& operator=(const SChatRoomInfo&) = default;
    ~SChatRoomInfo() override = default;

    // The room without its lists and the master's offline time.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int IsMember(DWORD globalID) const { return Find(m_Members, globalID) ? 1 : 0; }
    int IsBlack(DWORD globalID) const { return Find(m_Blacks, globalID) ? 1 : 0; }
    // 1 when an entry with the global ID was removed; the member count follows the list.
    int RemoveMember(DWORD globalID);
    int RemoveBlack(DWORD globalID);
    void AddMember(const SChatRoomMemberInfo& member);
    std::vector<DWORD> MemberIDs() const;

    static SChatRoomMemberInfo* Find(std::vector<SChatRoomMemberInfo>& list, DWORD globalID);
    static const SChatRoomMemberInfo* Find(const std::vector<SChatRoomMemberInfo>& list, DWORD globalID);

    int32_t nType = 2;  // 0 or 1 loaded from the database, 2 made in play
    int32_t nRoomID = -1;
    uint8_t bySmallType = 0;  // 0 office, 1 charge
    char16_t wszGroupName[GROUP_NAME_UNITS] = {};
    DWORD dwMasterID = 0xFFFFFFFFu;
    char16_t wszRoomName[ROOM_NAME_UNITS] = {};
    WORD wMaxMember = 0;
    WORD wMemberNum = 0;
    char16_t wszMasterName[MASTER_NAME_UNITS] = {};
    char16_t wszNotice[NOTICE_UNITS] = {};
    // Stored and passed on; no request compares it, and it is never logged.
    uint8_t byPassword[PASSWORD_BYTES] = {};
    int64_t llCreateTime = 0;
    uint8_t byMasterOnline = 0;
    int64_t llMasterOfflineTime = 0;
    std::vector<SChatRoomMemberInfo> m_Members;
    std::vector<SChatRoomMemberInfo> m_Blacks;
};

// A creation or change in progress: the request and what only the game server keeps.
class SChatRoomCreateORModiInfo : public SCTOSChatRoomCreateInfo
{
public:
    DWORD dwMasterID = 0xFFFFFFFFu;
    WORD wOperate = 0;
    int64_t llCreateTime = 0;
    WORD wResult = 0xFFFF;
    char16_t wszMasterName[20] = {};
};
