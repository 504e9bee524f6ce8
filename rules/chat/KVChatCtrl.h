#pragma once
// CKVChatCtrl: the chat control of a game server, reached through m_pKVChatCtrl. One request
// at a time is loaded into the incoming record, answered through the one outgoing record,
// serialized once into the send buffer and sent to every recipient: by net ID when the
// recipient is connected here, else through the world server.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/ItemWholeInfo.h"
#include "brelix/BXMemoryFile.h"
#include "rules/chat/ChatRoomInfo.h"
#include "rules/functions/KVFunc_Message.h"
#include "win32/types.h"

class CDataBaseResult;
class CKVPlayer;
class CLogSystem;
struct SOnlineUserInfo;
struct SWorldPackBase;

#pragma pack(push, 1)
// The request of a system broadcast.
struct SBroadcastMessage
{
    static constexpr int TEXT_LEN = 128;

    uint8_t byType = 0;     // 3 and 5 every player of the server, 4 the players of one scene
    uint16_t wSceneID = 0;  // the scene of type 4
    uint16_t wValue3 = 0;
    uint16_t wValue5 = 0;
    uint16_t wDisplay = 0;  // the third word of the client's chat message
    char16_t szText[TEXT_LEN] = {};
};
#pragma pack(pop)
static_assert(sizeof(SBroadcastMessage) == 265);
static_assert(offsetof(SBroadcastMessage, wSceneID) == 1 && offsetof(SBroadcastMessage, wDisplay) == 7 &&
              offsetof(SBroadcastMessage, szText) == 9);

enum CHAT_CHANNEL_ID : DWORD
{
    CHAT_CHANNEL_CURRENT = 1,
    CHAT_CHANNEL_TEAM = 2,
    CHAT_CHANNEL_SHOUT = 3,
    CHAT_CHANNEL_COUNTRY = 4,
    CHAT_CHANNEL_PRIVATE = 5,
    CHAT_CHANNEL_LEAVE_MSG = 6,
    CHAT_CHANNEL_SYSTEM = 8,
    CHAT_CHANNEL_NOTICE = 9,
    CHAT_CHANNEL_SYSTEM_ID = 11,
    CHAT_CHANNEL_SCENE = 12,
    CHAT_CHANNEL_CORPS = 13,
    CHAT_CHANNEL_SERVER_SHOUT = 14,
    CHAT_CHANNEL_ZONE_SHOUT = 15,
    CHAT_CHANNEL_ZONE_ANNOUNCE = 16,
    CHAT_CHANNEL_CHAT_ROOM = 17,
};

enum ENUM_CHAT_ACCESSORY_PACK_TYPE : DWORD
{
    CHAT_PACK_ITEM = 100,       // request: a 4-byte item ID of the speaker's
    CHAT_PACK_LINK = 101,       // request: link data of the client's making
    CHAT_PACK_ITEM_INFO = 200,  // reply: the whole-item record
    CHAT_PACK_LINK_INFO = 201,  // reply: the link data passed on
    CHAT_PACK_EMPTY = 0xFFFFFFFFu,
};

// The online-user record as the chat reads it.
namespace chat_user
{
int Country(const SOnlineUserInfo& user);
int Connected(const SOnlineUserInfo& user);
int Zone(const SOnlineUserInfo& user);
int GameServer(const SOnlineUserInfo& user);
}  // namespace chat_user

namespace chat_text
{
// Copies at most units - 1 characters and zero-fills the rest of the field.
void Copy(char16_t* to, int units, const char16_t* from);
// Characters before the terminator; 0 for null.
int Units(const char16_t* text);
}  // namespace chat_text

class CKVChatCtrl
{
public:
    static constexpr int MAX_SEND_LEN = 2390;  // the largest record that is sent
    static constexpr int LEAVE_MSG_BUFFER = 1000000;
    static constexpr int OBJECT_BUFFER = 300;
    static constexpr int FILTER_UNITS = 256;

    // Registers itself as m_pKVChatCtrl when none is registered.
    CKVChatCtrl();
    // Clears m_pKVChatCtrl.
    virtual ~CKVChatCtrl();
    CKVChatCtrl(const CKVChatCtrl&) = delete;
    CKVChatCtrl& operator=(const CKVChatCtrl&) = delete;

    // The host's periodic call.
    void Logic();

    // A chat request (4223): the body loaded, the mute, the log, the channel's handler.
    // 1 when the body loaded, 0 when it did not.
    int OnChatRequest(CKVPlayer* player, const void* body, int length);

    // Channel switches (13342 the mask; channels 1-6, 12 and 13 may be set).
    void GetChatAllChannelState(CKVPlayer* player);
    void SetChatChannelState(CKVPlayer* player, DWORD channel, int on);

