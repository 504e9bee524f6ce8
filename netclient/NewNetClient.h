#pragma once
// The client's one connection to the game server: login state, six character slots, the
// character channel, the receive worker that splits incoming packets, and the command replies
// that wait for the main thread.

#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <list>

#include "base/records/CharacterRecords.h"
#include "dorvel/NetClient.h"
#include "kelmor/TaggedAllocator.h"
#include "netclient/ClientCharacter.h"
#include "system/core/ProgramExit.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "win32/sync.h"
#include "win32/types.h"

#pragma pack(push, 1)
// What a successful login reply carries (its first 147 data bytes).
struct SLoginReturnInfo
{
    uint32_t dwValue0;
    uint32_t dwValue4;
    uint32_t dwValue8;
    uint32_t dwValue12;
    uint8_t byValue16[40];
    uint8_t byValue56[34];
    uint32_t dwValue90;
    uint8_t byValue94[49];
    uint32_t dwValue143;

    void Reset();
};

// Texts the character-select shell fills before it enters the game; stored, not read here.
struct SNewNetClientInfo
{
    char szText[5][1024];
    uint32_t dwValue0;
    uint32_t dwOpen;  // SendOpenMessage sets it to 0
    char szText5[1024];
};
#pragma pack(pop)

static_assert(sizeof(SLoginReturnInfo) == 147 && offsetof(SLoginReturnInfo, byValue16) == 16 &&
              offsetof(SLoginReturnInfo, byValue56) == 56 && offsetof(SLoginReturnInfo, dwValue90) == 90 &&
              offsetof(SLoginReturnInfo, dwValue143) == 143);
static_assert(sizeof(SNewNetClientInfo) == 6152 && offsetof(SNewNetClientInfo, dwValue0) == 5120 &&
              offsetof(SNewNetClientInfo, dwOpen) == 5124 && offsetof(SNewNetClientInfo, szText5) == 5128);

// Writes a slot's reset values; the protect-password flag, bytes 77-78 and 101-114 keep theirs.
void ResetBaseCharacterInfo(SBaseCharacterInfo& info);

// The leave-game message box's event: the block flag stops every later command reply.
struct CMSGEventLeaveGame
{
    std::atomic<uint32_t> m_bBlock{0};
    std::atomic<uint32_t> m_bLeaveRequested{0};
    // Leaves the game and clears both fields.
    void OnOK();
};

inline constexpr int NET_CHARACTER_SLOTS = 6;
inline constexpr int NET_STATUS_NONE = 0;
inline constexpr int NET_STATUS_LOGIN_SENT = 1;
inline constexpr int NET_STATUS_LOGGED_IN = 3;
inline constexpr int NET_STATUS_IN_GAME = 4;
// How often Logic looks at the connection.
inline constexpr DWORD NET_CONNECTION_WATCH_MS = 5000;
// Text of the lost-connection box.
inline constexpr int NET_TEXT_CONNECTION_LOST = 26495;

// The lost-connection box's event: OK asks the module manager to quit (state 8).
class MessageEventExit : public ctrlMessageBoxEvent
{
public:
    explicit MessageEventExit(ENUM_PROGRAM_EXIT code = PROGRAM_EXIT_CONNECTION_LOST) : m_eCode(code) {}
    // Quits with the event's exit code.
    void OnMessageBoxOK(CUICtrlMessageBox*) override;

private:
    ENUM_PROGRAM_EXIT m_eCode;
};

// Where the client's message boxes go: the message-box service, or the sink a test sets
// (null sets the service back). The box, or the sink, owns onOK.
using PFN_NET_MESSAGE_BOX = void (*)(ctrlMessageBoxEvent* event, const char16_t* text, int style, CMessageBase* onOK);
void SetNetMessageBoxSink(PFN_NET_MESSAGE_BOX sink);
void NetMessageBox(ctrlMessageBoxEvent* event, const char16_t* text, int style, CMessageBase* onOK = nullptr);
// The same box put on screen at once, before any box already open (which waits behind it),
// over every window of the program; 0 when no box could be put there.
int NetMessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style);

// Opens a web page in the user's browser (url, show mode); the application installs one.
using PFN_NET_OPEN_WEBPAGE = void (*)(const char* url, int show);
// The customer-service page.
inline constexpr const char* NET_SERVICE_WEBPAGE = "http://service.mirvane.net/";

class CNewNetClient : public CNetClient
{
public:
    CNewNetClient();
    // Stops and joins the receive worker, then drains what it left.
    ~CNewNetClient() override;
    CNewNetClient(const CNewNetClient&) = delete;
    CNewNetClient& operator=(const CNewNetClient&) = delete;

    int AutoRebuild() override { return 1; }
    int Build(const sockaddr_in& server) override;

    int IsBuild() const { return m_bBuilt; }
    int GetStatus() const { return m_nStatus; }
    // Back at the login status or below, no entry into the game is asked any more.
    void SetStatus(int status)
    {
        m_nStatus = status;
        if (status <= NET_STATUS_LOGGED_IN) m_bEnterGameAsked = 0;
    }
    // Whether an enter-game command went out and was not refused since the status last fell
    // to the login status: the server's world messages are its answer.
    int IsEnterGameAsked() const { return m_bEnterGameAsked; }
    void SetEnterGameAsked(int asked) { m_bEnterGameAsked = asked; }
    // The place of a delete command that went out and got no reply yet, or -1: a delete reply
    // is taken only then, and its success only for that place.
    int GetDeleteAsked() const { return m_nDeleteAsked; }
    void SetDeleteAsked(int place) { m_nDeleteAsked = place; }
    // Whether a create command went out and got no reply yet: a create reply is taken only then.
    int IsCreateAsked() const { return m_bCreateAsked; }
    void SetCreateAsked(int asked) { m_bCreateAsked = asked; }
    // Whether a request to leave for character select went out and got no reply yet: a
    // leave-game reply is taken only then.
    int IsLeaveAsked() const { return m_bLeaveAsked; }
    // The system commands (500-515) sent and not yet answered, one bit each.
    int IsSysAsked(WORD command) const
    {
        return command >= 500 && command < 532 ? (m_dwSysAsked >> (command - 500)) & 1 : 0;
    }
    void SetSysAsked(WORD command, int asked)
    {
        if (command < 500 || command >= 532) return;
        const uint32_t bit = 1u << (command - 500);
        m_dwSysAsked = asked ? m_dwSysAsked | bit : m_dwSysAsked & ~bit;
    }
    // A system command's reply: 1 when that command was asked, which it then answers.
    int TakeSysAnswer(WORD command)
    {
        if (!IsSysAsked(command)) return 0;
        SetSysAsked(command, 0);
        return 1;
    }
    void SetLeaveAsked(int asked) { m_bLeaveAsked = asked; }
    int GetNumberCharacter() const { return m_nNumberCharacter; }
    void SetNumberCharacter(int n) { m_nNumberCharacter = n; }
    void SetInfo(const SNewNetClientInfo& info) { m_Info = info; }
    const SNewNetClientInfo& GetInfo() const { return m_Info; }
    const SLoginReturnInfo& GetLoginInfo() const { return m_LoginInfo; }
    CClientCharacter& GetClientCharacter() { return m_ClientCharacter; }

    int Logic();
    void ReceiveLogic() { m_ClientCharacter.ReceiveLogic(); }
    void SendLogic() { m_ClientCharacter.SendLogic(); }
    int Release();
    void EnterCriticalSection_ClientSelf() { EnterCriticalSection(&m_csClientSelf); }
    void LeaveCriticalSection_ClientSelf() { LeaveCriticalSection(&m_csClientSelf); }
    int SendPreOpenMessage() { return 1; }
    int SendOpenMessage();
    // Splits the data of one data packet into game packs on the receive chain: 0 for null
    // data or a length under 1, else 1.
    int ExplainDataMsg(void* data, int len);

    // Commands and replies.
    int CommandSend(void* data, int len, unsigned short* params);
    int CommandSendWidthAuth(void* data, int len, int auth, unsigned short* params);
    int SendMessageA(unsigned short kind, void* data, int len, unsigned short* params);
    int CreateCharacter(int slot, SBaseCharacterInfo* info);
    int DeleteCharacter(int slot);
    SBaseCharacterInfo* GetBaseCharacterInfo(int slot);
    int SetBaseCharacterInfo(int slot, SBaseCharacterInfo* info);
    int IsCharacterExist(int slot);
    int GetNumberCharacterCreated();
    int AddClientSelfCmdMsg(unsigned short kind, MPACK_HEADER* packet, int length);
    int ExplainClientSelfCmdMsg(MPACK_HEADER* packet);
    int ExplainCmdMsg(unsigned short id, MPACK_HEADER* packet, int length);

    // Lost-connection notices shown by Logic.
    int GetConnectionLostNotices() const { return m_nLostNotices; }
    // Opens the customer-service page, hidden, through s_pfnOpenWebpage; a warning without one.
    void DoConncetWebpage();

    static PFN_NET_OPEN_WEBPAGE s_pfnOpenWebpage;
    static MessageEventExit s_EventExit;

    static CNewNetClient* m_pNewNetClient;
    static CMSGEventLeaveGame s_EventLeaveGame;

    uint32_t m_bWaitServerTime = 0;
    uint32_t m_bWaitPing = 0;
    uint32_t m_dwPingTime = 0;
    uint32_t m_dwServerTimeDiff = 0;

private:
    static DWORD NetGameClient_RecvWorker(LPVOID param);
    void HandleReceivedPacket(MPACK_HEADER* packet);
    void PushClientSelf(MPACK_HEADER* copy);
    void StopRecvWorker();
    void ClearClientSelf();

    int m_bBuilt = 0;
    int m_nStatus = NET_STATUS_NONE;
    int m_bEnterGameAsked = 0;
    int m_nDeleteAsked = -1;
    int m_bCreateAsked = 0;
    int m_bLeaveAsked = 0;
    uint32_t m_dwSysAsked = 0;
    int m_nNumberCharacter = 0;
    SBaseCharacterInfo m_Characters[NET_CHARACTER_SLOTS];
    SLoginReturnInfo m_LoginInfo;
    CClientCharacter m_ClientCharacter;
    SNewNetClientInfo m_Info{};
    // Its nodes carry the message queue's allocation tag.
    using ClientSelfList =
        std::list<MPACK_HEADER*, kelmor::TaggedAllocator<MPACK_HEADER*, "__ALLOC__MESSAGE_QUEUE__H__">>;
    ClientSelfList m_ClientSelfList;
    CRITICAL_SECTION m_csClientSelf;
    std::atomic<uint32_t> m_bReleasing{0};
    bool m_bWatchStarted = false;
    DWORD m_dwWatchTime = 0;
    int m_nLostNotices = 0;
};