    // The channels.
    void ChatCurrentRegion(CKVPlayer* speaker);
    void ChatTeam(CKVPlayer* speaker);
    void ChatShout(CKVPlayer* speaker, int limited);
    void ChatCountry(CKVPlayer* speaker);
    void ChatPrivate(CKVPlayer* speaker);
    void ChatScene(CKVPlayer* speaker);
    void ChatCorps(CKVPlayer* speaker);
    void ChatFromItem(CKVPlayer* speaker, CHAT_CHANNEL_ID channel);
    void ChatRoom(CKVPlayer* speaker);
    // Corps chat arriving from another game server.
    void SendFactionChatMsg(SChatStoCInfoToOtherServer* record);
    // A chat record the host received from another zone; the speaker-CRID field names the
    // global ID of the receiving player.
    void ChatMsgFromOtherZone(const SChatStoCInfo& record);

    // Leave messages.
    void ChatLeaveMsg(CKVPlayer* speaker);
    void ChatSendLeaveMsg(DWORD globalID, DWORD userID);
    void ChatSystemLeaveMsg(DWORD globalID, DWORD userID, const char16_t* text, int length);

    // A system broadcast of the text to the players the record names; `allPlayers` and
    // `passThrough` go with it.
    virtual void ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD passThrough);

    // Logic chat to one player; a text ID is resolved through the text resources.
    void ChatLgc(CKVPlayer* player, DWORD channel, const char16_t* name, DWORD value, const char16_t* text,
                 ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD extra);
    void ChatLgc(CKVPlayer* player, DWORD channel, DWORD nameID, DWORD value, const char16_t* text, ENUM_MSG_FUNC func,
                 ENUM_MSG_BALL_TYPE ball, DWORD extra);
    void ChatLgc(CKVPlayer* player, DWORD channel, const char16_t* name, DWORD value, DWORD textID, ENUM_MSG_FUNC func,
                 ENUM_MSG_BALL_TYPE ball, DWORD extra);
    void ChatLgc(CKVPlayer* player, DWORD channel, DWORD nameID, DWORD value, DWORD textID, ENUM_MSG_FUNC func,
                 ENUM_MSG_BALL_TYPE ball, DWORD extra);

    // Chat rooms: the client's requests.
    void GetRoomList(CKVPlayer* player);
    void GetSelfRoomInfo(CKVPlayer* player);
    void JoinChatRoom(CKVPlayer* player, int room);
    void ManagerMember(CKVPlayer* player, int room, int target, WORD op);
    void LeaveChatRoom(CKVPlayer* player, int room, WORD kind);
    void UpdateChatRoom(CKVPlayer* player, SCTOSChatRoomCreateInfo* request, WORD op);
    // The finish of a creation on the logic thread.
    void UpdateChatRoom(SChatRoomCreateORModiInfo* record);
    void GetMemberInfo(CKVPlayer* player, int room);
    // The member list (which 0) or the blacklist (which 1) of a room in pages of 13755.
    void SendMemberListToPlayer(CKVPlayer* player, int room, int which);
    // The host's login and logout handling; keepRoom -1 at a logout.
    void ChatRoomOnlineDeal(int globalID);
    void ChatRoomOfflineDeal(SChatRoomMemberInfo& member, int keepRoom);
    void NoticeOtherMemberAboutChatRoom(const SOnlineUserInfo* user, int kind, const SChatRoomMemberInfo& member,
                                        int room);
    void ChatRoomChangeNoticeOtherPlayer(const SChatRoomMemberInfo& member, int room, int kind);
    // The free-room upkeep: at most one room of an offline master dissolved.
    void ChatRoomLogicCheckData();

    // Chat rooms between game servers (world packs 10001-10009).
    void NoticeOtherGSAddMember(int room, const SChatRoomMemberInfo* member);
    void NoticeOtherGSDelMember(int room, int globalID);
    void NoticeOtherGSAddRoom(SChatRoomInfo& room);
    void NoticeOtherGSDelRoom(int room);
    void NoticeOtherGSChangeRoom(SCTOSChatRoomCreateInfo& request);
    void NoticeOtherGSAddBlack(int room, const SChatRoomMemberInfo* member);
    void NoticeOtherGSDelBlack(int room, int globalID);
    void AddMemberOtherGS(int room, const SChatRoomMemberInfo* member);
    void DelMemberOtherGS(int room, int globalID);
    void AddRoomFromOtherGS(SChatRoomInfo& room);
    void DelRoomFromOtherGS(int room);
    void ChangeRoomFromOtherGS(SCTOSChatRoomCreateInfo* request);
    void AddBlackFromOtherGS(int room, const SChatRoomMemberInfo* member);
    void DelBlackFromOtherGS(int room, int globalID);
    void SendChatRoomToRestartGS(WORD zone, WORD gameServer);
    void SendMemberToRestartGS(int room);
    // A world pack of the chat rooms (header and body) received by the host; 1 when it was
    // applied, 0 when it was dropped (short, unknown or inconsistent).
    int OnChatRoomWorldPack(const void* pack, int length);
    // The rooms of t_chatroom and the free-room counters.
    void ReadExistChatRoom();
    void FillExistChatRoom(CDataBaseResult& result);
    void InitDBChatInfo();

    SChatRoomInfo* FindChatRoom(int room);
    int GetChatRoomCount() const { return static_cast<int>(m_Rooms.size()); }
    // Appends a copy to the room list (the host's and the tests' way to seed rooms).
    SChatRoomInfo* AddChatRoom(const SChatRoomInfo& room);

    // Corps chat between game servers. Command 4907 carries pieces of at most 450 bytes,
    // each {u32 corps ID, u32 speaker global ID, u16 piece index, u16 piece count, u16 total
    // bytes} followed by the next part of the serialized chat line; the receiver joins the
    // pieces of one speaker in order and applies the line to the corps.
    void SendCorpsChatToOtherServers(CKVPlayer* speaker, DWORD corps);
    // One received piece; 1 when the line was complete and applied.
    int OnCorpsChatPiece(const void* data, int length);

    // Server announcements.
    void NoticeMainGSAddAnnoceToDB();
    void AddOneAnnoceToDB() { m_nAddAnnoce = 1; }
    int IsAddAnnoce() const { return m_nAddAnnoce; }
    int IsDBHaveAnnoce() const { return m_nDBHaveAnnoce; }
    void SetDBHaveAnnoce(int have) { m_nDBHaveAnnoce = have; }

    // Chat logs.
    void DealChatLog(CKVPlayer* player);
    void FinishLastChatLog();
    const std::string& GetChatLogPath() const { return m_strChatLogPath; }

    // Requests that do nothing.
    void FillReceiveInfo(int, void*) {}
    void ChatEventMsg(CKVPlayer*) {}
    void ChatSystemMsg(CKVPlayer*) {}
    void ChatGM(CKVPlayer*) {}
    void ChatNPC() {}

    // The records of the request being handled.
    SChatCtoSInfo& Incoming() { return *m_pIncoming; }
    const SChatStoCInfo& Outgoing() const { return *m_pOutgoing; }
    // The bytes serialized last and their length.
    const uint8_t* SendBuffer() const { return m_SendBuffer.GetBuffer(); }
    int SendLength() const { return static_cast<int>(m_SendBuffer.GetLength()); }

    static CKVChatCtrl* m_pKVChatCtrl;

private:
    // 1 when the request may go on (texts possibly replaced), 0 when the filter refuses.
    int LeachHardcore();
    int ExplainAccessoryPack(CKVPlayer* speaker);
    int MakeBuffer();
    int SendChatMsg(CKVPlayer* player);
    int SendChatMsgEx(DWORD globalID, int connected, int zone, int gameServer);
    int SendAnnouceMsgEx(DWORD globalID, int connected, const BYTE* data, int length, int zone, int gameServer);
    // The bytes to one online user: by net ID when connected here, else the world server.
    int SendToUser(DWORD globalID, const BYTE* data, int length, int zone, int gameServer, BYTE flag);

    // Clears the outgoing record, sets its channel and runs the filter; on a refusal the
    // speaker gets the reply with result 1 and the answer is 0.
    int BeginReply(CKVPlayer* speaker, DWORD channel);
    void StandardFill(CKVPlayer* speaker);
    // 1 when the request may go on; the attribute takes the time.
    static int PassInterval(CKVPlayer* speaker, int attribute, int seconds);
    void SendToEveryConnected();
    void SendToCorps(int corps);
    void ServerCommand(CKVPlayer* speaker);
    void ClearChatRooms();
    void RemoveChatRoom(int room);
    void ChatRoomLogic();
    void SendChatRoomPack(WORD command, const void* body, int length);
    // Announcements: the queueing of a channel-16 line and the main server's poll.
    void QueueAnnoce(CKVPlayer* speaker);
    void AnnoceLogic();
    void OpenChatLog();

    std::unique_ptr<SChatCtoSInfo> m_pIncoming;
    std::unique_ptr<SChatStoCInfo> m_pOutgoing;
    std::unique_ptr<SSTOCUpdateItemWholeInfo> m_pItemScratch;
    std::unique_ptr<uint8_t[]> m_pLeaveMsgBuffer;
    char16_t m_wszFilterOut[FILTER_UNITS] = {};
    void* m_pObjects[OBJECT_BUFFER] = {};
    CBXMemoryFile m_SendBuffer;
    CBXMemoryFile m_BroadcastBuffer;

    std::string m_strChatLogPath;
    CLogSystem* m_pChatLog = nullptr;
    int64_t m_llChatLogStart = 0;
    int m_nChatLogCount = 0;

    std::vector<std::unique_ptr<SChatRoomInfo>> m_Rooms;
    int m_nRoomLogicCalls = 0;
    struct SCorpsChatAssembly
    {
        DWORD dwSpeaker = 0xFFFFFFFFu;
        DWORD dwCorps = 0;
        int nNext = 0;
        int nCount = 0;
        int nTotal = 0;
        std::vector<uint8_t> bytes;
    };
    std::vector<SCorpsChatAssembly> m_CorpsChatPieces;

    int m_nDBHaveAnnoce = 0;
    int m_nAddAnnoce = 0;
    DWORD m_dwLastAnnocePoll = 0;
};
